// The web edition in a real browser, the way a pupil uses it: keys typed on
// a keyboard or through an input method, or the key pad tapped on a touch
// screen; what the page shows is read back from its grid of cells.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';

import {
  closePage, cursorAt, deadline, device, entryScreen, launch, openPage, pagePath, pageUrl,
  pressAll, screenBecomes, screenText, settled, windows,
} from './driver.mjs';
import { exercise, exercises, menuRows } from './exercises.mjs';

const menu = menuRows.join('\n');
let browser;

before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });


function finalPrompt(done) {
  const rows = done.split('\n');
  let row = rows.length;
  while (!rows[row - 1].startsWith('＞')) --row;
  return { row, column: 3 };
}

describe('every exercise of the list, each against its screen on the terminal', () => {
  for (const { key, name, typed, screen: done } of exercises) {
    test(`exercise ${key}, "${typed}": tests/exercises/${name}.txt`, deadline, async () => {
      const page = await openPage(browser);
      assert.equal(await screenText(page), menu);
      assert.deepEqual(await cursorAt(page), { row: menuRows.length, column: 3 });
      const entry = entryScreen(done, typed);
      await page.keyboard.press(key);
      assert.equal(await screenBecomes(page, entry.screen), entry.screen);
      assert.deepEqual(await cursorAt(page), { row: entry.row, column: entry.column });
      await page.keyboard.type(typed);
      await page.keyboard.press('Enter');
      assert.equal(await screenBecomes(page, done), done);
      assert.deepEqual(await cursorAt(page), finalPrompt(done));
      await page.keyboard.press('Escape');
      assert.equal(await screenBecomes(page, menu), menu);
      await closePage(page);
    });
  }
});

test('served by a plain web server, the page works and asks it for nothing more', deadline, async () => {
  const asked = [];
  const server = createServer((request, response) => {
    asked.push(request.url);
    if (request.url !== '/sansu.html') {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end(readFileSync(pagePath));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/sansu.html`;
  try {
    const page = await openPage(browser, {}, url);
    assert.equal(await screenText(page), menu);
    const done = exercise('3').screen;
    await page.keyboard.press('3');
    await page.keyboard.type('12 18');
    await page.keyboard.press('Enter');
    assert.equal(await screenBecomes(page, done), done);
    await closePage(page, url);
    assert.deepEqual(asked, ['/sansu.html']);
  } finally {
    server.close();
  }
});

test('a bad entry asks again on a clean line; a repeat asks again on a fresh screen', deadline, async () => {
  const page = await openPage(browser);
  const done = exercise('2').screen;
  const entry = entryScreen(done, '4 6');
  await page.keyboard.press('2');
  await page.keyboard.type('x 6');
  await page.keyboard.press('Enter');
  assert.equal(await screenBecomes(page, entry.screen), entry.screen);
  assert.deepEqual(await cursorAt(page), { row: entry.row, column: entry.column });
  await page.keyboard.type('4 6');
  await page.keyboard.press('Enter');
  assert.equal(await screenBecomes(page, done), done);
  await page.keyboard.press('Space');
  assert.equal(await screenBecomes(page, entry.screen), entry.screen);
  await page.keyboard.type('4 6');
  await page.keyboard.press('Enter');
  assert.equal(await screenBecomes(page, done), done);
  await closePage(page);
});

test('the prime listing pauses at each full screen, goes on at a key, stops at Escape', deadline, async () => {
  const limit = 3000;
  const primes = [];
  for (let n = 2; n <= limit; ++n) if (primes.every((p) => n % p !== 0)) primes.push(n);
  const page = await openPage(browser);
  const numbers = (text) => (text.match(/\d+/g) || []).map(Number);
  const seen = [];
  await page.keyboard.press('1');
  await page.keyboard.type(String(limit));
  await page.keyboard.press('Enter');
  await settled(page);
  for (let screen = 0; ; ++screen) {
    const rows = (await screenText(page)).split('\n');
    seen.push(...numbers(rows.slice(screen === 0 ? 2 : 0).join('\n')));
    if (rows.at(-1) !== 'つづき＞') {
      assert.equal(rows.at(-1), '＞');
      break;
    }
    assert.deepEqual(await cursorAt(page), { row: rows.length, column: 9 }, 'the cursor after つづき＞');
    await page.keyboard.press('Space');
    await settled(page);
  }
  assert.deepEqual(seen, primes);
  await page.keyboard.press('Enter');  // the listing once more, stopped at its first pause
  await page.keyboard.type(String(limit));
  await page.keyboard.press('Enter');
  await settled(page);
  await page.keyboard.press('Escape');
  await settled(page);
  assert.deepEqual((await screenText(page)).split('\n').slice(-2), ['つづき＞', '＞']);
  await page.keyboard.press('Escape');
  assert.equal(await screenBecomes(page, menu), menu);
  await closePage(page);
});

// Every way of typing "12 18" into exercise 3 ends on the same screen.
describe('typing a line: editing keys, input methods, full-width forms', () => {
  const done = exercise('3').screen;
  const ways = [
    ['Backspace takes back one character', async (page) => {
      await page.keyboard.type('12 19');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('8');
      await page.keyboard.press('Enter');
    }],
    ['Ctrl-U takes back the whole line', async (page) => {
      await page.keyboard.type('7 7 7');
      await page.keyboard.press('Control+U');
      await page.keyboard.type('12 18');
      await page.keyboard.press('Enter');
    }],
    ['arrows, Home and Delete type nothing', async (page) => {
      await page.keyboard.type('12');
      await pressAll(page, ['ArrowLeft', 'ArrowUp', 'Delete', 'Home']);
      await page.keyboard.type(' 18');
      await page.keyboard.press('Enter');
    }],
    ['full-width digits and the ideographic space count as ASCII', async (page) => {
      await page.keyboard.insertText('１２　１８');
      await page.keyboard.press('Enter');
    }],
    ['an input method\'s text counts once it is committed', async (page) => {
      const cdp = await page.context().newCDPSession(page);
      const before = await screenText(page);
      await cdp.send('Input.imeSetComposition', { text: '１', selectionStart: 1, selectionEnd: 1 });
      await cdp.send('Input.imeSetComposition', { text: '１２', selectionStart: 2, selectionEnd: 2 });
      await settled(page);
      assert.equal(await screenText(page), before, 'nothing shows while the text is composed');
      await cdp.send('Input.insertText', { text: '１２' });
      await cdp.send('Input.imeSetComposition', { text: '　１８', selectionStart: 3, selectionEnd: 3 });
      await cdp.send('Input.insertText', { text: '　１８' });
      await page.keyboard.press('Enter');
    }],
    ['a pasted line ends at its line feed', async (page) => {
      await page.keyboard.insertText('12 18\n');
    }],
  ];
  for (const [how, type] of ways) {
    test(how, deadline, async () => {
      const page = await openPage(browser);
      await page.keyboard.press('3');
      await settled(page);
      await type(page);
      assert.equal(await screenBecomes(page, done), done);
      await closePage(page);
    });
  }

  test('a full-width minus and a typed kana are echoed as the console has them', deadline, async () => {
    const page = await openPage(browser);
    const entry = entryScreen(done, '12 18');
    await page.keyboard.press('3');
    await settled(page);
    await page.keyboard.insertText('－１　−２　あ');
    const expected = entry.screen + '-1 -2 あ';
    assert.equal(await screenBecomes(page, expected), expected);
    assert.deepEqual(await cursorAt(page), { row: entry.row, column: entry.column + 8 });
    await closePage(page);
  });
});

test('Escape at the menu ends the program; the page starts it again afresh', deadline, async () => {
  const page = await openPage(browser);
  await page.keyboard.press('2');
  await page.keyboard.type('4 6');
  await page.keyboard.press('Enter');
  await pressAll(page, ['Escape', 'Escape']);
  await page.locator('#closing').waitFor({ state: 'visible' });
  assert.match(await page.locator('#closing').innerText(), /おわりました/);
  assert.equal(await page.locator('#rows').isVisible(), false);
  await page.keyboard.press('Enter');
  assert.equal(await screenBecomes(page, menu), menu);
  // A fresh start: Enter at the menu runs exercise 6 again, not 2.
  await page.keyboard.press('Enter');
  const entry = entryScreen(exercise('6').screen, '1 2 1 2 3 2');
  assert.equal(await screenBecomes(page, entry.screen), entry.screen);
  await page.keyboard.type('1 2 1 2 3 2');
  await pressAll(page, ['Enter', 'Escape', 'Escape']);
  await page.locator('#again').click();
  assert.equal(await screenBecomes(page, menu), menu);
  await closePage(page);
});

// The cells lie on the 80 by 25 grid whatever the window and the font: each
// row lies on its own line of the grid, every character is drawn in the
// middle of its own cells (two for a full-width one, one for any other),
// and a box of cells (a run of bar cells, a character set apart) covers
// exactly its cells.
describe('the grid keeps the console\'s proportions in every window', () => {
  const done = exercise('6').screen;
  const cases = [
    ...windows.map((window) => ({ window })),
    { window: { name: '2560 by 1200', width: 2560, height: 1200 } },
    // Fonts whose letters are not all equally wide, or whose full-width
    // characters are not two ASCII letters wide.
    { window: { name: '1000 by 700', width: 1000, height: 700 }, font: 'DejaVu Serif' },
    { window: { name: '1280 by 800', width: 1280, height: 800 }, font: 'DejaVu Sans Mono' },
  ];
  for (const { window, font } of cases) {
    const { width, height } = window;
    test(`${window.name}${font ? ', ' + font : ''}`, deadline, async () => {
      const page = await openPage(browser, { ...device(window), viewport: { width: width - 1, height } });
      if (font) await page.addStyleTag({ content: `#screen { font-family: "${font}" !important; }` });
      await page.setViewportSize({ width, height });
      await page.keyboard.press('6');
      await page.keyboard.type('1 2 1 2 3 2');
      await page.keyboard.press('Enter');
      assert.equal(await screenBecomes(page, done), done);
      const layout = await page.evaluate(() => {
        const screen = document.getElementById('screen').getBoundingClientRect();
        const cell = screen.width / 80;
        const columnsOf = (c) => {
          const code = c.codePointAt(0);
          return code > 0xff && code !== 0x2500 && !(code >= 0xff61 && code <= 0xff9f) ? 2 : 1;
        };
        const misplaced = [];
        document.querySelectorAll('#rows .row').forEach((row, r) => {
          if (Math.abs(row.getBoundingClientRect().top - screen.top - r * screen.height / 25) > 1) {
            misplaced.push(`row ${r + 1} is off its line`);
          }
          let column = 0;
          for (const node of row.childNodes) {
            const text = node.nodeType === Node.TEXT_NODE ? node : node.firstChild;
            const characters = [...node.textContent];
            const taken = characters.reduce((sum, c) => sum + columnsOf(c), 0);
            if (node.nodeType === Node.ELEMENT_NODE && getComputedStyle(node).display !== 'inline') {
              const box = node.getBoundingClientRect();
              if (Math.abs(box.left - screen.left - column * cell) + Math.abs(box.width - taken * cell) > 1) {
                misplaced.push(`row ${r + 1}, the box at column ${column + 1}`);
              }
            }
            let at = column;
            for (let i = 0; i < characters.length; ++i) {
              const width = columnsOf(characters[i]);
              if (!node.classList?.contains('bar')) {  // a bar's characters are unseen
                const range = document.createRange();
                range.setStart(text, i);
                range.setEnd(text, i + 1);
                const glyph = range.getBoundingClientRect();
                const middle = (glyph.left + glyph.right) / 2 - screen.left;
                const expected = (at + width / 2) * cell;
                if (Math.abs(middle - expected) > cell / 4) {
                  misplaced.push(`row ${r + 1}, column ${at + 1}: ${characters[i]} ${middle} ${expected}`);
                }
              }
              at += width;
            }
            column += taken;
          }
          if (column !== 80) misplaced.push(`row ${r + 1} has ${column} columns`);
        });
        return {
          left: screen.left, top: screen.top, right: screen.right, bottom: screen.bottom,
          ratio: screen.width / screen.height, misplaced,
        };
      });
      assert.deepEqual(layout.misplaced, []);
      assert.ok(Math.abs(layout.ratio - 1.6) < 0.01, `80 by 25 cells of 1 by 2: ratio ${layout.ratio}`);
      assert.ok(layout.left >= 0 && layout.top >= 0 && layout.right <= width && layout.bottom <= height,
                'the screen lies inside the window');
      await closePage(page);
    });
  }
});
