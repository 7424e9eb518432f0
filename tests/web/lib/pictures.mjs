// Pictures held against each other pixel for pixel; a mismatch leaves both as PNG files.
import assert from 'node:assert/strict';
import { mkdtemp } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { writePng } from './png.mjs';

export function differingPixels(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return { count: actual.width * actual.height, first: null };
  }
  let count = 0;
  let first = null;
  for (let i = 0; i < actual.data.length; i += 4) {
    if (actual.data.compare(expected.data, i, i + 4, i, i + 4) !== 0) {
      count += 1;
      if (first === null) {
        const pixel = i / 4;
        first = { x: pixel % actual.width, y: Math.floor(pixel / actual.width) };
      }
    }
  }
  return { count, first };
}

function matchesAny(actual, candidates) {
  return candidates.some((expected) => differingPixels(actual, expected).count === 0);
}

// The picture must be one of the candidates (say, the cursor shown or hidden); problems the
// page reported are told beside a mismatch.
export async function assertSamePicture(actual, candidates, what, problems = []) {
  const results = candidates.map((expected) => differingPixels(actual, expected));
  if (results.some((result) => result.count === 0)) return;
  const best = results.reduce((a, b) => (b.count < a.count ? b : a));
  const bestIndex = results.indexOf(best);
  const dir = await mkdtemp(path.join(os.tmpdir(), 'numtrn-picture-'));
  await writePng(path.join(dir, 'canvas.png'), actual);
  await writePng(path.join(dir, 'expected.png'), candidates[bestIndex]);
  const where = best.first ? `, the first at (${best.first.x}, ${best.first.y})` : '';
  assert.fail(
    `${what}: the canvas (${actual.width}x${actual.height}) differs from the native picture ` +
      `(${candidates[bestIndex].width}x${candidates[bestIndex].height}) in ${best.count} ` +
      `pixels${where}; both are in ${dir}` +
      (problems.length > 0 ? `; the page reported: ${problems.join('; ')}` : ''),
  );
}

// The canvas is drawn at the page's next picture, after the text it mirrors: the picture taken
// by `take` must come to be one of the candidates within the time given.
export async function assertPictureComes(take, candidates, what, problems = [], timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  let actual = await take();
  while (!matchesAny(actual, candidates) && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    actual = await take();
  }
  await assertSamePicture(actual, candidates, what, problems);
}
