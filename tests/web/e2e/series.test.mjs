// A whole series answered through the page's keys: every answer judged, a wrong one corrected
// on the screen, the percentage and the mark at the end; the screen read through the text it
// mirrors and its announcements, and at the end through the canvas, against the native drill
// given the same keys at the same time of day.
import test from 'node:test';
import assert from 'node:assert/strict';
import {
  announcements,
  canvasPicture,
  pausePrompt,
  waitForScreen,
  waitForText,
  waitForTitlePause,
} from '../lib/page.mjs';
import {
  answerRows,
  labelColumn,
  questionOn,
  rightVerdict,
  seriesOrder,
  shownRightAnswer,
  systems,
  verdictColumn,
  written,
} from '../lib/drill.mjs';
import { assertPictureComes } from '../lib/pictures.mjs';
import { referencePicture } from '../lib/reference.mjs';
import { lessonTime, openDrill } from '../lib/session.mjs';

// How each of the twelve answers is typed: right in the forms the drill accepts (leading
// zeros and blanks, trailing blanks), or wrong; three wrong answers out of twelve.
const answerForms = [
  { right: true, type: (n, s) => `00${written(n, s)}` },
  { right: false, type: (n, s) => written(n + 1, s) },
  { right: true, type: (n, s) => ` ${written(n, s)}  ` },
  { right: true, type: (n, s) => written(n, s) },
  // A hexadecimal answer in small letters is wrong; one without letters is wrong by one.
  {
    right: false,
    type: (n, s) => (/[A-F]/.test(written(n, s)) ? written(n, s).toLowerCase() : written(n + 1, s)),
  },
  { right: true, type: (n, s) => `0${written(n, s)}` },
  { right: true, type: (n, s) => written(n, s) },
  { right: true, type: (n, s) => written(n, s) },
  { right: true, type: (n, s) => written(n, s) },
  { right: true, type: (n, s) => written(n, s) },
  { right: true, type: (n, s) => written(n, s) },
  { right: false, type: () => '' },
];
// 9 of 12 right: floor(9 * 100 / 12) = 75 %, the mark four.
const expectedPercentage = ' 75 %';
const expectedMark = '" Ч Е Т В Ё Р К У "';

const series = 'a series answered: each answer judged, a wrong one corrected, the grade';

test(series, { timeout: 120000 }, async (t) => {
  const drill = await openDrill({ fixedClock: true, viewport: { width: 960, height: 720 } });
  t.after(drill.close);
  const { page } = drill;
  await waitForTitlePause(page);
  let keys = ' ';
  await page.keyboard.press('Space');

  const asked = [];
  const corrections = [];
  for (const [q, { source, targets }] of seriesOrder.entries()) {
    const rows = await waitForScreen(page, (r) => questionOn(r) !== null, `question ${q + 1}`);
    const question = questionOn(rows);
    assert.equal(question.source, source, `question ${q + 1} is put in its system`);
    assert.ok(question.number >= 10 && question.number <= 253);
    asked.push(rows[3].trim());

    for (const [a, target] of targets.entries()) {
      const row = answerRows[a];
      const form = answerForms[q * 3 + a];
      await waitForText(page, row, labelColumn, systems[target].label.trim());
      const answer = form.type(question.number, target);
      await page.keyboard.type(answer);
      await page.keyboard.press('Enter');
      keys += `${answer}\r`;
      const verdict = form.right ? rightVerdict : shownRightAnswer(question.number, target);
      const judged = await waitForText(page, row, verdictColumn, verdict);
      if (form.right) {
        assert.equal(judged[row - 1].slice(verdictColumn - 1), rightVerdict);
      } else {
        corrections.push(written(question.number, target));
      }
      // The typed answer stays in view behind the label, up to the verdict.
      const answerColumn = labelColumn + systems[target].label.length;
      const echo = judged[row - 1].slice(answerColumn - 1, verdictColumn - 1);
      assert.equal(echo.trimEnd(), answer.slice(0, echo.length).trimEnd());
    }
    await waitForText(page, 20, 20, pausePrompt);
    await page.keyboard.press('Space');
    keys += ' ';
  }

  const summary = await waitForText(page, 20, 20, pausePrompt);
  assert.equal(summary[9].trim(), `Процент усвоенности материала = ${expectedPercentage}`);
  assert.equal(summary[11].trim(), `На зачёте Вы бы получили ${expectedMark}`);

  // Each question whole, however the announcement spaces its words; every verdict; the
  // right answers; the percentage.
  const said = await announcements(page);
  const heard = said.join('\n');
  const words = (text) => text.trim().replace(/ +/g, ' ');
  for (const question of asked) {
    assert.ok(said.some((text) => words(text).includes(words(question))), `announced: ${question}`);
  }
  assert.equal(said.filter((text) => text.includes(rightVerdict)).length, 9);
  for (const answer of corrections) assert.ok(heard.includes(answer), `announced: ${answer}`);
  assert.ok(heard.includes('75'), 'the percentage announced');

  const canvas = await canvasPicture(page);
  const expected = await referencePicture({ ...canvas, time: lessonTime, keys });
  await assertPictureComes(() => canvasPicture(page), [expected], 'the summary', drill.problems);
  assert.deepEqual(drill.problems, []);
});
