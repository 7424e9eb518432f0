// The way out of the drill: Ctrl+Pause (which Chromium delivers as the key "Cancel") and
// Ctrl+C in the answer line end it with "*Break*" and the key request; the browser's own action
// for the key is prevented (Ctrl+C copies nothing); after the key the last screen stays and
// the page offers to start again, which reloads it.
import test from 'node:test';
import assert from 'node:assert/strict';
import {
  announcements,
  ctrlPause,
  goToFirstAnswer,
  pressRawKey,
  screenRows,
  waitForText,
  waitForTitlePause,
} from '../lib/page.mjs';
import { labelColumn } from '../lib/drill.mjs';
import { openDrill } from '../lib/session.mjs';

const keyRequest = 'Hit any key to return to system';

const breakKeys = [
  { name: 'Ctrl+Pause', code: 'Pause', press: (page) => pressRawKey(page, ctrlPause) },
  { name: 'Ctrl+C', code: 'KeyC', press: (page) => page.keyboard.press('Control+KeyC') },
];

for (const { name, code, press } of breakKeys) {
  test(`${name} in the answer line gives *Break*, then the offer to start again`, async (t) => {
    const drill = await openDrill();
    t.after(drill.close);
    const { page } = drill;
    const { row, label } = await goToFirstAnswer(page);
    await page.evaluate(() => {
      window.seenKeys = [];
      window.copied = false;
      window.addEventListener('keydown', (event) => {
        // A modifier pressed alone is no key of the drill's.
        if (['Control', 'Shift', 'Alt', 'Meta'].includes(event.key)) return;
        window.seenKeys.push({ code: event.code, prevented: event.defaultPrevented });
      });
      document.addEventListener('copy', () => {
        window.copied = true;
      });
    });
    await page.keyboard.type('101');
    await waitForText(page, row, labelColumn, `${label}101`);
    await press(page);

    await waitForText(page, row, labelColumn, `${label}101*Break*`);
    await waitForText(page, row + 1, 1, keyRequest);
    const seen = await page.evaluate(() => window.seenKeys);
    assert.ok(
      seen.length > 0 && seen.every((key) => key.prevented),
      `the browser's action is prevented for every key the drill took: ${JSON.stringify(seen)}`,
    );
    assert.ok(seen.some((key) => key.code === code));
    assert.equal(await page.evaluate(() => window.copied), false, 'nothing copied');
    assert.equal(await page.locator('#restart').isVisible(), false, 'no offer before the key');

    // Keys pressed during the short pause after the request are dropped: press until taken.
    const restart = page.locator('#restart');
    for (let attempt = 0; attempt < 40 && !(await restart.isVisible()); attempt += 1) {
      await page.keyboard.press('Enter');
      await restart.waitFor({ state: 'visible', timeout: 250 }).catch(() => {});
    }
    assert.equal(await restart.isVisible(), true);
    assert.match(await restart.textContent(), /Начать заново/);
    const last = await screenRows(page);
    assert.equal(last[row - 1].slice(labelColumn - 1), `${label}101*Break*`, 'the screen stays');
    const heard = await announcements(page);
    assert.ok(heard.some((text) => text.includes('*Break*')), 'the break announced');

    await restart.click();
    await waitForTitlePause(page);
    assert.equal(await restart.isVisible(), false);
    assert.deepEqual(drill.problems, []);
  });
}
