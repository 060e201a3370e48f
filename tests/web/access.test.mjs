// The page beyond the keys: printing, selecting and copying, what it says
// when the browser lacks something, an input method composing at the
// cursor, a screen reader's view, Tab, forced colours, and what the page
// draws at rest.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

import {
  closePage, cursorAt, deadline, device, drawnAtRest, entryScreen, keysWorkExercise3, launch, openPage,
  pagePath, screenBecomes, screenText, settled, windows,
} from './driver.mjs';
import { exercise, menuRows } from './exercises.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const menu = menuRows.join('\n');
const desktop = windows.find((w) => w.name === 'desktop');
let browser;
let scratch;

before(async () => {
  browser = await launch();
  scratch = mkdtempSync(path.join(tmpdir(), 'sansu-web-'));
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

async function work(page, key, typed) {
  await page.keyboard.press(key);
  await page.keyboard.type(typed);
  await page.keyboard.press('Enter');
}

// ---- Printing ----

// A PDF page's picture in grey, one pixel a point: width, height, pixels.
function pdfPicture(file) {
  const base = path.join(scratch, 'picture');
  execFileSync('pdftoppm', ['-gray', '-r', '72', '-singlefile', file, base]);
  const data = readFileSync(base + '.pgm');
  const header = data.toString('latin1', 0, 40).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  return { width: Number(header[1]), height: Number(header[2]), pixels: data.subarray(header[0].length) };
}

describe('a print is the screen whole on one A4 page across, black on white, with its bars', () => {
  const printWindows = [desktop, windows.find((w) => w.name === 'phone portrait')];
  for (const window of printWindows) {
    test(window.name, deadline, async () => {
      const page = await openPage(browser, device(window));
      await work(page, '6', '1 2 1 2 3 2');
      const done = exercise('6').screen;
      assert.equal(await screenBecomes(page, done), done);
      const file = path.join(scratch, 'print.pdf');
      await page.pdf({ path: file, preferCSSPageSize: true });
      const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
      assert.match(info, /^Pages:\s+1$/m, 'one page');
      const [, w, h] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m).map(Number);
      assert.ok(Math.abs(w - 841.9) < 1 && Math.abs(h - 595.3) < 1, `A4 across: ${w} by ${h} pt`);
      // Every word of the screen is printed, inside the page.
      const boxes = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
      const words = [...boxes.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</g)]
        .map((m) => ({ left: +m[1], top: +m[2], right: +m[3], bottom: +m[4], text: m[5] }));
      const printed = words.map((word) => word.text).join('');
      for (const word of done.replace(/\u2500/g, ' ').split(/[\s\u3000]+/).filter((t) => t !== '')) {
        assert.ok(printed.includes(word.replace(/[\s\u3000]/g, '')), `"${word}" printed`);
      }
      for (const word of words.filter((word) => !/^\u2500+$/.test(word.text))) {
        assert.ok(word.left >= 0 && word.right <= w && word.top >= 0 && word.bottom <= h,
                  `"${word.text}" inside the page`);
      }
      // Where the screen has a bar, the print has a dark line through the
      // middle of its cells; between the screen's text, white.
      await page.emulateMedia({ media: 'print' });
      const bars = await page.$$eval('#rows .bar', (all) => all.map((bar) => {
        const box = bar.getBoundingClientRect();
        return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
      }));
      const screen = await page.locator('#screen').boundingBox();
      await page.emulateMedia({ media: 'screen' });
      assert.equal(bars.length, 8, 'eight bars on the screen');
      const picture = pdfPicture(file);
      const margin = 10 / 25.4 * 72;  // the page's margin, 10 mm
      const at = (x, y) => picture.pixels[Math.round(y) * picture.width + Math.round(x)];
      const toPoints = (px) => margin + px * 0.75;
      for (const bar of bars) {
        let best = 0;
        for (let y = toPoints(bar.top); y <= toPoints(bar.bottom); ++y) {
          let dark = 0;
          const from = toPoints(bar.left) + 1;
          const to = toPoints(bar.right) - 1;
          for (let x = from; x <= to; ++x) if (at(x, y) < 128) ++dark;
          best = Math.max(best, dark / (to - from + 1));
        }
        assert.ok(best > 0.9, `a line where the bar at ${bar.left},${bar.top} is: ${best}`);
      }
      assert.equal(at(2, 2), 255, 'white paper');
      assert.ok(toPoints(screen.x + screen.width) <= w - margin + 1, 'the screen\'s 80 columns across the page');
      await closePage(page);
    });
  }
});

// ---- Selecting and copying ----

describe('the screen\'s text can be selected and copied', () => {
  const done = exercise('6').screen;
  const clipboard = { permissions: ['clipboard-read', 'clipboard-write'] };
  const copied = (page) => page.evaluate(() => navigator.clipboard.readText());

  test('Ctrl+A, Ctrl+C copies the whole screen as it stands, then the keys go on', deadline, async () => {
    const page = await openPage(browser, clipboard);
    await work(page, '6', '1 2 1 2 3 2');
    assert.equal(await screenBecomes(page, done), done);
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+C');
    assert.equal(await copied(page), done);
    await page.keyboard.press('Escape');
    assert.equal(await screenBecomes(page, menu), menu);
    await closePage(page);
  });

  test('a drag selects rows and the selection stays to be copied', deadline, async () => {
    const page = await openPage(browser, clipboard);
    await work(page, '6', '1 2 1 2 3 2');
    assert.equal(await screenBecomes(page, done), done);
    const screen = await page.locator('#screen').boundingBox();
    const cell = { width: screen.width / 80, height: screen.height / 25 };
    // From the middle of row 8's first cell to the middle of row 10's 29th.
    await page.mouse.move(screen.x + cell.width * 0.2, screen.y + cell.height * 7.5);
    await page.mouse.down();
    await page.mouse.move(screen.x + cell.width * 28.5, screen.y + cell.height * 9.5, { steps: 8 });
    await page.mouse.up();
    await page.waitForTimeout(100);
    assert.equal(await page.evaluate(() => window.getSelection().isCollapsed), false, 'still selected');
    await page.keyboard.press('Control+C');
    const rows = done.split('\n');
    const expected = [rows[7], rows[8], rows[9].slice(0, 25).trimEnd()].join('\n');
    const text = await copied(page);
    assert.ok(text.startsWith(expected), `copied:\n${text}\nexpected to start with:\n${expected}`);
    assert.ok(text.length <= expected.length + 4, 'no more than the rows dragged over');
    await page.keyboard.press('Escape');
    assert.equal(await screenBecomes(page, menu), menu);
    await closePage(page);
  });
});

// ---- When something is missing ----

describe('a browser without what the page needs is told so, in Japanese and English', () => {
  test('no JavaScript', deadline, async () => {
    const context = await browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(pagePath.startsWith('/') ? 'file://' + pagePath : pagePath);
    const message = await page.locator('#problem').innerText();
    assert.match(message, /JavaScript が うごかないと/);
    assert.match(message, /This page needs JavaScript/);
    await context.close();
  });

  test('no WebAssembly', deadline, async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => { delete window.WebAssembly; });
    const page = await context.newPage();
    await page.goto('file://' + pagePath);
    await page.locator('#problem').waitFor();
    const message = await page.locator('#problem').innerText();
    assert.match(message, /WebAssembly が 使えない/);
    assert.match(message, /cannot run WebAssembly/);
    assert.equal(await page.locator('#rows').isVisible(), false);
    await context.close();
  });

  test('no Japanese font', deadline, async () => {
    // A browser that sees only the DejaVu fonts, which have no Japanese.
    const config = path.join(scratch, 'fonts.conf');
    writeFileSync(config, '<?xml version="1.0"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>' +
                          `<cachedir>${scratch}/fontcache</cachedir></fontconfig>\n`);
    const bare = await launch({ FONTCONFIG_FILE: config });
    try {
      const page = await openPage(bare);
      await page.locator('#problem').waitFor();
      assert.match(await page.locator('#problem').innerText(), /no Japanese font/);
      await page.context().close();
      const page2 = await openPage(browser);
      assert.equal(await page2.locator('#problem').count(), 0, 'with a Japanese font, no message');
      await closePage(page2);
    } finally {
      await bare.close();
    }
  });
});

// ---- An input method ----

test('an input method composes at the cursor, shown there until it is committed', deadline, async () => {
  const page = await openPage(browser);
  const done = exercise('3').screen;
  const entry = entryScreen(done, '12 18');
  await page.keyboard.press('3');
  assert.equal(await screenBecomes(page, entry.screen), entry.screen);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: '１２', selectionStart: 2, selectionEnd: 2 });
  const field = page.locator('#keys-in');
  const shown = await field.evaluate((e) => ({
    value: e.value, opacity: getComputedStyle(e).opacity, box: e.getBoundingClientRect().toJSON(),
  }));
  const screen = await page.locator('#screen').boundingBox();
  const cell = { width: screen.width / 80, height: screen.height / 25 };
  assert.equal(shown.value, '１２');
  assert.equal(shown.opacity, '1', 'the composed text shows');
  assert.ok(Math.abs(shown.box.left - (screen.x + (entry.column - 1) * cell.width)) < 1, 'at the cursor\'s column');
  assert.ok(Math.abs(shown.box.top - (screen.y + (entry.row - 1) * cell.height)) < 1, 'on the cursor\'s row');
  assert.ok(shown.box.height <= cell.height + 1, 'one row high');
  assert.equal(await screenText(page), entry.screen, 'the program gets nothing until it is committed');
  await cdp.send('Input.insertText', { text: '１２' });
  const typed = entry.screen + '12';
  assert.equal(await screenBecomes(page, typed), typed);
  assert.equal(await field.evaluate((e) => getComputedStyle(e).opacity), '0', 'hidden again once committed');
  // The field follows the cursor.
  const after = await cursorAt(page);
  const moved = await field.boundingBox();
  assert.ok(Math.abs(moved.x - (screen.x + (after.column - 1) * cell.width)) < 1);
  await closePage(page);
});

// ---- Tab ----

test('after Tab, typed, pasted and composed text still reach the program', deadline, async () => {
  const page = await openPage(browser, { permissions: ['clipboard-read', 'clipboard-write'] });
  const done = exercise('3').screen;
  await page.keyboard.press('3');
  await settled(page);
  await page.keyboard.press('Tab');
  await page.keyboard.type('1');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Shift+Tab');
  await page.evaluate(() => navigator.clipboard.writeText('2 1'));
  await page.keyboard.press('Control+V');
  await page.keyboard.press('Tab');
  const cdp = await page.context().newCDPSession(page);
  await page.keyboard.press('Tab');
  await page.keyboard.type('8');
  await page.keyboard.press('Backspace');
  await cdp.send('Input.imeSetComposition', { text: '８', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.insertText', { text: '８' });
  await page.keyboard.press('Enter');
  assert.equal(await screenBecomes(page, done), done);
  await closePage(page);
});

// ---- Screen readers ----

describe('a screen reader reads the screen line by line and hears each answer', () => {
  // What is said after each Enter, in reading order: a fraction as spoken.
  const answers = [
    ['6', '1 2 1 2 3 2', ['１と２ぶんの１ ＋ ２と３ぶんの２ ＝ １と６ぶんの３ ＋ ２と６ぶんの４',
                          '＝ ３と６ぶんの７', '＝ ４と６ぶんの１', '＞']],
    ['4', '12 8', ['１２ぶんの８ ＝ ３ぶんの２', '＞']],
    ['3', '12 18', exercise('3').screen.split('\n').slice(2).map((line) => line.trim()).filter((line) => line !== '')],
  ];
  for (const [key, typed, said] of answers) {
    test(`exercise ${key}, ${typed}`, deadline, async () => {
      const page = await openPage(browser);
      const region = page.getByRole('region', { name: 'さんすうの画面' });
      const lines = () => region.locator('#lines p').evaluateAll(
        (ps) => ps.filter((p) => !p.hidden).map((p) => p.textContent));
      await page.waitForFunction((n) => document.querySelectorAll('#lines p:not([hidden])').length === n,
                                 menuRows.length);
      assert.deepEqual(await lines(), menuRows);
      await work(page, key, typed);
      await settled(page);
      await page.waitForFunction((n) => document.getElementById('said').textContent.split('\n').length >= n,
                                 said.length);
      assert.deepEqual((await page.locator('#said').textContent()).split('\n'), said);
      assert.equal(await page.locator('#said').getAttribute('role'), 'status');
      assert.equal(await page.locator('#rows').getAttribute('aria-hidden'), 'true',
                   'the cells are not read one by one');
      await closePage(page);
    });
  }
});

describe('axe finds no serious or critical fault', () => {
  const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
  const screens = [
    ['the menu', async () => {}],
    ['an exercise', async (page) => work(page, '6', '1 2 1 2 3 2')],
    ['practice', async (page) => {
      await page.getByRole('button', { name: 'れんしゅう', exact: true }).click();
      await page.keyboard.press('5');
    }],
    ['the worksheet panel', async (page) => {
      await page.getByRole('button', { name: 'プリント' }).click();
      await page.getByRole('dialog').waitFor();
    }],
    ['the closing screen', async (page) => {
      await page.keyboard.press('Escape');
      await page.locator('#closing').waitFor();
    }],
  ];
  for (const window of [desktop, windows.find((w) => w.name === 'iPad portrait')]) {
    for (const [name, reach] of screens) {
      test(`${name}, ${window.name}`, deadline, async () => {
        const page = await openPage(browser, device(window));
        await reach(page);
        await settled(page);
        await page.addScriptTag({ path: axe });
        const violations = await page.evaluate(async () => (await window.axe.run()).violations
          .filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
        assert.deepEqual(violations, []);
        await closePage(page);
      });
    }
  }
});

// ---- Forced colours ----

test('the cursor and the bars show in forced colours', deadline, async () => {
  const page = await openPage(browser, { forcedColors: 'active', reducedMotion: 'reduce' });
  await work(page, '4', '12 8');
  const done = exercise('4').screen;
  assert.equal(await screenBecomes(page, done), done);
  // The darkest and lightest grey in a box of the screen.
  const contrast = async (box) => {
    const png = await page.screenshot({ clip: box });
    return page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      let low = 255;
      let high = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        const grey = (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
        low = Math.min(low, grey);
        high = Math.max(high, grey);
      }
      return high - low;
    }, png.toString('base64'));
  };
  const cursor = await page.locator('#cursor').boundingBox();
  const screen = await page.locator('#screen').boundingBox();
  const cell = { width: screen.width / 80, height: screen.height / 25 };
  assert.ok(await contrast({ x: cursor.x, y: cursor.y + cursor.height - cell.height, width: cell.width,
                             height: cell.height }) > 100, 'the cursor shows');
  const bar = await page.locator('#rows .bar').first().boundingBox();
  assert.ok(await contrast(bar) > 100, 'a bar shows');
  // A blank cell beside the prompt, for comparison, shows nothing.
  assert.ok(await contrast({ x: cursor.x + 3 * cell.width, y: cursor.y + cursor.height - cell.height,
                             width: cell.width, height: cell.height }) < 30, 'a blank cell is blank');
  await closePage(page);
});

// A browser without the newer decoders (Uint8Array.fromBase64, and a
// DecompressionStream of raw deflate) runs the program all the same: the
// page decodes and inflates it itself.
test('without the browser\'s own decoders, the page unpacks the program itself', deadline, async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  await context.addInitScript(() => {
    delete Uint8Array.fromBase64;
    delete window.DecompressionStream;
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto('file://' + pagePath);
  assert.equal(await page.evaluate(() => typeof Uint8Array.fromBase64 + typeof DecompressionStream),
               'undefinedundefined');
  await keysWorkExercise3(page);
  assert.deepEqual(errors, []);
  await context.close();
});

// ---- At rest ----

// The cursor's state at the moment the program has drawn the answer to the
// next key and waits again.
async function cursorWhenAnswered(page, key) {
  await page.evaluate(() => {
    window.cursorAnswered = new Promise((resolve) => {
      const screen = document.getElementById('screen');
      const observer = new MutationObserver(() => {
        if (screen.dataset.idle !== 'true') return;
        observer.disconnect();
        resolve(getComputedStyle(document.getElementById('cursor')).visibility);
      });
      observer.observe(screen, { attributes: true, attributeFilter: ['data-idle'] });
    });
  });
  await page.keyboard.press(key);
  return page.evaluate(() => window.cursorAnswered);
}

describe('at rest the page draws nothing but the cursor\'s blink', () => {
  test('at most two frames a second, the cursor lit again at each key', deadline, async () => {
    const page = await openPage(browser);
    await page.waitForTimeout(300);  // the reading of the first screen
    const { frames, styles } = await drawnAtRest(page, 2000);
    assert.ok(frames >= 1 && frames <= 5, `${frames} frames in 2 s`);
    assert.ok(styles <= frames, `${styles} style recalculations in ${frames} frames`);
    // Each key lights the cursor, whichever half of the blink it came in.
    await page.waitForFunction(() => document.getElementById('cursor').classList.contains('off'));
    assert.equal(await cursorWhenAnswered(page, '6'), 'visible');
    await page.waitForFunction(() => document.getElementById('cursor').classList.contains('off'));
    assert.equal(await cursorWhenAnswered(page, '1'), 'visible');
    await closePage(page);
  });

  test('under reduced motion, no frame at all and the cursor lit throughout', deadline, async () => {
    const page = await openPage(browser, { reducedMotion: 'reduce' });
    await page.waitForTimeout(300);
    assert.deepEqual(await drawnAtRest(page, 2000), { frames: 0, styles: 0 });
    assert.equal(await page.locator('#cursor').evaluate((c) => getComputedStyle(c).visibility), 'visible');
    await closePage(page);
  });

  test('the blink stops, lit, when reduced motion is turned on', deadline, async () => {
    const page = await openPage(browser);
    await page.waitForFunction(() => document.getElementById('cursor').classList.contains('off'));
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.waitForTimeout(300);
    assert.deepEqual(await drawnAtRest(page, 1500), { frames: 0, styles: 0 });
    assert.equal(await page.locator('#cursor').evaluate((c) => getComputedStyle(c).visibility), 'visible');
    await closePage(page);
  });
});

// ---- The page's size ----

test('the README gives the page\'s size as built, well under 200 kB', deadline, () => {
  const size = statSync(pagePath).size;
  const readme = readFileSync(path.join(here, '../../README.md'), 'utf8');
  const stated = readme.match(/`sansu\.html` \(about (\d+) kB\)/);
  assert.ok(stated !== null, 'the README says how large sansu.html is');
  assert.ok(Math.abs(size / 1000 - Number(stated[1])) <= Number(stated[1]) / 10,
            `about ${stated[1]} kB, built ${size} bytes`);
  assert.ok(size < 200_000, `${size} bytes`);
});
