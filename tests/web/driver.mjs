// Opens the built page in Debian's headless Chromium and reads its screen.
import { readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const browserPath = process.env.SANSU_BROWSER || '/usr/bin/chromium-headless-shell';
export const pagePath = path.resolve(process.env.SANSU_PAGE || 'build-web/sansu.html');
export const pageUrl = pathToFileURL(pagePath).href;
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export const menuRows = [
  '１）素　　　数', '２）最小公倍数', '３）最大公約数', '４）約　　　分',
  '５）通　　　分', '６）た　し　算', '７）ひ　き　算', '＞',
];

export function launch() {
  return chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });
}

// A fresh page on the built file. Every request it makes and every error
// it reports is kept, for the checks that it made none but itself.
export async function openPage(browser, options = {}, url = pageUrl) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 }, ...options });
  const page = await context.newPage();
  page.requests = [];
  page.errors = [];
  page.on('request', (request) => page.requests.push(request.url()));
  // Whatever else it might ask for never leaves the machine.
  await context.route((asked) => asked.href !== url, (route) => route.abort());
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') page.errors.push(message.text());
  });
  await page.goto(url);
  await settled(page);
  return page;
}

// Waits until the program waits for a key and has drawn its screen.
export async function settled(page) {
  await page.waitForFunction(() => document.getElementById('screen').dataset.idle === 'true');
}

// The screen's 25 rows as text, the way docs/screens holds them: trailing
// blanks dropped, and the blank rows under the last one too.
export async function screenText(page) {
  const rows = await page.$$eval('#rows .row', (all) => all.map((row) => row.textContent));
  return trimScreen(rows.join('\n'));
}

export function trimScreen(text) {
  return text.split('\n').map((row) => row.replace(/ +$/, '')).join('\n').replace(/\n+$/, '');
}

// The screen text once it has settled into `expected`, or the last one seen.
export async function screenBecomes(page, expected) {
  let text = '';
  for (let i = 0; i < 200; ++i) {  // about ten seconds
    await settled(page);
    text = await screenText(page);
    if (text === expected) break;
    await page.waitForTimeout(50);
  }
  return text;
}

export function readScreen(name) {
  return trimScreen(readFileSync(path.join(root, 'docs/screens', name + '.txt'), 'utf8'));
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
