// The web page beside a floor page, in Debian's headless Chromium, run by hand:
//
//   node bench/web_bench.mjs [--before OLD.html] [--readme README.md] [PAGE.html]
//
// PAGE defaults to build-web/sansu.html (hosts/web/build.sh); OLD is the page
// of an earlier commit (bench/web_page_at.sh COMMIT DIR builds one), measured
// in the same run as "before". --readme rewrites the web rows of that
// README's performance section from the figures. Needs tests/web's node
// packages (npm ci in tests/web).
//
// The floor (bench/floor/web_floor.html) shows the same screens as the page,
// recorded from it first, in the page's font at the page's size: each row
// one text node, a key setting the rows that differ, each as one string, and
// moving a cursor that blinks as the page's does. Figures:
//   - at rest: the frames drawn and the style recalculations in 2 s with
//     nothing typed, counted in a trace, and the same under reduced motion;
//   - a key: from its event to the next frame after its answer is drawn, for
//     each kind of screen, with the same keys typed before it at a typing
//     pace, and the main thread's work in that time (script, style, layout,
//     paint), from a trace of the key;
//   - open: from the start of the navigation (from disk) to the first frame
//     after the first screen is drawn.
// The pages are measured in turn within each round, the order turned each
// round, and the ones not measured are frozen meanwhile. The whole run is
// pinned to two processors (BENCH_CPUS, default the last two this process
// may use). ROUNDS (default 15) and LOADS (default 15) set the repetitions;
// PARTS (rest,keys,open) chooses the parts run, SESSIONS (0 to 4) the
// sessions of keys.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  if (at < 0) return null;
  const [, value] = args.splice(at, 2);
  if (value === undefined) throw new Error(`${name} needs a value`);
  return path.resolve(value);
};
const beforePath = option('--before');
// The commit of the page before, where bench/web_page_at.sh left it beside the page.
const readCommit = (page) => {
  try {
    return '`' + readFileSync(path.join(path.dirname(page), 'commit'), 'utf8').trim().replace(/`/g, "'") + '`';
  } catch {
    return path.basename(page);
  }
};
const readmePath = option('--readme');
const afterPath = path.resolve(args[0] || 'build-web/sansu.html');

// Pinned: the run starts itself again under taskset.
if (!process.env.SANSU_WEB_BENCH_PINNED) {
  const affinity = spawnSync('taskset', ['-cp', String(process.pid)], { encoding: 'utf8' });
  const allowed = [];
  for (const part of (affinity.stdout.split(':')[1] || '').trim().split(',')) {
    const [from, to = from] = part.split('-').map(Number);
    for (let c = from; c <= to; ++c) allowed.push(c);
  }
  const cpus = process.env.BENCH_CPUS || allowed.slice(-2).join(',');
  if (affinity.status !== 0 || cpus === '') throw new Error('taskset (util-linux) is needed to pin the run');
  const run = spawnSync('taskset', ['-c', cpus, process.execPath, ...process.argv.slice(1)], {
    stdio: 'inherit', env: { ...process.env, SANSU_WEB_BENCH_PINNED: cpus },
  });
  process.exit(run.status ?? 1);
}

process.env.SANSU_PAGE = afterPath;
const { cursorAt, drawnAtRest, launch, openPage, settled } = await import('../tests/web/driver.mjs');

const rounds = Number(process.env.ROUNDS || 15);
const loads = Number(process.env.LOADS || 15);
const pace = 150;  // ms from one key's answer to the next key
const parts = new Set((process.env.PARTS || 'rest,keys,open').split(','));

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const ms = (value) => value.toFixed(1);
const times = (value) => value.toFixed(2) + '×';

// The keys typed, from the menu back to the menu, each session at a typing
// pace; every key is timed, and the figures are those of the keys named
// here, each a kind of screen.
const digits = (text) => [...text].map((c) => (c === ' ' ? 'Space' : c));
const sessions = [
  ['6', ...digits('1 2 1 2 3 2'), 'Enter', 'Escape'],
  ['5', ...digits('2 1 3 1'), 'Enter', 'Escape'],
  ['1', ...digits('3000'), 'Enter', 'Escape', 'Escape'],
  ['1', ...digits('30000'), 'Enter', 'Space', 'Space', 'Escape', 'Escape'],
  ['1', ...digits('2147483647'), 'Enter', 'Space', 'Escape', 'Escape'],
];
const cases = [
  { what: 'a menu key: the entry screen of exercise 6', session: 0, key: 0 },
  { what: 'a digit typed into the entry', session: 0, key: 7 },
  { what: 'Enter: exercise 6 worked, four bands', session: 0, key: 12, split: true },
  { what: 'Escape: the menu again after exercise 6', session: 0, key: 13 },
  { what: 'Enter: exercise 5 worked', session: 1, key: 8 },
  { what: 'Enter: the first screen of primes up to 3000', session: 2, key: 5 },
  { what: 'a key at the pause: the next screen of primes up to 30000', session: 3, key: 8 },
  { what: 'a key at the pause: the next screen of primes up to 2147483647', session: 4, key: 12 },
];

const browser = await launch();
const cdp = new Map();

async function freeze(page, frozen) {
  if (!cdp.has(page)) cdp.set(page, await page.context().newCDPSession(page));
  await cdp.get(page).send('Page.setWebLifecycleState', { state: frozen ? 'frozen' : 'active' });
}

// ---- The screens, recorded from the page ----

async function screenNow(page) {
  const text = await page.$$eval('#rows .row', (all) => all.map((row) => row.textContent));
  return { text, ...(await cursorAt(page)) };
}

const recorder = await openPage(browser);
const font = await recorder.evaluate(() => {
  const style = getComputedStyle(document.getElementById('screen'));
  return { font: style.fontFamily, size: parseFloat(style.fontSize), line: parseFloat(style.lineHeight),
           cell: parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--cw')) };
});
const menu = await screenNow(recorder);
const scripts = [];
for (const keys of sessions) {
  const screens = [];
  for (const key of keys) {
    await recorder.keyboard.press(key);
    await settled(recorder);
    screens.push(await screenNow(recorder));
  }
  if (screens.at(-1).text.join('\n') !== menu.text.join('\n')) throw new Error(`${keys.join(' ')}: not back at the menu`);
  scripts.push(screens);
}
await recorder.context().close();

const scratch = mkdtempSync(path.join(tmpdir(), 'sansu-web-bench-'));
const floorPath = path.join(scratch, 'web_floor.html');
writeFileSync(floorPath, readFileSync(path.join(here, 'floor/web_floor.html'), 'utf8')
  .replace('/* FLOOR */ null', () => JSON.stringify({ ...font, first: menu }).replace(/</g, '\\u003c')));

const pages = [
  ...(beforePath ? [{ name: 'before', url: pathToFileURL(beforePath).href }] : []),
  { name: 'after', url: pathToFileURL(afterPath).href },
  { name: 'floor', url: pathToFileURL(floorPath).href, floor: true },
];
const turned = (round) => pages.map((_, i) => pages[(i + round) % pages.length]);

// ---- At rest ----

const rest = {};
for (const p of parts.has('rest') ? pages : []) {
  const page = await openPage(browser, {}, p.url);
  await page.waitForTimeout(500);
  const moving = await drawnAtRest(page, 2000);
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await page.waitForTimeout(500);
  rest[p.name] = { moving, still: await drawnAtRest(page, 2000) };
  await page.context().close();
}

// ---- A key ----

// Watches for the answer to the next key: the key's event time, and the
// time once the frame after its answer is made (a task queued in the next
// animation frame's callbacks runs once that frame is made).
async function watch(page) {
  await page.evaluate(() => {
    const screen = document.getElementById('screen');
    window.benchKey = null;
    window.benchAnswer = new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        if (screen.dataset.idle !== 'true' || window.benchKey === null) return;
        observer.disconnect();
        requestAnimationFrame(() => setTimeout(() => {
          console.timeStamp('sansu-frame');
          resolve(performance.now() - window.benchKey);
        }, 0));
      });
      observer.observe(screen, { attributes: true, attributeFilter: ['data-idle'] });
    });
    document.addEventListener('keydown', (event) => { window.benchKey = event.timeStamp; },
                              { capture: true, once: true });
  });
}

// The work of one key on the page's main thread, from its event to the end
// of the frame after its answer, from a trace: each event's own time
// (without the events inside it) counted to its kind of work. The rest of
// that time the page waits for the display's next frame.
const kinds = {
  script: ['EventDispatch', 'FunctionCall', 'TimerFire', 'FireAnimationFrame', 'RunMicrotasks',
           'v8.callFunction', 'EvaluateScript', 'MajorGC', 'MinorGC'],
  style: ['UpdateLayoutTree'],
  layout: ['Layout'],
  paint: ['PrePaint', 'Paint', 'Layerize'],
};
const kindOf = new Map(Object.entries(kinds).flatMap(([kind, names]) => names.map((n) => [n, kind])));

function work(events) {
  const stamp = events.find((e) => e.name === 'TimeStamp' && e.args?.data?.message === 'sansu-frame');
  const key = events.find((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown' &&
                                 e.pid === stamp.pid);
  const main = events.filter((e) => e.ph === 'X' && e.pid === stamp.pid && e.tid === stamp.tid &&
                                    e.ts >= key.ts && e.ts + e.dur <= stamp.ts)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const spent = { script: 0, style: 0, layout: 0, paint: 0 };
  const stack = [];
  for (const e of main) {
    while (stack.length && stack.at(-1).end <= e.ts) stack.pop();
    const parent = stack.at(-1);
    const kind = kindOf.get(e.name) ?? parent?.kind ?? null;
    if (parent?.kind) spent[parent.kind] -= e.dur / 1000;
    if (kind !== null) spent[kind] += e.dur / 1000;
    stack.push({ end: e.ts + e.dur, kind });
  }
  spent.total = spent.script + spent.style + spent.layout + spent.paint;
  return spent;
}

// One session on one page, at a typing pace; the keys named in `timed` are
// timed and traced.
async function runSession(p, session, timed) {
  const { page } = p;
  if (p.floor) await page.evaluate((screens) => window.floorScript(screens), scripts[session]);
  const results = new Map();
  for (const [i, key] of sessions[session].entries()) {
    if (timed.has(i)) {
      await watch(page);
      await browser.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
      await page.keyboard.press(key);
      const frame = await page.evaluate(() => window.benchAnswer);
      results.set(i, { frame, ...work(JSON.parse((await browser.stopTracing()).toString()).traceEvents) });
    } else {
      await page.keyboard.press(key);
    }
    await settled(page);
    await page.waitForTimeout(pace);
  }
  return results;
}

const measured = new Map();  // case → page → [{ frame, script, style, layout, paint, total }]
for (const c of cases) measured.set(c, Object.fromEntries(pages.map((p) => [p.name, []])));
for (const p of pages) {
  p.page = await openPage(browser, {}, p.url);
  await freeze(p.page, true);
}
// The first round warms the pages up, and is not counted.
for (let round = 0; parts.has('keys') && round <= rounds; ++round) {
  for (const [session] of sessions.entries()) {
    if (process.env.SESSIONS && !process.env.SESSIONS.split(',').includes(String(session))) continue;
    const here = cases.filter((c) => c.session === session);
    for (const p of turned(round)) {
      await freeze(p.page, false);
      await p.page.waitForTimeout(pace);
      const results = await runSession(p, session, new Set(here.map((c) => c.key)));
      if (round > 0) for (const c of here) measured.get(c)[p.name].push(results.get(c.key));
      await freeze(p.page, true);
    }
  }
}
for (const p of pages) await p.page.context().close();

// ---- Open ----

// The first frame after the first screen is drawn: the page marks
// 'sansu-interactive' once its first screen takes keys, and the time of the
// frame after it is written to the console, so that nothing is asked of the
// page while it opens.
const firstFrame = () => {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    const entry = mark(name, ...rest);
    if (name === 'sansu-interactive') {
      requestAnimationFrame(() => setTimeout(() => console.log(`sansu-first-frame ${performance.now()}`), 0));
    }
    return entry;
  };
};
const opened = Object.fromEntries(pages.map((p) => [p.name, []]));
for (let load = 0; parts.has('open') && load < loads; ++load) {
  for (const p of turned(load)) {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
    await context.addInitScript(firstFrame);
    const page = await context.newPage();
    const shown = page.waitForEvent('console', (message) => message.text().startsWith('sansu-first-frame '));
    await page.goto(p.url);
    const frame = Number((await shown).text().split(' ')[1]);
    opened[p.name].push({ frame, ...await page.evaluate(() => ({
      parsed: performance.getEntriesByType('navigation')[0].domInteractive,
      interactive: performance.getEntriesByName('sansu-interactive')[0].startTime,
    })) });
    await context.close();
  }
}
await browser.close();
rmSync(scratch, { recursive: true, force: true });

// ---- The figures ----

const sides = pages.filter((p) => !p.floor).map((p) => p.name);
const sizeOf = (name) => statSync(name === 'before' ? beforePath : afterPath).size;
console.log(`pages: ${sides.map((s) => `${s} ${sizeOf(s)} bytes`).join(', ')}; ` +
            `cpus ${process.env.SANSU_WEB_BENCH_PINNED}; ${rounds} rounds, ${loads} loads; medians`);
const of = (list, field) => median(list.map((m) => m[field]));
const rows = [];  // for the README: what, the floor's figure, then each side's

if (parts.has('rest')) {
  console.log('\nat rest, 2 s: frames (style recalculations); under reduced motion');
  const count = ({ frames, styles }) => `${frames} (${styles})`;
  for (const p of pages) {
    const { moving, still } = rest[p.name];
    console.log(`  ${p.name.padEnd(6)} ${count(moving).padStart(10)}; ${count(still)}`);
  }
  rows.push(['frames drawn in 2 s at rest (style recalculations among them)', count(rest.floor.moving),
             ...sides.map((s) => count(rest[s].moving))]);
  rows.push(['the same under reduced motion', count(rest.floor.still), ...sides.map((s) => count(rest[s].still))]);
}

if (parts.has('keys')) {
  console.log('\na key: ms to the next frame, and the main thread\'s work in it (script/style/layout/paint); ' +
              'each against the floor');
  for (const c of cases) {
    const m = measured.get(c);
    if (m.floor.length === 0) continue;
    console.log(`  ${c.what}`);
    const against = (side, field) => of(m[side], field) / of(m.floor, field);
    for (const p of pages) {
      const ratio = (field) => (p.floor ? '      ' : ' ' + times(against(p.name, field)).padStart(5));
      console.log(`    ${p.name.padEnd(6)} frame ${ms(of(m[p.name], 'frame')).padStart(5)}${ratio('frame')}` +
                  `   work ${ms(of(m[p.name], 'total')).padStart(5)}${ratio('total')}` +
                  `  (${['script', 'style', 'layout', 'paint'].map((k) => ms(of(m[p.name], k))).join('/')})`);
    }
    rows.push([c.what,
               `${ms(of(m.floor, 'frame'))} ms (${ms(of(m.floor, 'total'))} ms)`,
               ...sides.map((s) => `${times(against(s, 'frame'))} (${times(against(s, 'total'))})`)]);
    if (c.split) {
      const split = (side) => ['script', 'style', 'layout', 'paint'].map((k) => ms(of(m[side], k))).join(' / ');
      rows.push(['&emsp;the work of that key: script / style / layout / paint, ms', split('floor'),
                 ...sides.map(split)]);
    }
  }
}

if (parts.has('open')) {
  console.log('\nopen: ms to the document parsed and its scripts run, to the first screen taking keys, ' +
              'and to the first frame after it; the last against the floor');
  const floorOpen = median(opened.floor.map((o) => o.frame));
  for (const p of pages) {
    const o = opened[p.name];
    const frame = median(o.map((x) => x.frame));
    console.log(`  ${p.name.padEnd(6)} ${ms(median(o.map((x) => x.parsed))).padStart(6)} ` +
                `${ms(median(o.map((x) => x.interactive))).padStart(6)} ${ms(frame).padStart(6)}` +
                `${p.floor ? '' : ' ' + times(frame / floorOpen)}`);
  }
  rows.push(['open, from disk, to the first frame of the first screen', `${ms(floorOpen)} ms`,
             ...sides.map((s) => { const t = median(opened[s].map((x) => x.frame)); return `${times(t / floorOpen)} (${Math.round(t)} ms)`; })]);
}

if (readmePath) {
  const before = beforePath ? readCommit(beforePath) : null;
  const table = [
    `| What | Floor | ${sides.map((s) => (s === 'before' ? 'Before' : 'Now')).join(' | ')} |`,
    `|---|---|${sides.map(() => '---|').join('')}`,
    ...rows.map((row) => `| ${row.join(' | ')} |`),
  ];
  const section = [
    '<!-- web-bench -->',
    '<!-- Written by bench/web_bench.mjs --readme README.md; edits here are overwritten. -->',
    '',
    `Measured by \`node bench/web_bench.mjs${beforePath ? ' --before OLD' : ''} --readme README.md PAGE\` ` +
    `in Debian's headless Chromium, pinned to two processors, the pages measured in turn: medians of ${rounds} ` +
    `rounds of keys and ${loads} openings${before ? `; "Before" is the page of commit ${before}` : ''}. ` +
    'The floor, `bench/floor/web_floor.html`, shows the same screens, recorded from the page first, in the ' +
    'page\'s font at its size: each row one text node, a key setting the text of the rows that differ, each as ' +
    'one string, and moving a cursor that blinks by a timer as the page\'s does, still under reduced motion; it ' +
    'opens on the menu\'s screen. Each key is typed after the same keys as before it, 150 ms apart. A key\'s ' +
    'figures are the time from its event to the next frame after its answer, which waits for the display\'s ' +
    'next frame (at most 17 ms), and in brackets the main thread\'s work in that time, from a trace: in ' +
    'milliseconds for the floor, against the floor for the pages.',
    '',
    ...table,
    '<!-- /web-bench -->',
  ].join('\n');
  const readme = readFileSync(readmePath, 'utf8');
  const marked = /<!-- web-bench -->[\s\S]*?<!-- \/web-bench -->/;
  if (!marked.test(readme)) throw new Error(`${readmePath} has no <!-- web-bench --> section`);
  writeFileSync(readmePath, readme.replace(marked, () => section));
  console.log(`\nwrote the web rows of ${readmePath}`);
}
