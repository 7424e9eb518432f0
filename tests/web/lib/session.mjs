// One drill in its own browser: the page opened in a fresh Chromium, what it reports as
// problems and every address it asks for collected, closed again with the browser.
import { launchBrowser } from './chromium.mjs';
import { collectProblems, pageUrl } from './page.mjs';

// The time of day the drill reads in the tests that compare with the native drill, as the
// helper takes it and as the page's clock shows it on some day in UTC.
export const lessonTime = '10:00:00.00';
const [lessonClock, lessonHundredths] = lessonTime.split('.');
const lessonDate = new Date(`2025-09-01T${lessonClock}.${lessonHundredths}0Z`);

// server: a static server to open the page from (else the file); query: appended to the URL;
// fixedClock: the page's clock stands at lessonTime (timers keep running); the rest goes to
// the browser's context (viewport, deviceScaleFactor, hasTouch, isMobile, autoplay).
export async function openDrill({
  server = null,
  query = '',
  fixedClock = false,
  ...options
} = {}) {
  const browser = await launchBrowser({ timezoneId: 'UTC', ...options });
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  const problems = collectProblems(page);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  if (fixedClock) await browser.context.clock.setFixedTime(lessonDate);
  await page.goto(pageUrl({ server, query }));
  return { page, problems, requests, close: () => browser.close() };
}
