// Figures of the web edition in Debian's headless Chromium, run by hand:
//   1. the size of the page;
//   2. the time from opening the page (from disk) until its first screen
//      takes keys, median and worst of several loads;
//   3. the time from a key's event to its answer drawn into the page, to
//      that drawing laid out, and to the next frame after it, for keys that
//      draw little and much: a menu key, an exercise worked, screens of the
//      prime listing; and the same for the floor (bench/floor/web_floor.html),
//      a page of the screen's 25 rows as text, whose key sets the rows an
//      answer changes, one row or all 25, in the same browser.
//
//   hosts/web/build.sh && node bench/web_bench.mjs [build-web/sansu.html]
// (with tests/web/node_modules installed: npm ci in tests/web)
import { statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

process.env.SANSU_PAGE ||= path.resolve(process.argv[2] || 'build-web/sansu.html');
const { launch, openPage, pagePath, settled } = await import('../tests/web/driver.mjs');

const loads = Number(process.env.LOADS || 10);
const rounds = Number(process.env.ROUNDS || 20);

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return `median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, worst ${sorted.at(-1).toFixed(1)} ms`;
}

// Watches for the page's next answer: the key's event time, the moment the
// program waits again (its screen drawn), and the layout after it.
async function watch(page) {
  await page.evaluate(() => {
    const screen = document.getElementById('screen');
    window.benchKey = null;
    window.benchAnswer = new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        if (screen.dataset.idle !== 'true' || window.benchKey === null) return;
        observer.disconnect();
        const drawn = performance.now();
        void screen.getBoundingClientRect();  // forces the layout
        const laidOut = performance.now();
        // The frame that shows the answer is made after the next animation
        // frame's callbacks; a task queued there runs once it is made.
        requestAnimationFrame(() => setTimeout(() => {
          resolve({ drawn: drawn - window.benchKey, laidOut: laidOut - window.benchKey,
                    frame: performance.now() - window.benchKey });
        }, 0));
      });
      observer.observe(screen, { attributes: true, attributeFilter: ['data-idle'] });
    });
    document.addEventListener('keydown', (event) => { window.benchKey = event.timeStamp; },
                              { capture: true, once: true });
  });
}

async function timeKey(page, key) {
  await watch(page);
  await page.keyboard.press(key);
  const result = await page.evaluate(() => window.benchAnswer);
  await settled(page);
  return result;
}

const browser = await launch();
console.log(`page: ${pagePath}, ${statSync(pagePath).size} bytes`);

const interactive = [];
for (let i = 0; i < loads; ++i) {
  const page = await openPage(browser);
  interactive.push(await page.evaluate(() => performance.getEntriesByName('sansu-interactive')[0].startTime));
  await page.context().close();
}
console.log(`open to first screen taking keys (${loads} loads): ${summary(interactive)}`);

const cases = [
  ['menu key: the entry screen of exercise 6', ['6'], '6', [...'1 2 1 2 3 2', 'Enter', 'Escape']],
  ['Enter: exercise 6 worked, four bands', ['6', ...'1 2 1 2 3 2'], 'Enter', ['Escape']],
  ['Escape: back to the menu after exercise 6', ['6', ...'1 2 1 2 3 2', 'Enter'], 'Escape', []],
  ['Enter: the first screen of primes up to 3000', ['1', ...'3000'], 'Enter', ['Escape', 'Escape']],
  ['a key at the pause: the last screen of primes up to 3000', ['1', ...'3000', 'Enter'], 'Space',
   ['Escape']],
  ['a key at the pause: the next screen of primes up to 30000', ['1', ...'30000', 'Enter', 'Space'],
   'Space', ['Escape', 'Escape']],
  ['Enter: the first screen of primes up to 2147483647', ['1', ...'2147483647'], 'Enter',
   ['Escape', 'Escape']],
  ['a key at the pause: the next screen of primes up to 2147483647',
   ['1', ...'2147483647', 'Enter', 'Space'], 'Space', ['Escape', 'Escape']],
];
const page = await openPage(browser);
// Each key of a list is pressed, a single space as the space bar.
async function measure(page, what, before, key, afterwards) {
  const drawn = [];
  const laidOut = [];
  const frame = [];
  for (let i = 0; i < rounds; ++i) {
    for (const k of before) await page.keyboard.press(k === ' ' ? 'Space' : k);
    await settled(page);
    const result = await timeKey(page, key);
    drawn.push(result.drawn);
    laidOut.push(result.laidOut);
    frame.push(result.frame);
    for (const k of afterwards) await page.keyboard.press(k === ' ' ? 'Space' : k);
    await settled(page);
  }
  console.log(`${what}: drawn ${summary(drawn)}; laid out ${summary(laidOut)}; next frame ${summary(frame)}`);
}
for (const [what, before, key, afterwards] of cases) await measure(page, what, before, key, afterwards);
await page.context().close();

const floorUrl = pathToFileURL(path.join(path.dirname(fileURLToPath(import.meta.url)),
                                         'floor/web_floor.html')).href;
const floor = await openPage(browser, {}, floorUrl);
await measure(floor, 'floor: a key sets one row', [], '1', []);
await measure(floor, 'floor: a key sets all 25 rows', [], '9', []);
await floor.context().close();
await browser.close();
