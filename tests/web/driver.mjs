// Opens the built page in Debian's headless Chromium and reads its screen.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { exercise, trimScreen } from './exercises.mjs';

export { trimScreen };

export const browserPath = process.env.SANSU_BROWSER || '/usr/bin/chromium-headless-shell';
export const pagePath = path.resolve(process.env.SANSU_PAGE || 'build-web/sansu.html');
export const pageUrl = pathToFileURL(pagePath).href;

export function launch(env = undefined) {
  return chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'],
                           ...(env ? { env: { ...process.env, ...env } } : {}) });
}

// Each test's own deadline, far under CTest's: a page that stops answering
// fails its test with what it showed, and the others still run.
export const deadline = { timeout: 60_000 };
// How long one screen may take to come: a wait for it fails after this.
const screenTime = 10_000;

// The windows of the devices pupils have, each with the text height the
// screen must keep there (the height of a cell, in CSS pixels) and where the
// key pad of a touch screen goes.
export const windows = [
  { name: 'phone portrait', width: 390, height: 844, scale: 3, mobile: true, text: 9, pad: 'under' },
  { name: 'small phone portrait', width: 360, height: 780, scale: 3, mobile: true, text: 8.5, pad: 'under' },
  { name: 'phone landscape', width: 844, height: 390, scale: 3, mobile: true, text: 12, pad: 'beside' },
  { name: 'iPad portrait', width: 820, height: 1180, scale: 2, mobile: true, text: 19, pad: 'under' },
  { name: 'iPad landscape', width: 1180, height: 820, scale: 2, mobile: true, text: 22, pad: 'beside' },
  // A touch screen on a laptop: the pad comes with the first touch.
  { name: 'touch Chromebook', width: 1366, height: 768, scale: 1, touch: true, text: 26, pad: 'beside' },
  { name: 'desktop', width: 1920, height: 1080, scale: 1, text: 38 },
];

// A browser context's options for one of the windows. A laptop's touch
// screen is not the main pointer there: it gets touches (see tap) without
// the browser taking the whole device for a touch device.
export function device(window) {
  return {
    viewport: { width: window.width, height: window.height },
    deviceScaleFactor: window.scale,
    isMobile: Boolean(window.mobile),
    hasTouch: Boolean(window.mobile),
  };
}

// A finger's tap at a point of the page, or in the middle of an element.
export async function tap(page, where) {
  let x = where.x;
  let y = where.y;
  if (x === undefined) {
    const box = await where.boundingBox();
    x = box.x + box.width / 2;
    y = box.y + box.height / 2;
  }
  page.touchSession ||= await page.context().newCDPSession(page);
  await page.touchSession.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  await page.touchSession.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await page.touchSession.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A fresh page on the built file. Every request it makes and every error
// it reports is kept, for the checks that it made none but itself.
export async function openPage(browser, options = {}, url = pageUrl) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 }, ...options });
  context.setDefaultTimeout(screenTime);
  const page = await context.newPage();
  page.requests = [];
  page.errors = [];
  page.on('request', (request) => page.requests.push(request.url()));
  // Whatever else it might ask for never leaves the machine.
  const file = url.split('#')[0];
  await context.route((asked) => asked.href !== file, (route) => route.abort());
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') page.errors.push(message.text());
  });
  await page.goto(url);
  await settled(page);
  return page;
}

// Nothing but the file itself was loaded, and nothing went wrong.
export async function closePage(page, url = pageUrl) {
  assert.deepEqual([...new Set(page.requests)], [url.split('#')[0]], 'the page requested nothing but itself');
  assert.deepEqual(page.errors, [], 'no errors or warnings');
  await page.context().close();
}

// Exercise 3 worked from the menu by keys, "12 18": the keys reach the
// program, which answers as on the terminal.
export async function keysWorkExercise3(page) {
  await page.keyboard.press('3');
  await page.keyboard.type('12 18');
  await page.keyboard.press('Enter');
  const done = exercise('3').screen;
  assert.equal(await screenBecomes(page, done), done);
}

export async function pressAll(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// Waits until the program waits for a key and has drawn its screen; fails
// with the screen it shows when that takes longer than a screen may.
export async function settled(page) {
  try {
    await page.waitForFunction(() => document.getElementById('screen').dataset.idle === 'true');
  } catch (error) {
    const shown = await screenText(page).catch(() => '(unreadable)');
    throw new Error(`the page did not come to wait for a key within ${screenTime / 1000} s ` +
                    `(${error.message.split('\n')[0]}); it shows:\n${shown}`);
  }
}

// The screen's 25 rows as text, the way tests/exercises holds them.
export async function screenText(page) {
  const rows = await page.$$eval('#rows .row', (all) => all.map((row) => row.textContent));
  return trimScreen(rows.join('\n'));
}

// The key the practice menu shows beside a choice's words (" ８）きろく"),
// as a pupil presses it: its full-width digit or letter in ASCII.
export async function menuKey(page, words) {
  for (const row of (await screenText(page)).split('\n')) {
    const at = row.indexOf('）');
    const after = row.slice(at + 1);
    if (at === 2 && row[0] === ' ' && (after === words || after.startsWith(words + ' '))) {
      return row[1].normalize('NFKC').toLowerCase();
    }
  }
  throw new Error(`no row of the practice menu for ${words}:\n${await screenText(page)}`);
}

// The screen text once it has settled into `expected`, or the last one seen
// when it has not within the time a screen may take.
export async function screenBecomes(page, expected) {
  const end = Date.now() + screenTime;
  for (;;) {
    await settled(page);
    const text = await screenText(page);
    if (text === expected || Date.now() > end) return text;
    await page.waitForTimeout(50);
  }
}

// Columns a row's text takes on the console: two for a full-width character.
export function columnsOf(text) {
  let n = 0;
  for (const character of text) {
    const c = character.codePointAt(0);
    n += c > 0xff && c !== 0x2500 && !(c >= 0xff61 && c <= 0xff9f) ? 2 : 1;
  }
  return n;
}

// From a capture of a worked exercise: the screen that asked for the entry
// (everything above the entry's row, and that row without the entry) and
// where its cursor stood.
export function entryScreen(done, typed) {
  const rows = done.split('\n');
  const at = rows.findIndex((row) => row.endsWith(typed));
  const ask = rows[at].slice(0, rows[at].length - typed.length);
  return {
    screen: trimScreen(rows.slice(0, at).concat([ask]).join('\n')),
    row: at + 1,
    column: columnsOf(ask) + 1,
  };
}

// The cursor's row and column, from where the page draws it.
export async function cursorAt(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const cursor = document.getElementById('cursor').getBoundingClientRect();
    const cellWidth = screen.width / 80;
    const cellHeight = screen.height / 25;
    return {
      row: Math.round((cursor.bottom - screen.top) / cellHeight),
      column: Math.round((cursor.left - screen.left) / cellWidth) + 1,
    };
  });
}

// What the page draws while it is left alone for `ms` milliseconds, counted
// in a trace of the browser: the frames its renderer makes on its main
// thread and the style recalculations among them. The page's renderer is
// told by a time stamp the page writes into the trace.
export async function drawnAtRest(page, ms = 2000) {
  const browser = page.context().browser();
  await browser.startTracing(page, {
    categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline.frame'],
  });
  await page.evaluate(() => console.timeStamp('sansu-at-rest'));
  await page.waitForTimeout(ms);
  const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  const stamp = events.find((e) => e.name === 'TimeStamp' && e.args?.data?.message === 'sansu-at-rest');
  assert.ok(stamp, 'the page\'s time stamp is in the trace');
  const count = (name) => events.filter((e) => e.name === name && e.pid === stamp.pid).length;
  return { frames: count('BeginMainThreadFrame'), styles: count('UpdateLayoutTree') };
}

// Opens a document the program wrote (a worksheet, a report) from its file;
// anything else it asks for is refused and listed in page.requests, with
// the document's own address in page.url0.
export async function openDocument(browser, file) {
  const url = pathToFileURL(file).href;
  const context = await browser.newContext();
  const page = await context.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await context.route((asked) => asked.href !== url, (route) => route.abort());
  await page.goto(url);
  page.requests = requests;
  page.url0 = url;
  return page;
}
