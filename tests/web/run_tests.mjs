// The page's end-to-end tests, one file after the other, so that no two browsers compete for
// the processor while one of them renders sound in real time.
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { run } from 'node:test';
import { spec } from 'node:test/reporters';

const e2e = path.join(path.dirname(fileURLToPath(import.meta.url)), 'e2e');
const files = readdirSync(e2e)
  .filter((name) => name.endsWith('.test.mjs'))
  .sort()
  .map((name) => path.join(e2e, name));

run({ files, concurrency: 1 })
  .on('test:fail', () => {
    process.exitCode = 1;
  })
  .compose(new spec())
  .pipe(process.stdout);
