// Characters that no key position gives, typed through text input as a keyboard layout or an
// input method delivers them, each echoed once as its code page 866 glyph: in the screen's
// text, and in the canvas against the native drill given the same characters.
import test from 'node:test';
import assert from 'node:assert/strict';
import { canvasPicture, goToFirstAnswer, waitForText } from '../lib/page.mjs';
import { labelColumn } from '../lib/drill.mjs';
import { assertPictureComes } from '../lib/pictures.mjs';
import { cursorHiddenFrame, cursorShownFrame, referencePicture } from '../lib/reference.mjs';
import { lessonTime, openDrill } from '../lib/session.mjs';

// Each way of typing a character, with the character it gives.
const composing = (text) => ({ text, selectionStart: 1, selectionEnd: 1 });
const ways = [
  { name: 'a layout\'s letter', character: 'Ж', type: (page) => page.keyboard.insertText('Ж') },
  {
    name: 'a letter outside the alphabet\'s block',
    character: 'ё',
    type: (page) => page.keyboard.insertText('ё'),
  },
  {
    name: 'an input method\'s composition, then its commit',
    character: 'й',
    type: async (page) => {
      const session = await page.context().newCDPSession(page);
      await session.send('Input.imeSetComposition', composing('и'));
      await session.send('Input.imeSetComposition', composing('й'));
      await session.send('Input.insertText', { text: 'й' });
      await session.detach();
    },
  },
];

test('Cyrillic typed through text input is echoed as its glyph', async (t) => {
  const drill = await openDrill({ fixedClock: true, viewport: { width: 800, height: 600 } });
  t.after(drill.close);
  const { page } = drill;
  const { row, label } = await goToFirstAnswer(page);

  let typed = '';
  for (const way of ways) {
    await way.type(page);
    typed += way.character;
    const shown = (await waitForText(page, row, labelColumn, label + typed))[row - 1];
    assert.equal(shown.slice(labelColumn - 1), label + typed, `${way.name}: typed once`);
  }

  const canvas = await canvasPicture(page);
  const keys = ` ${typed}`;
  const expected = await Promise.all(
    [cursorShownFrame, cursorHiddenFrame].map((frame) =>
      referencePicture({ ...canvas, frame, time: lessonTime, keys }),
    ),
  );
  const take = () => canvasPicture(page);
  await assertPictureComes(take, expected, 'the typed letters', drill.problems);
  assert.deepEqual(drill.problems, []);
});
