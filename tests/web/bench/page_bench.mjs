// Figures for the page, measured in headless Chromium from a static server on the loopback
// address (run by hand: `npm run bench`, after building the web and default presets):
//
//   - navigation to the title drawn: from the navigation's start to the first picture in the
//     canvas, in a fresh browser (cold) and again in the same browser (warm);
//   - key to the changed frame: from a key's event to the picture that shows its echo;
//   - processor time of Chromium's processes, as a share of one core, at the title's pause
//     before any key (nothing blinks, the sound still locked), with the cursor blinking in the
//     answer line, while melodies sound, and at a question's pause with the sound on; and,
//     as the yardstick for the blink, a bare canvas of the same size blinking a cell.
//
//   node bench/page_bench.mjs [--runs=N] [--keys=N] [--seconds=S]
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { chromiumPath, launchBrowser } from '../lib/chromium.mjs';
import { pagePath } from '../lib/paths.mjs';
import {
  firstFrameMs,
  pageUrl,
  pausePrompt,
  waitForScreen,
  waitForFrameSince,
  waitForText,
  waitForTitlePause,
} from '../lib/page.mjs';
import {
  answerRows,
  labelColumn,
  questionOn,
  rightAnswerText,
  systems,
  verdictColumn,
  written,
} from '../lib/drill.mjs';
import { coreShares, cpuSecondsByKind } from '../lib/processes.mjs';
import { serveDirectory } from '../lib/static_server.mjs';

const option = (name, fallback) => {
  const given = process.argv.find((argument) => argument.startsWith(`--${name}=`));
  return given ? Number(given.split('=')[1]) : fallback;
};
const runs = option('runs', 10);
const keyCount = option('keys', 40);
const seconds = option('seconds', 60);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function summary(values, unit) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const figure = (value) => `${value.toFixed(1)}`;
  return `median ${figure(at(0.5))} ${unit}, min ${figure(sorted[0])}, p90 ${figure(at(0.9))}` +
    ` (${values.length} runs)`;
}

const percent = (share) => `${(share * 100).toFixed(2)} %`;

function printShares(what, shares) {
  const together = (shares.renderer ?? 0) + (shares.gpu ?? 0);
  const rest = Object.entries(shares)
    .filter(([kind]) => kind !== 'renderer' && kind !== 'gpu')
    .map(([kind, share]) => `${kind} ${percent(share)}`)
    .join(', ');
  const renderer = percent(shares.renderer ?? 0);
  const gpu = percent(shares.gpu ?? 0);
  const both = percent(together);
  console.log(`${what}: renderer ${renderer} + GPU ${gpu} = ${both} of a core; ${rest}`);
}

// From the navigation's start to the first picture the page draws.
async function firstPictureMs(page, url) {
  await page.goto(url);
  await waitForTitlePause(page);
  return firstFrameMs(page);
}

async function navigation(url) {
  const cold = [];
  const warm = [];
  for (let run = 0; run < runs; run += 1) {
    const browser = await launchBrowser();
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    cold.push(await firstPictureMs(page, url));
    warm.push(await firstPictureMs(page, url));
    await browser.close();
  }
  console.log(`navigation to the title drawn, cold: ${summary(cold, 'ms')}`);
  console.log(`navigation to the title drawn, warm: ${summary(warm, 'ms')}`);
}

// Each key's event time and the first picture after it, taken in the page's own clock.
async function keyToFrame(page) {
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener('keydown', (event) => window.keyTimes.push(event.timeStamp), true);
  });
  const delays = [];
  for (let i = 0; i < keyCount; i += 1) {
    await page.keyboard.press(i % 2 === 0 ? '1' : 'Backspace');
    const keyMs = await page.evaluate(() => window.keyTimes.at(-1));
    delays.push((await waitForFrameSince(page, keyMs)) - keyMs);
    await sleep(150);
  }
  console.log(`key to the changed frame: ${summary(delays, 'ms')}`);
}

async function processorOver(what, wallSeconds, during = () => sleep(wallSeconds * 1000)) {
  const before = cpuSecondsByKind();
  const start = performance.now();
  await during();
  const elapsed = (performance.now() - start) / 1000;
  printShares(`${what} (${elapsed.toFixed(1)} s)`, coreShares(before, cpuSecondsByKind(), elapsed));
}

// The yardstick for the blinking cursor: a bare canvas of the same size in which a cell's
// worth of pixels changes at the cursor's rate, what any page showing such a blink pays the
// browser for it.
async function bareCanvasBlinking(width, height) {
  const browser = await launchBrowser();
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.setContent('<body style="margin:0; background:#000"><canvas></canvas></body>');
  await page.evaluate(
    ([canvasWidth, canvasHeight, phaseMs]) => {
      const canvas = document.querySelector('canvas');
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
      const context = canvas.getContext('2d', { alpha: false });
      context.fillStyle = '#0000aa';
      context.fillRect(0, 0, canvasWidth, canvasHeight);
      let shown = false;
      setInterval(() => {
        shown = !shown;
        context.fillStyle = shown ? '#ffffff' : '#0000aa';
        context.fillRect(200, 200, 14, 4);
      }, phaseMs);
    },
    [width, height, (8 * 1000) / 70.086],
  );
  await sleep(1000);
  await processorOver('a bare canvas blinking a cell at the cursor\'s rate (yardstick)', seconds);
  await browser.close();
}

async function processorTime(url) {
  const browser = await launchBrowser();
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.goto(url);
  await waitForTitlePause(page);
  // The title melody's tail is over well before this.
  await sleep(1000);
  await processorOver('at the title\'s pause, the sound not yet on', seconds);

  await page.keyboard.press('Space');
  const asked = await waitForScreen(page, (rows) => questionOn(rows) !== null, 'the question');
  const question = questionOn(asked);
  await waitForText(page, answerRows[0], labelColumn, systems.binary.label.trim());
  await sleep(1000);
  await processorOver('the cursor blinking in the answer line', seconds);
  const canvasSize = await page.evaluate(() => {
    const canvas = document.querySelector('canvas#screen');
    return [canvas.width, canvas.height];
  });
  await keyToFrame(page);
  await page.keyboard.press('Escape');

  // Three wrong answers: the buzz and its blinking mark, one after the other.
  await processorOver('while melodies sound (three wrong answers)', 0, async () => {
    for (const [a, target] of ['binary', 'octal', 'hexadecimal'].entries()) {
      await waitForText(page, answerRows[a], labelColumn, systems[target].label.trim());
      await page.keyboard.type(written(question.number + 1, target));
      await page.keyboard.press('Enter');
      await waitForText(page, answerRows[a], verdictColumn, rightAnswerText);
    }
    // The last rest of the buzz.
    await sleep(250);
  });

  // The question's pause, once the sound has fallen silent and its context is suspended.
  await waitForText(page, 20, 20, pausePrompt);
  await sleep(2000);
  await processorOver('at a question\'s pause, the sound on', seconds);
  await browser.close();
  await bareCanvasBlinking(...canvasSize);
}

const server = await serveDirectory(path.dirname(pagePath));
try {
  const url = pageUrl({ server });
  const version = execFileSync(chromiumPath, ['--version'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  console.log(`${url} in ${version.toString().trim()}`);
  await navigation(url);
  await processorTime(url);
} finally {
  await server.close();
}
