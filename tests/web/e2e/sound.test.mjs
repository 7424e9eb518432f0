// The title melody as the audio worklet renders it, captured sample by sample: every note at the
// pitch its timer divisor sounds, within 0.1 %, its sounding part and its whole step each as
// long as its ticks, within one sample. The notes expected are worked out from the melody
// text, not taken from the page.
import test from 'node:test';
import assert from 'node:assert/strict';
import { waitForTitlePause } from '../lib/page.mjs';
import { melodyNotes, samplesPerTick } from '../lib/melody.mjs';
import { tonesIn } from '../lib/tone_analysis.mjs';
import { openDrill } from '../lib/session.mjs';

const titleMelody = 'O4L13EFGA.GA.';

// The worklet's blocks so far, joined.
async function captured(page) {
  const { sampleRateHz, latencySamples, base64 } = await page.evaluate(() => {
    const { sampleRateHz, latencySamples, samples } = window.numtrnCapture;
    const length = samples.reduce((sum, block) => sum + block.length, 0);
    const all = new Float32Array(length);
    let at = 0;
    for (const block of samples) {
      all.set(block, at);
      at += block.length;
    }
    const bytes = new Uint8Array(all.buffer);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return { sampleRateHz, latencySamples, base64: btoa(binary) };
  });
  const bytes = Buffer.from(base64, 'base64');
  const samples = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
  return { sampleRateHz, latencySamples, samples };
}

const capturedLength = (page) =>
  page.evaluate(() => {
    const blocks = window.numtrnCapture?.samples ?? [];
    return blocks.reduce((sum, block) => sum + block.length, 0);
  });

const melody = 'the title melody: every note at its pitch and for its ticks';

test(melody, { timeout: 60000 }, async (t) => {
  const drill = await openDrill({ query: '?capture', autoplay: true });
  t.after(drill.close);
  const { page } = drill;
  await waitForTitlePause(page);
  // The melody's last notes sound on after the prompt; the stream then falls silent and stops.
  let length = -1;
  for (let stable = 0; stable < 4; ) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    const now = await capturedLength(page);
    stable = now === length ? stable + 1 : 0;
    length = now;
  }
  const { sampleRateHz, latencySamples, samples } = await captured(page);
  assert.ok(sampleRateHz > 0 && latencySamples >= 0);
  assert.ok(latencySamples <= 0.06 * sampleRateHz, `a latency of ${latencySamples} samples`);

  const expected = melodyNotes(titleMelody);
  const tones = tonesIn(samples, sampleRateHz);
  const peak = samples.reduce((most, sample) => Math.max(most, Math.abs(sample)), 0);
  const heard = `${tones.length} tones in ${samples.length} samples, at most ${peak}`;
  assert.equal(tones.length, expected.length, heard);
  const perTick = samplesPerTick(sampleRateHz);
  for (const [i, note] of expected.entries()) {
    const tone = tones[i];
    const what = `note ${i + 1} (${note.name})`;
    assert.ok(
      Math.abs(tone.pitchHz / note.heardHz - 1) < 0.001,
      `${what}: ${tone.pitchHz} Hz, expected ${note.heardHz}`,
    );
    const soundingSamples = note.soundingTicks * perTick;
    assert.ok(
      Math.abs(tone.lengthSamples - soundingSamples) <= 1,
      `${what}: sounds ${tone.lengthSamples} samples, expected ${soundingSamples}`,
    );
    if (i + 1 < expected.length) {
      const stepSamples = (note.soundingTicks + note.gapTicks) * perTick;
      const step = tones[i + 1].start - tone.start;
      assert.ok(
        Math.abs(step - stepSamples) <= 1,
        `${what}: the next note follows after ${step} samples, expected ${stepSamples}`,
      );
    }
  }
  assert.deepEqual(drill.problems, []);
});
