// The page as a test meets it: where it is opened from, its screen read back through the text
// it mirrors for screen readers and through the canvas's pixels, and keys as a browser
// delivers them.
import { pathToFileURL } from 'node:url';
import { answerRows, labelColumn, systems } from './drill.mjs';
import { pagePath } from './paths.mjs';

// From a static server when one is given, else straight from the disk.
export function pageUrl({ server = null, query = '' } = {}) {
  const base = server ? `${server.origin}/numtrn.html` : pathToFileURL(pagePath).href;
  return base + query;
}

const problemsOfPage = new WeakMap();

// What the page has reported so far, to say beside a wait that timed out.
function reported(page) {
  const problems = problemsOfPage.get(page) ?? [];
  return problems.length > 0 ? `\nthe page reported: ${problems.join('; ')}` : '';
}

// Errors the page throws or logs, collected from the moment it opens.
export function collectProblems(page) {
  const problems = [];
  problemsOfPage.set(page, problems);
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  page.on('console', (message) => {
    const url = message.location().url || 'about:blank';
    if (message.type() !== 'error') return;
    problems.push(`console: ${message.text()} (${url})`);
  });
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  return problems;
}

// The 25 rows of the screen as text, row 1 first.
export async function screenRows(page) {
  const text = await page.locator('#screen-text').textContent();
  return text.split('\n');
}

// Waits until the screen's text satisfies the predicate, which gets the rows; returns them.
export async function waitForScreen(page, predicate, what, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  let last = [];
  for (;;) {
    last = await screenRows(page);
    if (predicate(last)) return last;
    if (Date.now() > deadline) {
      const screen = `the screen reads:\n${last.join('\n')}`;
      throw new Error(`timed out waiting for ${what}; ${screen}${reported(page)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// Waits for a text at a 1-based row and column.
export function waitForText(page, row, column, text, timeoutMs) {
  return waitForScreen(
    page,
    (lines) => (lines[row - 1] ?? '').slice(column - 1).startsWith(text),
    `"${text}" at row ${row}, column ${column}`,
    timeoutMs,
  );
}

export const pausePrompt = 'Для продолжения нажмите ПРОБЕЛ';

// The title is up and waits for the space bar.
export function waitForTitlePause(page) {
  return waitForText(page, 20, 20, pausePrompt);
}

// The canvas's pixels as RGBA bytes, however the page draws into it.
// From the title past its pause to the first answer line, waiting behind its label: that row
// and label.
export async function goToFirstAnswer(page) {
  await waitForTitlePause(page);
  await page.keyboard.press('Space');
  const row = answerRows[0];
  const label = systems.binary.label;
  await waitForText(page, row, labelColumn, label.trim());
  return { row, label };
}

export async function canvasPicture(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const screen = document.querySelector('canvas#screen');
    const copy = document.createElement('canvas');
    copy.width = screen.width;
    copy.height = screen.height;
    const context = copy.getContext('2d', { willReadFrequently: true });
    context.drawImage(screen, 0, 0);
    const { data } = context.getImageData(0, 0, copy.width, copy.height);
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    }
    return { width: copy.width, height: copy.height, base64: btoa(binary) };
  });
  return { width, height, data: Buffer.from(base64, 'base64') };
}

// The texts added to the live region so far, one per announcement.
export function announcements(page) {
  return page.locator('#announce > *').allTextContents();
}

// How many pictures the page has drawn into the canvas so far.
export function framesDrawn(page) {
  return page.evaluate(() => window.numtrnFrames.drawn);
}

// Waits until the page has drawn more than `count` pictures.
export async function waitForFrameAfter(page, count) {
  await page.waitForFunction((seen) => window.numtrnFrames.drawn > seen, count);
}

// Waits for a picture drawn at or after a time in the page's clock; returns the time of the
// latest picture then.
export async function waitForFrameSince(page, sinceMs) {
  const latest = await page.waitForFunction(
    (since) => window.numtrnFrames.lastMs >= since && { atMs: window.numtrnFrames.lastMs },
    sinceMs,
  );
  return (await latest.jsonValue()).atMs;
}

// The page's one performance mark: its first picture.
export const firstFrameMark = 'numtrn-first-frame';

// The time of the first picture in the page's clock, from the navigation's start.
export function firstFrameMs(page) {
  return page.evaluate((name) => performance.getEntriesByName(name)[0].startTime, firstFrameMark);
}

// A key as the browser itself delivers it, through the DevTools protocol's input events:
// Ctrl+Pause arrives as the key "Cancel" on the code "Pause" (virtual key 3).
export async function pressRawKey(page, { key, code, keyCode, modifiers = 0 }) {
  const session = await page.context().newCDPSession(page);
  const event = {
    key,
    code,
    windowsVirtualKeyCode: keyCode,
    nativeVirtualKeyCode: keyCode,
    modifiers,
  };
  await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
  await session.detach();
}

const ctrlModifier = 2;
export const ctrlPause = { key: 'Cancel', code: 'Pause', keyCode: 3, modifiers: ctrlModifier };
