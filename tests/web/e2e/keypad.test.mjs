// A tablet without a keyboard: the on-screen keypad below the screen, shown by itself under a
// coarse pointer, every button named for screen readers, and each tap exactly one key; on a
// desktop it stays hidden until asked for.
import test from 'node:test';
import assert from 'node:assert/strict';
import { pausePrompt, waitForScreen, waitForText, waitForTitlePause } from '../lib/page.mjs';
import {
  answerRows,
  labelColumn,
  questionOn,
  rightVerdict,
  systems,
  verdictColumn,
  written,
} from '../lib/drill.mjs';
import { openDrill } from '../lib/session.mjs';

const digitLabels = [...'0123456789ABCDEF'];
const keyLabels = [...digitLabels, 'Пробел', 'Забой', 'Ввод', 'Влево', 'Вправо', 'Прервать'];

const tablet = {
  hasTouch: true,
  isMobile: true,
  viewport: { width: 800, height: 1180 },
  deviceScaleFactor: 2,
};

const button = (page, label) => page.locator(`#keypad button[aria-label="${label}"]`);

async function tapKeys(page, labels) {
  for (const label of labels) await button(page, label).tap();
}

const overlaps = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

const firstQuestion = (page) =>
  waitForScreen(page, (rows) => questionOn(rows) !== null, 'the first question');

const onTablet = 'on a tablet the keypad sits below the screen, each tap a key';

test(onTablet, { timeout: 60000 }, async (t) => {
  const drill = await openDrill(tablet);
  t.after(drill.close);
  const { page } = drill;
  await waitForTitlePause(page);

  const keypad = page.locator('#keypad');
  assert.equal(await keypad.isVisible(), true, 'shown by itself under a coarse pointer');
  for (const label of keyLabels) {
    assert.equal(await button(page, label).count(), 1, `a button "${label}"`);
  }
  const screen = await page.locator('canvas#screen').boundingBox();
  const pad = await keypad.boundingBox();
  assert.ok(!overlaps(screen, pad), 'the keypad does not cover the screen');
  assert.ok(pad.y >= screen.y + screen.height - 0.5, 'the keypad is below the screen');
  const viewport = page.viewportSize();
  assert.ok(pad.y + pad.height <= viewport.height + 0.5, 'the keypad is in view');

  await page.locator('#keypad-toggle').tap();
  await keypad.waitFor({ state: 'hidden' });
  await page.locator('#keypad-toggle').tap();
  await keypad.waitFor({ state: 'visible' });

  await tapKeys(page, ['Пробел']);
  const n = questionOn(await firstQuestion(page)).number;

  // Binary: one digit too many, taken back with Backspace.
  const [binaryRow, octalRow, hexRow] = answerRows;
  await waitForText(page, binaryRow, labelColumn, systems.binary.label.trim());
  await tapKeys(page, [...written(n, 'binary'), '1', 'Забой']);
  await tapKeys(page, ['Ввод']);
  await waitForText(page, binaryRow, verdictColumn, rightVerdict);
  // Octal: the last digit typed wrong, stepped back onto and overwritten.
  const octal = written(n, 'octal');
  await waitForText(page, octalRow, labelColumn, systems.octal.label.trim());
  const wrongDigit = octal.at(-1) === '7' ? '0' : '7';
  await tapKeys(page, [...octal.slice(0, -1), wrongDigit, 'Влево', octal.at(-1), 'Ввод']);
  await waitForText(page, octalRow, verdictColumn, rightVerdict);
  // Hexadecimal, letters included, behind a blank that Right at the end of the line adds.
  await waitForText(page, hexRow, labelColumn, systems.hexadecimal.label.trim());
  await tapKeys(page, ['Вправо', ...written(n, 'hexadecimal')]);
  const line = `${systems.hexadecimal.label} ${written(n, 'hexadecimal')}`;
  const typed = await waitForText(page, hexRow, labelColumn, line);
  assert.equal(typed[hexRow - 1].slice(labelColumn - 1), line, 'each tap one key');
  await tapKeys(page, ['Ввод']);
  await waitForText(page, hexRow, verdictColumn, rightVerdict);

  await waitForText(page, 20, 20, pausePrompt);
  await tapKeys(page, ['Пробел']);
  await waitForScreen(page, (rows) => questionOn(rows)?.source === 'binary', 'the second question');
  await waitForText(page, answerRows[0], labelColumn, systems.decimal.label.trim());
  await tapKeys(page, ['1', '2', 'Прервать']);
  await waitForText(page, answerRows[0], labelColumn, `${systems.decimal.label}12*Break*`);
  assert.deepEqual(drill.problems, []);
});

test('on a desktop the keypad is hidden until asked for', async (t) => {
  const drill = await openDrill({ viewport: { width: 1024, height: 768 } });
  t.after(drill.close);
  const { page } = drill;
  await waitForTitlePause(page);
  const keypad = page.locator('#keypad');
  assert.equal(await keypad.isVisible(), false);
  await page.locator('#keypad-toggle').click();
  await keypad.waitFor({ state: 'visible' });
  await button(page, 'Пробел').click();
  await firstQuestion(page);
  assert.deepEqual(drill.problems, []);
});
