// The picture the canvas must show, from the native helper: the same drill after the same keys
// at the same time of day, through the same renderer and scaler, at the canvas's size.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { screenPictureProgram } from './paths.mjs';

const run = promisify(execFile);

// The blink's and the cursor's phases: the cursor shows in frame 0 and is hidden in frame 8;
// blinking cells show in both.
export const cursorShownFrame = 0;
export const cursorHiddenFrame = 8;

// time is 'HH:MM:SS.CC'; keys are typed text, '\r' for Enter.
export async function referencePicture({
  width,
  height,
  frame = cursorShownFrame,
  time,
  keys = '',
}) {
  const { stdout } = await run(
    screenPictureProgram,
    [String(width), String(height), String(frame), time, keys],
    { encoding: 'buffer', maxBuffer: width * height * 4 + 1024 },
  );
  if (stdout.length !== width * height * 4) {
    throw new Error(`the helper drew ${stdout.length} bytes for ${width}x${height} pixels`);
  }
  return { width, height, data: stdout };
}
