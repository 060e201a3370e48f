// The page on the devices pupils have: phones and tablets held either way,
// a touch Chromebook and a desktop, each window a row of one table. On
// each: the whole screen inside the window, text no smaller than the
// window allows, the key pad where it leaves the larger text, and keys
// that reach the program whatever was tapped last.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  closePage, deadline, device, entryScreen, keysWorkExercise3, launch, openPage, pageUrl,
  screenBecomes, settled, tap, windows,
} from './driver.mjs';
import { exercise, menuRows } from './exercises.mjs';

const menu = menuRows.join('\n');
let browser;

before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const touchWindows = windows.filter((window) => window.pad);

// Boxes of the screen, the pad, its keys and the line under the screen, and
// of the first and the last character on the screen's rows.
async function layout(page) {
  return page.evaluate(() => {
    const box = (element) => {
      if (element === null || element.getClientRects().length === 0) return null;
      const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
      return { left, top, right, bottom, width, height };
    };
    const glyphs = [];
    for (const span of document.querySelectorAll('#rows .row > span')) {
      const text = span.firstChild;
      if (text === null || span.classList.contains('bar')) continue;
      for (let i = 0; i < text.length; ++i) {
        if (text.data[i] === ' ') continue;
        const range = document.createRange();
        range.setStart(text, i);
        range.setEnd(text, i + 1);
        glyphs.push(range.getBoundingClientRect());
      }
    }
    return {
      window: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
      screen: box(document.getElementById('screen')),
      pad: box(document.getElementById('pad')),
      bar: box(document.getElementById('bar')),
      keys: [...document.querySelectorAll('#pad button')].map((b) => ({ label: b.textContent, box: box(b) }))
        .filter((key) => key.box !== null),
      leftmost: Math.min(...glyphs.map((g) => g.left)),
      rightmost: Math.max(...glyphs.map((g) => g.right)),
    };
  });
}

const inside = (box, window) =>
  box.left >= 0 && box.top >= 0 && box.right <= window.width + 0.5 && box.bottom <= window.height + 0.5;
const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 ||
    b.bottom <= a.top + 0.5;

// A screen whose rows fill all 80 columns: primes up to 100.
async function fullRows(page) {
  await page.keyboard.press('1');
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  const done = exercise('1').screen;
  assert.equal(await screenBecomes(page, done), done);
}

describe('every window holds the whole screen, its text large enough, and the pad', () => {
  for (const window of windows) {
    test(window.name, deadline, async () => {
      const page = await openPage(browser, device(window));
      if (window.touch) {
        // A laptop's touch screen: no pad until the first touch.
        assert.equal(await page.locator('#pad').isVisible(), false);
        await tap(page, { x: 5, y: 5 });
      }
      await fullRows(page);
      const seen = await layout(page);
      assert.deepEqual(seen.window, { width: window.width, height: window.height });
      assert.ok(inside(seen.screen, seen.window), `the screen ${JSON.stringify(seen.screen)} lies inside`);
      assert.ok(seen.leftmost >= 0 && seen.rightmost <= window.width,
                `columns 1 to 80 shown: ${seen.leftmost} to ${seen.rightmost}`);
      const text = seen.screen.height / 25;
      assert.ok(text >= window.text, `text ${text} px high, at least ${window.text}`);
      assert.ok(seen.bar !== null && inside(seen.bar, seen.window) && apart(seen.bar, seen.screen),
                'the line under the screen inside the window');
      if (!window.pad) {
        assert.equal(seen.pad, null, 'no pad without a touch screen');
        await closePage(page);
        return;
      }
      assert.ok(seen.pad !== null, 'a pad on a touch screen');
      if (window.pad === 'beside') assert.ok(seen.pad.left >= seen.screen.right, 'the pad beside the screen');
      else assert.ok(seen.pad.top >= seen.screen.bottom, 'the pad under the screen');
      assert.ok(apart(seen.pad, seen.bar), 'the pad clear of the line under the screen');
      assert.equal(seen.keys.length, 16);
      for (const { label, box } of seen.keys) {
        assert.ok(box.width >= 48 && box.height >= 48, `key ${label} is ${box.width} by ${box.height}`);
        assert.ok(inside(box, seen.window), `key ${label} inside the window`);
      }
      await closePage(page);
    });
  }
});

describe('keys reach the program whatever was tapped last', () => {
  for (const window of touchWindows) {
    test(window.name, deadline, async () => {
      const page = await openPage(browser, device(window));
      if (window.touch) await tap(page, { x: 5, y: 5 });
      const tapKey = async (label) => tap(page, page.getByRole('button', { name: label, exact: true }));
      const done = exercise('2').screen;
      const entry = entryScreen(done, '4 6');
      await tapKey('2');
      assert.equal(await screenBecomes(page, entry.screen), entry.screen);
      await tapKey('4');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-in', 'no key took focus');
      // On a keyboard now: space and Enter are keys of the line, not taps again.
      await page.keyboard.type(' 6');
      await page.keyboard.press('Enter');
      assert.equal(await screenBecomes(page, done), done);
      await tapKey('やめる（エスケープ）');
      assert.equal(await screenBecomes(page, menu), menu);
      // The pad's own button, tapped, leaves the keys with the program too.
      await tap(page, page.getByRole('button', { name: 'キーを しまう' }));
      await keysWorkExercise3(page);
      await closePage(page);
    });
  }
});

describe('the pad can be put away and brought back, and stays as it was left', () => {
  for (const window of touchWindows) {
    test(window.name, deadline, async () => {
      const page = await openPage(browser, device(window));
      if (window.touch) await tap(page, { x: 5, y: 5 });
      const shown = await layout(page);
      assert.ok(shown.pad !== null);
      await tap(page, page.getByRole('button', { name: 'キーを しまう' }));
      const hidden = await layout(page);
      assert.equal(hidden.pad, null, 'the pad put away');
      assert.ok(hidden.screen.height >= shown.screen.height, 'the text no smaller without the pad');
      assert.ok(inside(hidden.screen, hidden.window));
      await page.reload();
      await settled(page);
      if (window.touch) await tap(page, { x: 5, y: 5 });
      assert.equal((await layout(page)).pad, null, 'still away after the page is opened again');
      await tap(page, page.getByRole('button', { name: 'キーを だす' }));
      const back = await layout(page);
      assert.deepEqual(back.pad, shown.pad, 'back where it was');
      await page.reload();
      await settled(page);
      if (window.touch) await tap(page, { x: 5, y: 5 });
      assert.ok((await layout(page)).pad !== null, 'still there after the page is opened again');
      await closePage(page);
    });
  }
});

test('the key hint: one line under the screen, put away and back, as it was left', deadline, async () => {
  for (const window of [windows.find((w) => w.name === 'desktop'), windows[0]]) {
    const page = await openPage(browser, device(window));
    const hint = page.locator('#hint');
    const words = window.mobile ? /すうじを おして Enter/ : /すうじを うって Enter。やめるときは Esc/;
    assert.match(await hint.innerText(), words);
    const box = await hint.boundingBox();
    const lineHeight = await hint.evaluate((e) => parseFloat(getComputedStyle(e).fontSize) * 1.6);
    assert.ok(box.height <= lineHeight, `one line: ${box.height} px high`);
    const screen = await page.locator('#screen').boundingBox();
    assert.ok(box.y >= screen.y + screen.height && box.y + box.height <= window.height, 'under the screen');
    await page.getByRole('button', { name: 'せつめいを かくす' }).click();
    assert.equal(await hint.isVisible(), false);
    await page.reload();
    await settled(page);
    assert.equal(await hint.isVisible(), false, 'still away after the page is opened again');
    await page.getByRole('button', { name: 'せつめいを だす' }).click();
    assert.equal(await hint.isVisible(), true);
    // The keys stayed with the program through the clicks.
    await keysWorkExercise3(page);
    await closePage(page);
  }
});

// The lines a text is laid out in: the characters of each line, and the
// leftmost and rightmost edge of the text.
async function linesOf(locator) {
  return locator.evaluate((element) => {
    const lines = new Map();
    let left = Infinity;
    let right = -Infinity;
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let text = walker.nextNode(); text !== null; text = walker.nextNode()) {
      if (text.parentElement.offsetParent === null) continue;  // not shown
      for (let i = 0; i < text.length; ++i) {
        const range = document.createRange();
        range.setStart(text, i);
        range.setEnd(text, i + 1);
        const box = range.getBoundingClientRect();
        if (box.width === 0) continue;
        const top = Math.round(box.top);
        lines.set(top, (lines.get(top) ?? '') + text.data[i]);
        left = Math.min(left, box.left);
        right = Math.max(right, box.right);
      }
    }
    return { lines: [...lines.values()].map((line) => line.trim()), left, right };
  });
}

describe('on every touch screen, in practice as for the exercises: text as large, words inside the keys and clear of the edges', () => {
  for (const window of touchWindows) {
    test(window.name, deadline, async () => {
      for (const mode of ['#answers', '#practice']) {
        const page = await openPage(browser, device(window), pageUrl + mode);
        if (window.touch) await tap(page, { x: 5, y: 5 });
        await settled(page);
        const text = (await page.locator('#screen').boundingBox()).height / 25;
        assert.ok(text >= window.text, `${mode}: text ${text} px high, at least ${window.text}`);
        const space = page.getByRole('button', { name: 'スペース', exact: true });
        const key = await space.boundingBox();
        const label = await linesOf(space);
        assert.deepEqual(label.lines, ['スペース'], `${mode}: スペース on one line`);
        assert.ok(label.left >= key.x && label.right <= key.x + key.width, `${mode}: スペース inside its key`);
        const hint = await linesOf(page.locator('#hint'));
        const margin = 4;
        assert.ok(hint.left >= margin && hint.right <= window.width - margin,
                  `${mode}: the hint ${hint.left} to ${hint.right} keeps ${margin} px from the edges`);
        for (const line of hint.lines) {
          assert.ok([...line.replace(/\s/g, '')].length >= 4, `${mode}: no word left alone: ${hint.lines.join(' / ')}`);
        }
        await closePage(page, pageUrl + mode);
      }
    });
  }
});

describe('the key pad on a touch screen', () => {
  const touch = device(windows.find((w) => w.name === 'iPad portrait'));

  test('has a key for each key of the program, each named for a screen reader', deadline, async () => {
    const page = await openPage(browser, touch);
    const names = await page.$$eval('#pad button', (buttons) => buttons.filter((b) => b.offsetParent !== null)
      .map((b) => b.getAttribute('aria-label') || b.textContent));
    assert.deepEqual(names.sort(), ['0', '1', '1字けす', '1行ぜんぶけす', '2', '3', '4', '5', '6', '7', '8', '9',
                                    'Enter', 'スペース', 'マイナス', 'やめる（エスケープ）'].sort());
    await closePage(page);
  });

  test('works an exercise, corrects a line, stops, ends and starts again', deadline, async () => {
    const page = await openPage(browser, touch);
    const tapKeys = async (...labels) => {
      for (const label of labels) await tap(page, page.getByRole('button', { name: label, exact: true }));
    };
    const done = exercise('3').screen;
    const entry = entryScreen(done, '12 18');
    await tapKeys('3');
    assert.equal(await screenBecomes(page, entry.screen), entry.screen);
    await tapKeys('マイナス', '5');
    const minus = entry.screen + '-5';
    assert.equal(await screenBecomes(page, minus), minus);
    await tapKeys('1行ぜんぶけす', '1', '2', 'スペース', '1', '9', '1字けす', '8', 'Enter');
    assert.equal(await screenBecomes(page, done), done);
    await tapKeys('やめる（エスケープ）');
    assert.equal(await screenBecomes(page, menu), menu);
    await tapKeys('やめる（エスケープ）');
    await page.locator('#closing').waitFor({ state: 'visible' });
    await tapKeys('Enter');
    assert.equal(await screenBecomes(page, menu), menu);
    await closePage(page);
  });
});
