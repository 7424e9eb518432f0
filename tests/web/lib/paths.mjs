// Where the tests find what the build made: the page and the native picture helper. Each can
// be pointed elsewhere through the environment.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export const pagePath = process.env.NUMTRN_PAGE ?? path.join(checkout, 'build/web/numtrn.html');

export const screenPictureProgram =
  process.env.NUMTRN_WEB_SCREEN_PICTURE ??
  path.join(checkout, 'build/default/tests/web/native/numtrn_web_screen_picture');
