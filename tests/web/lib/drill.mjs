// The drill's screens as a pupil reads them: the question with its number and system, the
// answer rows with their labels and verdicts, and the series' order of systems.

export const systems = {
  binary: { radix: 2, name: 'двоичной', label: 'в двоичную ' },
  octal: { radix: 8, name: 'восьмеричной', label: 'в восьмеричную ' },
  hexadecimal: { radix: 16, name: 'шестнадцатеричной', label: 'в шестнадцатеричную ' },
  decimal: { radix: 10, name: 'десятичной', label: 'в десятичную ' },
};

// The four questions of a series: the source system and the three targets, in order.
export const seriesOrder = [
  { source: 'decimal', targets: ['binary', 'octal', 'hexadecimal'] },
  { source: 'binary', targets: ['decimal', 'hexadecimal', 'octal'] },
  { source: 'octal', targets: ['hexadecimal', 'decimal', 'binary'] },
  { source: 'hexadecimal', targets: ['octal', 'decimal', 'binary'] },
];

export const questionRow = 4;
export const answerRows = [8, 10, 12];
export const labelColumn = 11;
export const verdictColumn = 41;
export const rightVerdict = 'Правильно';
export const rightAnswerText = 'Правильный ответ -  ';

// The number written in a system as the drill writes it: hexadecimal in capitals.
export const written = (number, system) => number.toString(systems[system].radix).toUpperCase();

const questionPattern = /^ {9}Переведите число {2}\( +([0-9A-F]+) +\) из (\S+) системы счисления$/;

// The question on the screen, or null while there is none.
export function questionOn(rows) {
  const match = questionPattern.exec(rows[questionRow - 1] ?? '');
  if (!match) return null;
  const source = Object.keys(systems).find((system) => systems[system].name === match[2]);
  if (!source) return null;
  return { source, number: parseInt(match[1], systems[source].radix), written: match[1] };
}

// The right answer as the drill shows it behind its text: a decimal number keeps its blank.
export const shownRightAnswer = (number, system) =>
  rightAnswerText + (system === 'decimal' ? ' ' : '') + written(number, system);
