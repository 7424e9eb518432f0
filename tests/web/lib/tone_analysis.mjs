// The tones in a captured sound stream: where each one sounds, at what pitch and for how long.
// A tone rises from silence and falls back to it through a fade; its length is measured
// between the middles of the two fades, which lie the fade's own length after its first and
// after its last sample whatever that length is, so only the change of tone itself counts.

// Silence in the stream is exact zero; a tone's own zero crossings are single samples.
const bridgedSilenceSamples = 32;

// Runs of sound in the samples, as [start, end) sample ranges.
export function soundingRuns(samples) {
  const runs = [];
  let start = -1;
  let lastLoud = -1;
  for (let i = 0; i < samples.length; i += 1) {
    if (samples[i] === 0) continue;
    if (start < 0 || i - lastLoud > bridgedSilenceSamples) {
      if (start >= 0) runs.push([start, lastLoud + 1]);
      start = i;
    }
    lastLoud = i;
  }
  if (start >= 0) runs.push([start, lastLoud + 1]);
  return runs;
}

// A sample away from the square wave's edges, where its size is the fade's gain alone.
function onPlateau(samples, i) {
  return Math.sign(samples[i - 1]) === Math.sign(samples[i]) &&
    Math.sign(samples[i + 1]) === Math.sign(samples[i]);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Where the gain passes one half, to a fraction of a sample: a straight line through the
// plateau samples between a tenth and nine tenths of the full level, over the given range.
function halfGainCrossing(samples, from, to, level) {
  let n = 0;
  let sx = 0;
  let sy = 0;
  let sxx = 0;
  let sxy = 0;
  for (let i = Math.max(from, 1); i < Math.min(to, samples.length - 1); i += 1) {
    const gain = Math.abs(samples[i]) / level;
    if (gain < 0.1 || gain > 0.9 || !onPlateau(samples, i)) continue;
    n += 1;
    sx += i;
    sy += gain;
    sxx += i * i;
    sxy += i * gain;
  }
  if (n < 2) return null;
  const slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const intercept = (sy - slope * sx) / n;
  return (0.5 - intercept) / slope;
}

// The pitch from the rising zero crossings between from and to.
function pitchHz(samples, from, to, sampleRateHz) {
  let first = null;
  let last = null;
  let crossings = 0;
  for (let i = from + 1; i < to; i += 1) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      const at = i - 1 + -samples[i - 1] / (samples[i] - samples[i - 1]);
      if (first === null) first = at;
      last = at;
      crossings += 1;
    }
  }
  return crossings < 2 ? null : (sampleRateHz * (crossings - 1)) / (last - first);
}

// Each tone: its start and length in samples (the middles of its fades) and its pitch.
export function tonesIn(samples, sampleRateHz) {
  const fadeBound = Math.ceil(sampleRateHz * 0.01);
  return soundingRuns(samples).map(([start, end]) => {
    const middleFrom = start + fadeBound;
    const middleTo = end - fadeBound;
    const plateau = [];
    for (let i = middleFrom; i < middleTo; i += 1) {
      if (onPlateau(samples, i)) plateau.push(Math.abs(samples[i]));
    }
    const level = plateau.length > 0 ? median(plateau) : 0;
    const rise = halfGainCrossing(samples, start, middleFrom, level);
    const fall = halfGainCrossing(samples, middleTo, end, level);
    return {
      start: rise,
      lengthSamples: rise === null || fall === null ? null : fall - rise,
      pitchHz: pitchHz(samples, middleFrom, middleTo, sampleRateHz),
    };
  });
}
