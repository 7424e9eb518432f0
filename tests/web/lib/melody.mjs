// What a melody text must sound like, worked out from the rules of the melody language and of
// the PC's timer: for each note its frequency, the divisor the timer gets, the pitch that the
// divisor sounds, and how many ticks its sounding part and its silent gap last. Only what the
// drill's letter-note texts use is read: O, L, the letters A to G and dots, at tempo 120 and
// normal articulation.

// The timer's input clock and the melody tick it is divided into.
export const timerInputHz = 1193182;
export const tickDivisor = 2048;

// The twelve notes of octave 6, C to B, equal-tempered with A at 7040 Hz.
const octaveSixHz = [4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902];
const letterSemitones = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };

// Halved 6 - octave times, a half rounded upwards.
function frequencyHz(semitone, octave) {
  const f = octaveSixHz[semitone];
  return octave === 6 ? f : Math.floor((f + 2 ** (5 - octave)) / 2 ** (6 - octave));
}

// One unit lasts one and a half ticks, rounded down.
const ticksOf = (units) => units + Math.floor(units / 2);

function unitsOf(length, dots, tempo) {
  let units = Math.floor(96000 / (tempo * length));
  let added = units;
  for (let i = 0; i < dots; i += 1) {
    added = Math.floor(added / 2);
    units += added;
  }
  return units;
}

export function melodyNotes(text, { tempo = 120 } = {}) {
  const notes = [];
  let octave = 4;
  let defaultLength = 4;
  let at = 0;
  const number = () => {
    const digits = /^\d+/.exec(text.slice(at))?.[0];
    if (!digits) throw new Error(`a number is missing at ${at} in "${text}"`);
    at += digits.length;
    return Number(digits);
  };
  while (at < text.length) {
    const command = text[at].toUpperCase();
    at += 1;
    if (command === 'O') {
      octave = number();
    } else if (command === 'L') {
      defaultLength = number();
    } else if (command in letterSemitones) {
      let dots = 0;
      while (text[at] === '.') {
        dots += 1;
        at += 1;
      }
      const units = unitsOf(defaultLength, dots, tempo);
      const hz = frequencyHz(letterSemitones[command], octave);
      const divisor = Math.floor(1193180 / hz);
      notes.push({
        name: `${command}${'.'.repeat(dots)}`,
        frequencyHz: hz,
        divisor,
        heardHz: timerInputHz / divisor,
        soundingTicks: ticksOf(Math.max(1, Math.floor((7 * units) / 8))),
        gapTicks: ticksOf(Math.floor(units / 8)),
      });
    } else {
      throw new Error(`"${command}" in "${text}" is not read here`);
    }
  }
  return notes;
}

export function samplesPerTick(sampleRateHz) {
  return (sampleRateHz * tickDivisor) / timerInputHz;
}
