// Debian's Chromium, headless, on a fresh empty profile, driven through playwright-core. The
// browser is the one on the system (CHROMIUM names another); none is ever downloaded.
import { mkdtemp, rm } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

function chromiumOnPath() {
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // Not in this directory.
    }
  }
  throw new Error('chromium is not on PATH: install Debian\'s chromium or set CHROMIUM');
}

export const chromiumPath = process.env.CHROMIUM ?? chromiumOnPath();

// No GPU, no network of its own, no first-run or sync chatter: only the page under test.
const quietFlags = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Sound plays without a key or click first, for the tests that capture it.
const autoplayFlag = '--autoplay-policy=no-user-gesture-required';

// A window of its own size on a screen of the given density, as a real screen has it, rather
// than the emulated viewport (whose device pixels Chromium does not report to the page's
// resize observers).
function screenFlags({ width, height }, deviceScaleFactor) {
  return [`--window-size=${width},${height}`, `--force-device-scale-factor=${deviceScaleFactor}`];
}

// A browser with one context on a profile of its own, removed again by close(). The sandbox
// needs an unprivileged user: as root Chromium runs without it (playwright then passes
// --no-sandbox itself). window (with deviceScaleFactor) sizes the browser's window instead
// of an emulated viewport.
export async function launchBrowser({
  autoplay = false,
  window = null,
  deviceScaleFactor = 1,
  ...contextOptions
} = {}) {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'numtrn-chromium-'));
  const args = [...quietFlags, ...(autoplay ? [autoplayFlag] : [])];
  const screen = window ? { viewport: null } : { deviceScaleFactor };
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: window ? [...args, ...screenFlags(window, deviceScaleFactor)] : args,
    ...screen,
    ...contextOptions,
  });
  return {
    context,
    profile,
    async close() {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
