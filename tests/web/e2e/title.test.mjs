// The title as the page first shows it: the document, the screen's text, and the canvas pixel
// for pixel against the native renderer's picture of the same cells, in windows of several
// shapes and pixel densities, as it reaches the screen.
import test from 'node:test';
import assert from 'node:assert/strict';
import { canvasPicture, pausePrompt, screenRows, waitForTitlePause } from '../lib/page.mjs';
import { decodePng } from '../lib/png.mjs';
import { assertPictureComes, assertSamePicture } from '../lib/pictures.mjs';
import { referencePicture } from '../lib/reference.mjs';
import { lessonTime, openDrill } from '../lib/session.mjs';

const at = (column, text) => ' '.repeat(column - 1) + text;

const titleRows = Array(25).fill('');
titleRows[8] = at(10, 'Эта программа предназначена для тренировки учащихся по теме :');
titleRows[10] = at(20, '" С И С Т Е М Ы   С Ч И С Л Е Н И Й "');
titleRows[16] = at(55, 'автор Зельтрак Е.Н.');
titleRows[17] = at(51, 'Тральмская средняя школа № 1');
titleRows[19] = at(20, pausePrompt);

test('the page is the drill\'s title, in Russian, and mirrors its screen as text', async (t) => {
  const drill = await openDrill();
  t.after(drill.close);
  const { page } = drill;
  await waitForTitlePause(page);
  assert.equal(await page.title(), 'NUMTRN');
  assert.equal(await page.getAttribute('html', 'lang'), 'ru');
  assert.deepEqual(await screenRows(page), titleRows);
  const mirror = await page.locator('#screen-text').boundingBox();
  assert.ok(mirror.width * mirror.height <= 1, 'the text is visually hidden');
  assert.equal(await page.getAttribute('#announce', 'aria-live'), 'polite');
  assert.equal(await page.locator('#restart').isVisible(), false);
  assert.deepEqual(drill.problems, []);
});

const windows = [
  { name: 'a window about 4:3', size: [1024, 860], deviceScaleFactor: 1 },
  { name: 'a wide window at 1.5 device pixels a pixel', size: [1280, 720], deviceScaleFactor: 1.5 },
  { name: 'a tall window at 2 device pixels a pixel', size: [600, 900], deviceScaleFactor: 2 },
  { name: 'a window smaller than the adapter\'s dots', size: [640, 420], deviceScaleFactor: 1 },
  { name: 'a full-HD screen\'s whole window', size: [1920, 1080], deviceScaleFactor: 1 },
];

for (const { name, size: [width, height], deviceScaleFactor } of windows) {
  test(`the title pixel for pixel in ${name}`, async (t) => {
    const drill = await openDrill({ window: { width, height }, deviceScaleFactor });
    t.after(drill.close);
    const { page } = drill;
    await waitForTitlePause(page);
    const canvas = await canvasPicture(page);
    const viewport = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));

    // One canvas pixel to a device pixel, and the box as large as its place on the page
    // allows: as wide as the window, or as high as the room above the page's controls.
    const screen = page.locator('canvas#screen');
    const box = await screen.boundingBox();
    const inDevicePixels = (cssPixels) => cssPixels * deviceScaleFactor;
    assert.ok(Math.abs(inDevicePixels(box.width) - canvas.width) < 1, 'unscaled across');
    assert.ok(Math.abs(inDevicePixels(box.height) - canvas.height) < 1, 'unscaled down');
    const place = await screen.evaluate((element) => {
      const { width: across, height: down } = element.offsetParent.getBoundingClientRect();
      return { across, down };
    });
    assert.ok(Math.abs(place.across - viewport.width) < 1, 'the screen\'s place spans the window');
    const fills = (size, room) => Math.abs(inDevicePixels(size) - inDevicePixels(room)) <= 1;
    assert.ok(
      fills(box.width, place.across) || fills(box.height, place.down),
      `the box fills its place: ${box.width}x${box.height} in ${place.across}x${place.down}`,
    );

    const expected = await referencePicture({ ...canvas, time: lessonTime });
    await assertPictureComes(() => canvasPicture(page), [expected], 'the title', drill.problems);

    // What the page composites is the canvas itself, not a resampled copy.
    const shot = decodePng(await page.screenshot({ clip: box, scale: 'device' }));
    await assertSamePicture(shot, [expected], 'the title on screen', drill.problems);
    assert.deepEqual(drill.problems, []);
  });
}

test('the speaker mark shows that the sound is off until the first key', async (t) => {
  const drill = await openDrill();
  t.after(drill.close);
  const { page } = drill;
  await waitForTitlePause(page);
  assert.equal(await page.locator('#sound-off').isVisible(), true);
  await page.keyboard.press('Space');
  await page.locator('#sound-off').waitFor({ state: 'hidden' });
  assert.deepEqual(drill.problems, []);
});
