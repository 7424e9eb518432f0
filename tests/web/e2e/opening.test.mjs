// Where a teacher puts the one file: opened straight from the disk or a USB stick, or served by
// any static web host. Either way the page asks for nothing but itself, sets no cookies, runs
// its sound (its audio worklet comes from inside the file) and takes keys; served, it keeps
// the browser from asking the server for an icon with its own.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { checkout, pagePath } from '../lib/paths.mjs';
import { questionOn, seriesOrder } from '../lib/drill.mjs';
import { waitForScreen, waitForTitlePause } from '../lib/page.mjs';
import { openDrill } from '../lib/session.mjs';
import { serveDirectory } from '../lib/static_server.mjs';

// Only the page itself, and what it carries inside as data.
function foreignRequests(requests, pageUrl) {
  return requests.filter((url) => url !== pageUrl && !url.startsWith('data:'));
}

// The icons the page names: each inside it as data, byte for byte the desktop's of its size.
async function assertCarriesDesktopIcons(page) {
  const icons = await page.locator('link[rel="icon"]').evaluateAll((links) =>
    links.map((link) => ({ sizes: link.getAttribute('sizes'), href: link.href })),
  );
  assert.notEqual(icons.length, 0, 'the page names its icon');
  for (const { sizes, href } of icons) {
    const [header, base64] = href.split(',');
    assert.equal(header, 'data:image/png;base64', `the ${sizes} icon is inside the page`);
    const [width] = sizes.split('x');
    const desktopIcon = await readFile(path.join(checkout, `data/icons/numtrn-${width}.png`));
    assert.deepEqual(Buffer.from(base64, 'base64'), desktopIcon, `the ${sizes} icon`);
  }
}

async function runsFrom(t, server) {
  const drill = await openDrill({ server, query: '?capture', autoplay: true });
  t.after(drill.close);
  const { page } = drill;
  await waitForTitlePause(page);
  assert.deepEqual(foreignRequests(drill.requests, page.url()), [], 'nothing but the page fetched');
  assert.deepEqual(await page.context().cookies(), []);
  assert.equal(await page.evaluate(() => document.cookie), '');

  const sounding = () => window.numtrnCapture?.samples.length > 0;
  await page.waitForFunction(sounding, null, { timeout: 5000 });
  await page.keyboard.press('Space');
  const rows = await waitForScreen(page, (r) => questionOn(r) !== null, 'the first question');
  assert.equal(questionOn(rows).source, seriesOrder[0].source);
  assert.deepEqual(drill.problems, []);
  return drill;
}

test('the page opened straight from the disk', async (t) => {
  assert.ok(path.isAbsolute(pagePath));
  await runsFrom(t, null);
});

test('the page served by a static web server', async (t) => {
  const server = await serveDirectory(path.dirname(pagePath));
  t.after(server.close);
  const { page } = await runsFrom(t, server);
  await assertCarriesDesktopIcons(page);
  const asked = server.requests;
  assert.deepEqual(asked, ['/numtrn.html?capture'], 'the server is asked for the page alone');
});
