// The page around the drill, run before the program: the stage and its canvas, the screen's
// text for screen readers, the keys (hardware keyboard, text input and the on-screen keypad),
// full screen, and the sleep in which the drill yields to the browser. The drill's side is
// the C++ of this folder; it draws and reads through NumtrnPage.
var NumtrnPage = (() => {
  const byId = (id) => document.getElementById(id);
  const stage = byId('stage');
  const canvas = byId('screen');
  // Desynchronized, the canvas reaches the screen on a shorter path: a change as small as the
  // cursor's blink costs the browser about half the processor time.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const screenText = byId('screen-text');
  const announcements = byId('announce');
  const input = byId('input');
  const keypad = byId('keypad');
  const keypadToggle = byId('keypad-toggle');
  const restart = byId('restart');
  // Enough for a screen reader to catch up, few enough to keep the page small.
  const kKeptAnnouncements = 40;

  // The sleep under way ends at its timer or at the first event; one that comes while the
  // drill runs makes the next sleep return at once.
  let wake = null;
  let woken = false;
  function poke() {
    woken = true;
    if (wake) wake();
  }
  function sleep(timeoutMs) {
    if (woken) {
      woken = false;
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      let timer = 0;
      wake = () => {
        wake = null;
        woken = false;
        clearTimeout(timer);
        resolve();
      };
      if (timeoutMs >= 0) timer = setTimeout(wake, timeoutMs);
    });
  }

  // The stage's size in device pixels, as exactly as the browser knows it.
  let stageSize = [0, 0];
  // The device pixel box is exact where the browser knows it; an emulated pixel ratio it
  // does not follow, and then the CSS box times the ratio is the truth.
  function measured(entry) {
    const ratio = window.devicePixelRatio || 1;
    const scaled = [Math.round(entry.contentRect.width * ratio), Math.round(entry.contentRect.height * ratio)];
    if (entry.devicePixelContentBoxSize) {
      const box = entry.devicePixelContentBoxSize[0];
      if (Math.abs(box.inlineSize - scaled[0]) <= 1 && Math.abs(box.blockSize - scaled[1]) <= 1) {
        return [box.inlineSize, box.blockSize];
      }
    }
    return scaled;
  }
  // Observed in device pixels, it also hears a change of zoom or of the display's density.
  const observer = new ResizeObserver((entries) => {
    stageSize = measured(entries[entries.length - 1]);
    poke();
  });
  try {
    observer.observe(stage, { box: 'device-pixel-content-box' });
  } catch (error) {
    observer.observe(stage);
  }

  function placeCanvas(x, y, width, height) {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = width;
    canvas.height = height;
    canvas.style.left = x / ratio + 'px';
    canvas.style.top = y / ratio + 'px';
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
  }
  function drawPixels(rgba, x, y, width, height) {
    const pixels = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height);
    context.putImageData(pixels, x, y);
  }
  // The pictures drawn so far and the page clock's time of the latest, for the tests and the
  // benchmark to wait on and to time. Only the first is a performance mark, the title drawn as
  // the browser's own tools show it: a mark for every picture would pile up in the browser all
  // day long with the cursor's blink.
  const frames = (window.numtrnFrames = { drawn: 0, lastMs: 0 });
  function pictureDrawn() {
    frames.lastMs = performance.now();
    frames.drawn += 1;
    if (frames.drawn === 1) performance.mark('numtrn-first-frame');
  }

  function showText(text) {
    screenText.textContent = text;
  }
  function announce(text) {
    const line = document.createElement('p');
    line.textContent = text;
    announcements.appendChild(line);
    while (announcements.childElementCount > kKeptAnnouncements) announcements.firstElementChild.remove();
  }

  // Until the program runs, and after it has ended, the keys are the browser's.
  const kShift = 1, kCtrl = 2, kAlt = 4, kNumLock = 8;
  const kTaken = 1, kToggleFullScreen = 2;
  const kCodeBytes = 64, kKeyBytes = 64, kTextBytes = 1024;
  function strings() {
    return Module['asm'] ? _numtrn_key_strings() : 0;
  }
  function keyDown(code, modifiers, key, repeat) {
    const at = strings();
    if (!at) return 0;
    stringToUTF8(code, at, kCodeBytes);
    stringToUTF8(key, at + kCodeBytes, kKeyBytes);
    const result = _numtrn_key_down(modifiers, repeat ? 1 : 0);
    poke();
    return result;
  }
  function textInput(text) {
    const at = strings();
    if (!at || !text) return;
    stringToUTF8(text, at + kCodeBytes + kKeyBytes, kTextBytes);
    _numtrn_text_input();
    poke();
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
      document.exitFullscreen().catch(() => {});
      return;
    }
    const root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen().then(() => {
      // Esc, Ctrl+W and the like then reach the drill.
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(() => {});
    }).catch(() => {});
  }

  function modifiersOf(event) {
    // AltGr types its layout's characters: neither Ctrl nor Alt for the PC.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return (event.shiftKey ? kShift : 0) |
        (event.ctrlKey && !altGraph ? kCtrl : 0) |
        (event.altKey && !altGraph ? kAlt : 0) |
        (event.getModifierState && event.getModifierState('NumLock') ? kNumLock : 0);
  }

  window.addEventListener('keydown', (event) => {
    NumtrnSound.unlock();
    // An input method composes the character: it comes as text input.
    if (event.isComposing || event.key === 'Process' || event.key === 'Dead') return;
    const result = keyDown(event.code, modifiersOf(event), event.key, event.repeat);
    if (result & kTaken) event.preventDefault();
    if (result & kToggleFullScreen) toggleFullScreen();
  }, true);

  // The field holds one zero-width character, selected: a selection shows no caret, whose
  // blinking would have the browser paint twice a second while the drill waits.
  function emptyInput() {
    input.value = '\u200b';
    input.select();
  }
  input.addEventListener('input', (event) => {
    if (!event.isComposing && event.data) textInput(event.data);
    emptyInput();
  });
  input.addEventListener('compositionend', (event) => {
    textInput(event.data);
    emptyInput();
  });
  input.addEventListener('focus', emptyInput);
  // The keys go to the hidden text field, which takes text from any layout or input method.
  const focusInput = () => {
    if (document.activeElement !== input && restart.hidden) input.focus({ preventScroll: true });
  };
  document.addEventListener('pointerdown', (event) => {
    NumtrnSound.unlock();
    if (!event.target.closest('button')) focusInput();
  });
  window.addEventListener('focus', focusInput);
  document.addEventListener('visibilitychange', poke);

  // The on-screen keypad: each button types its key, as the keyboard would.
  // Each: its label for screen readers, the key's code and key value, the modifiers, its face.
  const kKeypad = [];
  for (const digit of '1234567890') kKeypad.push([digit, 'Digit' + digit, digit, 0, digit]);
  for (const letter of 'ABCDEF') kKeypad.push([letter, 'Key' + letter, letter, kShift, letter]);
  kKeypad.push(
    ['Пробел', 'Space', ' ', 0, '␣'],
    ['Забой', 'Backspace', 'Backspace', 0, '⌫'],
    ['Влево', 'ArrowLeft', 'ArrowLeft', 0, '←'],
    ['Вправо', 'ArrowRight', 'ArrowRight', 0, '→'],
    ['Ввод', 'Enter', 'Enter', 0, '↵'],
    ['Прервать', 'Pause', 'Pause', kCtrl, 'Break'],
  );
  for (const row of kKeypad) {
    const label = row[0], code = row[1], key = row[2], modifiers = row[3];
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = row[4];
    button.setAttribute('aria-label', label);
    button.dataset.code = code;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      NumtrnSound.unlock();
      keyDown(code, modifiers, key, false);
    });
    // A click without a pointer (a screen reader, the keyboard) types the key as well.
    button.addEventListener('click', (event) => {
      if (event.detail === 0) keyDown(code, modifiers, key, false);
    });
    keypad.appendChild(button);
  }
  function showKeypad(shown) {
    keypad.hidden = !shown;
    keypadToggle.setAttribute('aria-expanded', shown ? 'true' : 'false');
  }
  showKeypad(window.matchMedia('(pointer: coarse)').matches);
  keypadToggle.addEventListener('click', () => {
    showKeypad(keypad.hidden);
    focusInput();
  });

  restart.addEventListener('click', () => location.reload());
  function programEnded() {
    restart.hidden = false;
    restart.focus();
  }

  focusInput();
  return {
    sleep,
    poke,
    stageWidth: () => stageSize[0],
    stageHeight: () => stageSize[1],
    placeCanvas,
    drawPixels,
    pictureDrawn,
    showText,
    announce,
    programEnded,
  };
})();
