// The page's sound: an audio context whose worklet (tone_worklet.js, with its own small wasm
// module) renders the stamped tones the drill's tick sends. Browsers keep a context silent
// until the first key or click on the page; until then the speaker mark says so, and the
// melodies keep their time in silence. The context is suspended while nothing sounds, which
// costs no CPU, and resumed when the next melody begins.
var NumtrnSound = (() => {
  // Behind the tick by this much: two batches of the tick and the time a message takes.
  const kLatencySeconds = 0.05;
  // Silence this long suspends the context; melodies that follow closely keep it running.
  const kSuspendAfterMs = 1000;
  const capture = new URLSearchParams(location.search).has('capture');
  const mark = document.getElementById('sound-off');
  const AudioContextType = window.AudioContext || window.webkitAudioContext;

  let context = null;
  let node = null;
  let heard = false;
  let silent = true;
  let suspendTimer = 0;

  function decode(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes.buffer;
  }

  function noteState() {
    if (!heard && node && context.state === 'running') {
      heard = true;
      mark.hidden = true;
      NumtrnPage.poke();
    }
  }

  function suspendLater() {
    clearTimeout(suspendTimer);
    suspendTimer = setTimeout(() => {
      if (silent && context.state === 'running') context.suspend().catch(() => {});
    }, kSuspendAfterMs);
  }

  function heardBlock(event) {
    const message = event.data;
    if (message.block) {
      window.numtrnCapture.samples.push(message.block);
      return;
    }
    silent = message.silent;
    if (silent) suspendLater();
    else clearTimeout(suspendTimer);
  }

  function open() {
    if (!AudioContextType) return;
    context = new AudioContextType({ latencyHint: 'interactive' });
    context.onstatechange = noteState;
    // file:// refuses a blob: worklet, a data: one it takes.
    context.audioWorklet.addModule(numtrnWorkletScript).then(() => {
      const latencySamples = Math.round(context.sampleRate * kLatencySeconds);
      node = new AudioWorkletNode(context, 'numtrn-tone', {
        numberOfInputs: 0,
        numberOfOutputs: 1,
        outputChannelCount: [1],
        processorOptions: { wasm: decode(numtrnWorkletWasm), latencySamples, capture },
      });
      if (capture) window.numtrnCapture = { sampleRateHz: context.sampleRate, latencySamples, samples: [] };
      node.port.onmessage = heardBlock;
      node.connect(context.destination);
      noteState();
      suspendLater();
    }).catch(() => {});
  }

  // A key or a click: the browser lets the page sound from now on.
  function unlock() {
    if (!context || heard) return;
    context.resume().then(() => {
      noteState();
      if (silent) suspendLater();
    }).catch(() => {});
  }

  // Stamped tones from the tick; a new melody wakes a suspended context.
  function send(words) {
    if (!heard) return;
    clearTimeout(suspendTimer);
    if (context.state === 'suspended') context.resume().catch(() => {});
    node.port.postMessage(words, [words.buffer]);
  }

  open();
  return { unlock, send, on: () => heard };
})();
