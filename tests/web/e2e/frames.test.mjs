// A page left open through a day of lessons: the pictures it draws, the cursor's blink among
// them, leave nothing behind in the browser. Only the first picture is a performance mark.
import test from 'node:test';
import assert from 'node:assert/strict';
import {
  firstFrameMark,
  framesDrawn,
  goToFirstAnswer,
  waitForFrameAfter,
} from '../lib/page.mjs';
import { openDrill } from '../lib/session.mjs';

// Several phases of the cursor's blink in the answer line, each a picture of its own.
const blinkPictures = 6;

test('the pictures drawn, the blink\'s among them, leave one performance mark', async (t) => {
  const drill = await openDrill();
  t.after(drill.close);
  const { page } = drill;
  await goToFirstAnswer(page);
  const before = await framesDrawn(page);
  await waitForFrameAfter(page, before + blinkPictures);
  const marks = await page.evaluate(() =>
    performance.getEntriesByType('mark').map((mark) => mark.name),
  );
  assert.deepEqual(marks, [firstFrameMark]);
  assert.deepEqual(drill.problems, []);
});
