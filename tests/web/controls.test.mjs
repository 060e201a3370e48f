// The page's own controls: the switch between practice and the seven
// exercises, the practice record saved as CSV, and the worksheet panel,
// each reached with a finger and with the keyboard.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import {
  closePage, deadline, device, keysWorkExercise3, launch, menuKey, openPage, pageUrl, screenBecomes,
  screenText, settled, tap, windows,
} from './driver.mjs';
import { menuRows } from './exercises.mjs';

const menu = menuRows.join('\n');
const program = process.env.SANSU_PROGRAM;
const desktop = windows.find((w) => w.name === 'desktop');
const tablet = windows.find((w) => w.name === 'iPad landscape');
let browser;

before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const pressed = (page, name) => page.getByRole('button', { name, exact: true }).getAttribute('aria-pressed');

// Presses Tab until the named button has the focus; fails after `most` presses.
async function tabTo(page, name, most = 12) {
  for (let i = 0; i < most; ++i) {
    await page.keyboard.press('Tab');
    if (await page.evaluate(() => document.activeElement.textContent) === name) return;
  }
  assert.fail(`Tab never reached ${name}`);
}

describe('the switch between practice and the exercises', () => {
  test('large enough to tap, beside the screen; tapped, it starts afresh and shows the ／ key', deadline, async () => {
    const page = await openPage(browser, device(tablet));
    assert.equal(await pressed(page, 'こたえを みる'), 'true');
    assert.equal(await pressed(page, 'れんしゅう'), 'false');
    for (const name of ['れんしゅう', 'こたえを みる']) {
      const box = await page.getByRole('button', { name, exact: true }).boundingBox();
      assert.ok(box.width >= 44 && box.height >= 44, `${name}: ${box.width} by ${box.height}`);
    }
    const slash = page.getByRole('button', { name: 'スラッシュ（ぶんすうの せん）' });
    assert.equal(await slash.isVisible(), false, 'no ／ key for the exercises');
    await page.keyboard.press('2');
    await settled(page);
    await tap(page, page.getByRole('button', { name: 'れんしゅう', exact: true }));
    await settled(page);
    assert.equal(await pressed(page, 'れんしゅう'), 'true');
    assert.ok(page.url().endsWith('#practice'));
    assert.equal((await screenText(page)).split('\n')[0], 'れんしゅう', 'the practice menu');
    assert.equal(await slash.isVisible(), true, 'a ／ key for answers like 7/6');
    const box = await slash.boundingBox();
    assert.ok(box.width >= 48 && box.height >= 48);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-in', 'the keys stay with the program');
    await tap(page, page.getByRole('button', { name: 'こたえを みる', exact: true }));
    assert.equal(await screenBecomes(page, menu), menu, 'the seven exercises afresh, at their menu');
    assert.ok(page.url().endsWith('#answers'));
    await closePage(page, pageUrl);
  });

  test('reached with Tab and pressed with Enter; the keys go back to the program', deadline, async () => {
    const page = await openPage(browser, device(desktop));
    await tabTo(page, 'れんしゅう');
    await page.keyboard.press('Enter');
    await settled(page);
    assert.equal(await pressed(page, 'れんしゅう'), 'true');
    await tabTo(page, 'こたえを みる');
    await page.keyboard.press(' ');
    assert.equal(await screenBecomes(page, menu), menu);
    await keysWorkExercise3(page);
    await closePage(page);
  });

  test('the page opens on the one its address names', deadline, async () => {
    for (const [fragment, practice] of [['#practice', 'true'], ['#answers', 'false'], ['', 'false']]) {
      const page = await openPage(browser, {}, pageUrl + fragment);
      assert.equal(await pressed(page, 'れんしゅう'), practice, fragment);
      assert.equal(await pressed(page, 'こたえを みる'), practice === 'true' ? 'false' : 'true');
      if (practice === 'false') assert.equal(await screenBecomes(page, menu), menu);
      else assert.equal((await screenText(page)).split('\n')[0], 'れんしゅう', 'the practice menu');
      await closePage(page, pageUrl + fragment);
    }
  });
});

// The CSV a spreadsheet reads: each row's problem and answer as text.
function csvRows(text) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; } else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; }
    else if (c === '\n') { row.push(field.replace(/\r$/, '')); rows.push(row); row = []; field = ''; }
    else field += c;
  }
  return rows;
}

// Opens a CSV file's bytes in LibreOffice (special numbers detected, a Japanese
// locale) and in Gnumeric, headless, and gives back each one's cells as
// it shows them, saved again as CSV.
function spreadsheetsRead(bytes) {
  const out = mkdtempSync(path.join(tmpdir(), 'sansu-csv-'));
  const file = path.join(out, 'kiroku.csv');
  try {
    writeFileSync(file, bytes);
    execFileSync('soffice', [`-env:UserInstallation=file://${out}/profile`, '--headless',
                             '--infilter=CSV:44,34,76,1,,1041,false,true',
                             '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76,1', '--outdir', path.join(out, 'libreoffice'), file],
                 { stdio: 'ignore', timeout: 60_000 });
    execFileSync('ssconvert', [file, path.join(out, 'gnumeric.csv')], { stdio: 'ignore', timeout: 60_000 });
    return {
      LibreOffice: csvRows(readFileSync(path.join(out, 'libreoffice', 'kiroku.csv'), 'utf8')),
      Gnumeric: csvRows(readFileSync(path.join(out, 'gnumeric.csv'), 'utf8')),
    };
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}

test('the practice record, kept in this browser, is saved as CSV that spreadsheets keep as text', deadline, async () => {
  const page = await openPage(browser, {}, pageUrl + '#practice');
  // Answers as the program records them, from an earlier visit: problems
  // and answers that a spreadsheet reading them plainly takes for a date
  // (8/9), a number (4 9/12 as 4.75, 012 as 12) or a formula.
  const lines = [
    ['2026-04-01 09:05:12', 'subtract', '5', '5 7/12 - 1 5/6', '4 9/12', 'wrong:whole-not-lowered', '14.0'],
    ['2026-04-01 09:05:40', 'reduce', '1', '6/8', '8/9', 'wrong', '3.6'],
    ['2026-04-01 09:05:47', 'common', '1', '1/2 1/3', '3/6, 2/6', 'wrong', '30.0'],
    ['2026-04-01 09:06:03', 'lcm', '1', '4 6', '012', 'right', '4.2'],
    ['2026-04-01 09:06:10', 'add', '2', '1 1/2 + 2/3', '2 1/6', '=1+1', '12.4'],
  ];
  await page.evaluate((text) => localStorage.setItem('sansu-record', text), lines.map((l) => l.join('\t')).join('\n'));
  const saving = page.waitForEvent('download');
  await page.getByRole('button', { name: 'きろく' }).click();
  const download = await saving;
  assert.match(download.suggestedFilename(), /^sansu-kiroku-\d{8}\.csv$/);
  const bytes = readFileSync(await download.path());
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], 'UTF-8, marked so for spreadsheets');
  const text = bytes.subarray(3).toString('utf8');
  assert.ok(text.startsWith('日時,単元,レベル,問題,答え,結果,秒\r\n'), text);
  assert.ok(text.endsWith('\r\n') && !/[^\r]\n/.test(text), 'rows end with CR LF');
  assert.equal(text.split('\r\n')[2], '2026-04-01 09:05:40,reduce,1,"=""6/8""","=""8/9""",wrong,3.6');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-in');
  await closePage(page, pageUrl + '#practice');
  const asText = [3, 4, 5];  // problem, answer, and the result that looks like a formula
  for (const [name, rows] of Object.entries(spreadsheetsRead(bytes))) {
    assert.deepEqual(rows[0], ['日時', '単元', 'レベル', '問題', '答え', '結果', '秒'], name);
    assert.equal(rows.length, lines.length + 1, name);
    lines.forEach((line, i) => {
      assert.deepEqual(asText.map((c) => rows[i + 1][c]), asText.map((c) => line[c]), `${name}: ${line.join(' | ')}`);
    });
  }
});

// The numbers of a 最小公倍数 problem as practice writes them, full width
// (「１２と １８の 最小公倍数」), in ASCII: "12 18".
const practiceProblem = (text) => text.replace(/[０-９]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xfee0))
  .match(/(\d+)と (\d+)の 最小公倍数/)?.slice(1).join(' ');

test('practice answers go into the browser\'s record, every one stays there, and きろく saves them all', deadline, async () => {
  const page = await openPage(browser, {}, pageUrl + '#practice');
  await page.keyboard.press(await menuKey(page, '最小公倍数'));
  await settled(page);
  const gcd = (x, y) => (y === 0 ? x : gcd(y, x % y));
  const asked = [];
  for (let i = 0; i < 2; ++i) {
    const [a, b] = practiceProblem(await screenText(page)).split(' ').map(Number);
    const answer = String(a / gcd(a, b) * b);
    asked.push([`${a} ${b}`, answer]);
    await page.keyboard.type(answer);
    await page.keyboard.press('Enter');
    await settled(page);
    assert.match(await screenText(page), /せいかい/);
    await page.keyboard.press(' ');
    await settled(page);
  }
  const kept = async () => page.evaluate(() => localStorage.getItem('sansu-record'));
  const lines = (await kept()).split('\n');
  assert.equal(lines.length, 2, 'a line for each answer');
  lines.forEach((line, i) => {
    const fields = line.split('\t');
    assert.match(fields[0], /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
    assert.deepEqual(fields.slice(1, 6), ['lcm', '1', ...asked[i], 'right']);
  });
  await page.reload();
  await settled(page);
  assert.deepEqual((await kept()).split('\n'), lines, 'both kept when the page is opened again');
  const saving = page.waitForEvent('download');
  await page.getByRole('button', { name: 'きろく' }).click();
  const rows = csvRows(readFileSync(await (await saving).path(), 'utf8').slice(1));
  assert.deepEqual(rows.slice(1).map((row) => row.slice(1, 6)),
                   asked.map(([problem, answer]) => ['lcm', '1', `="${problem}"`, `="${answer}"`, 'right']));
  await closePage(page, pageUrl + '#practice');
});

test('in practice, the pad\'s ／ key types a fraction', deadline, async () => {
  const page = await openPage(browser, device(tablet), pageUrl + '#practice');
  for (const label of [await menuKey(page, '約分'), '1', 'スラッシュ（ぶんすうの せん）', '2']) {
    await tap(page, page.getByRole('button', { name: label, exact: true }));
  }
  await settled(page);
  // The answer stands in its figure: 1 over a bar over 2, behind the ＝.
  const screen = (await screenText(page)).split('\n');
  const middle = screen.findIndex((row) => /＝ +─+$/.test(row));
  const rows = screen.slice(middle - 1, middle + 2);
  assert.match(rows[0], /１$/);
  assert.match(rows[1], /＝ +─+$/);
  assert.match(rows[2], /２$/);
  await closePage(page, pageUrl + '#practice');
});

test('in practice, the pad writes a round\'s working step by step: Ｔ chooses it, ヒント gives the first move, ' +
     'ぜんぶけす mends a false step', deadline, async () => {
  const page = await openPage(browser, device(tablet), pageUrl + '#practice?seed=abc&level=5');
  const key = (label) => tap(page, page.getByRole('button', { name: label, exact: true }));
  const writing = 'Ｔ（れんしゅうの メニューで、書くものを かえる）';
  await key(writing);
  await key(writing);
  await settled(page);
  assert.ok((await screenText(page)).includes('Ｔ）書くもの： とちゅうの 式を ぜんぶ'));
  await key(await menuKey(page, '分数のひき算'));
  await settled(page);
  // The first problem's steps tapped on the pad, where each key was found
  // once (the pad stays where it is); the others' typed on a keyboard, which
  // is quicker.
  const where = new Map();
  for (const label of [...'0123456789', 'スペース', 'スラッシュ（ぶんすうの せん）', 'Enter']) {
    const box = await page.getByRole('button', { name: label, exact: true }).boundingBox();
    where.set(label, { x: box.x + box.width / 2, y: box.y + box.height / 2 });
  }
  let padTyping = true;
  const typeStep = async (step) => {
    if (padTyping) {
      for (const c of step) await tap(page, where.get(c === ' ' ? 'スペース' : c === '/' ? 'スラッシュ（ぶんすうの せん）' : c));
      await tap(page, where.get('Enter'));
    } else {
      await page.keyboard.type(step);
      await page.keyboard.press('Enter');
    }
    await settled(page);
  };
  const fullWidth = (n) => String(n).replace(/\d/g, (d) => String.fromCharCode(0xff10 + Number(d)));
  const digits = (text) => [...text.matchAll(/[０-９]+/g)].map((m) => Number([...m[0]].map(
    (c) => c.charCodeAt(0) - 0xff10).join('')));
  const gcd = (x, y) => (y === 0 ? x : gcd(y, x % y));
  for (let n = 1; n <= 10; ++n) {
    const rows = (await screenText(page)).split('\n');
    assert.ok(rows[0].startsWith(`れんしゅう　分数のひき算　${fullWidth(n)}もんめ`), rows.join('\n'));
    // The problem as the screen shows it: numerators, whole parts, denominators.
    const middle = rows.findIndex((row) => row.includes('－'));
    const [left, right] = rows[middle].split('－');
    const [c1, c2] = digits(rows[middle - 1]);
    const [b1, b2] = digits(rows[middle + 1]);
    const a1 = digits(left)[0] ?? 0;
    const a2 = digits(right.split('─')[0])[0] ?? 0;
    // The textbook's steps, worked here.
    const l = b1 / gcd(b1, b2) * b2;
    const pair = (w1, n1, w2, n2) => `${w1 ? w1 + ' ' : ''}${n1}/${l} ${w2 ? w2 + ' ' : ''}${n2}/${l}`;
    const mixed = (w, t, d) => (t === 0 ? `${w}` : `${w ? w + ' ' : ''}${t}/${d}`);
    let [w1, r1, r2] = [a1, c1 * (l / b1), c2 * (l / b2)];
    const steps = [];
    if (b1 !== b2) steps.push(pair(w1, r1, a2, r2));
    if (r1 < r2) {
      w1 -= 1;
      r1 += l;
      steps.push(pair(w1, r1, a2, r2));
    }
    const whole = w1 - a2;
    const top = r1 - r2;
    steps.push(mixed(whole, top, l));
    const g = gcd(top, l);
    if (top > 0 && g > 1) steps.push(mixed(whole, top / g, l / g));
    if (n === 1) {
      // A hint first, from the pad, in the problem's own denominators.
      await key('ヒント（？）');
      await settled(page);
      const hinted = (await screenText(page)).split('\n');
      assert.equal(hinted[2], 'ヒント');
      assert.ok(hinted[3].includes(fullWidth(b1)) && hinted[3].includes(fullWidth(b2)), hinted[3]);
      // A false step, one more in the first numerator: marked, then taken
      // away with ぜんぶけす for another try.
      await typeStep(pair(a1, c1 * (l / b1) + 1, a2, r2));
      const missed = await screenText(page);
      assert.equal(missed.split('\n')[2], 'もう一度 やって みよう。', missed);
      assert.ok(missed.includes('← ここ'), missed);
      await key('1行ぜんぶけす');
      await settled(page);
      assert.ok(!(await screenText(page)).includes('← ここ'), 'the false step and its mark taken away');
    }
    for (const step of steps) await typeStep(step);
    const done = (await screenText(page)).split('\n');
    assert.equal(done[2], n === 1 ? 'できました！ さいごまで 書けました。' : 'せいかい！ とちゅうの 式も ぜんぶ 書けました。',
                 `${steps.join(', ')}:\n${done.join('\n')}`);
    await tap(page, where.get('スペース'));
    await settled(page);
    padTyping = false;
  }
  // Nine problems right at the first try; the first, after its hint and its
  // false step, at the second.
  const summary = (await screenText(page)).split('\n');
  assert.equal(summary[0], 'れんしゅう　分数のひき算　おわり');
  for (const row of ['  １回目で せいかい          ９もん', '  ２回目で せいかい          １もん',
                     '  まちがい                   ０もん', '  この ラウンドの コード： abc']) {
    assert.ok(summary.includes(row), `${row}:\n${summary.join('\n')}`);
  }
  await closePage(page, pageUrl + '#practice?seed=abc&level=5');
});

describe('a round started from its code', () => {
  // The numbers of the first 最小公倍数 problem, as the screen shows them.
  const firstProblem = practiceProblem;
  // The terminal program's first 最小公倍数 problem for the code and level.
  const programsFirst = (code, level) => firstProblem(new TextDecoder('shift_jis').decode(execFileSync(
    program, ['--practice', '--no-record', '--seed', code, ...(level ? ['--level', String(level)] : [])],
    { input: '1\x1b\x1b' })));
  const gcd = (x, y) => (y === 0 ? x : gcd(y, x % y));

  test('an address with a code, and a level, starts the round the command line starts with them', deadline, async () => {
    for (const [address, code, level] of [['#practice?seed=class5&level=2', 'class5', 2],
                                          ['#practice?seed=K7m2x9ab', 'K7m2x9ab', 0]]) {
      const page = await openPage(browser, {}, pageUrl + address);
      assert.equal(await pressed(page, 'れんしゅう'), 'true', address);
      await page.keyboard.press('1');
      await settled(page);
      const shown = firstProblem(await screenText(page));
      assert.ok(shown, address);
      assert.equal(shown, programsFirst(code, level), address);
      await closePage(page, pageUrl + address);
    }
  });

  test('the 「コード」 panel, with a finger: the round of the code and level typed, and its summary says how', deadline, async () => {
    const page = await openPage(browser, device(tablet), pageUrl + '#practice');
    await tap(page, page.getByRole('button', { name: 'コード', exact: true }));
    const panel = page.getByRole('dialog', { name: 'コードで はじめる' });
    assert.equal(await panel.isVisible(), true);
    await panel.getByRole('textbox', { name: 'コード' }).fill('class5');
    await panel.getByRole('combobox', { name: 'レベル' }).selectOption('2');
    await tap(page, panel.getByRole('button', { name: 'はじめる' }));
    // The panel's close starts practice afresh in a task of its own: the
    // address says so once it has run.
    await page.waitForFunction(() => location.hash === '#practice?seed=class5&level=2');
    await settled(page);
    assert.equal(await panel.isVisible(), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-in', 'the keys go back to the program');
    await page.keyboard.press('1');
    await settled(page);
    assert.equal(firstProblem(await screenText(page)), programsFirst('class5', 2));
    for (let i = 0; i < 10; ++i) {
      const [a, b] = firstProblem(await screenText(page)).split(' ').map(Number);
      await page.keyboard.type(String(a / gcd(a, b) * b));
      await page.keyboard.press('Enter');
      await settled(page);
      await page.keyboard.press(' ');
      await settled(page);
    }
    const summary = (await screenText(page)).split('\n');
    assert.match(summary[0], /おわり/);
    const code = summary.find((row) => row.includes('コード：')).match(/コード： (\w+)/)[1];
    assert.equal(code, 'class5');
    const teacher = summary.slice(summary.findIndex((row) => row.includes('先生へ'))).slice(0, 2).join('\n');
    assert.equal(teacher, '  先生へ： 同じ 問題から 始めるには、画面の 下の 「コード」で\n' +
                          '  　この コードと レベル ２を 入れます。');
    assert.ok(!summary.join('\n').includes('sansu --'), 'no command line on the page');
    await closePage(page, pageUrl + '#practice?seed=class5&level=2');
  });

  test('a code of other characters is refused in the panel, which closes with Escape', deadline, async () => {
    const page = await openPage(browser, device(desktop), pageUrl + '#practice');
    await page.getByRole('button', { name: 'コード', exact: true }).click();
    const panel = page.getByRole('dialog', { name: 'コードで はじめる' });
    await panel.getByRole('textbox', { name: 'コード' }).fill('ab-c');
    await panel.getByRole('button', { name: 'はじめる' }).click();
    assert.equal(await panel.isVisible(), true, 'the panel stays');
    assert.ok(page.url().endsWith('#practice'), page.url());
    await page.keyboard.press('Escape');
    assert.equal(await panel.isVisible(), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-in');
    assert.equal((await screenText(page)).split('\n')[0], 'れんしゅう', 'the practice menu, still there');
    await closePage(page, pageUrl + '#practice');
  });
});

describe('the worksheet panel builds the sheets in the page and prints them', () => {
  // Each print the page asks for, with the document printed.
  async function watchPrints(page) {
    await page.addInitScript(() => {
      window.print = () => window.top.postMessage({ printed: document.documentElement.outerHTML }, '*');
    });
    await page.evaluate(() => {
      window.printed = [];
      window.addEventListener('message', (event) => {
        if (event.data && event.data.printed) window.printed.push(event.data.printed);
      });
    });
  }

  async function printedDocument(page) {
    await page.waitForFunction(() => window.printed.length > 0);
    return page.evaluate(() => document.querySelector('iframe').srcdoc);
  }

  const sansuSays = (...args) => execFileSync(program, ['--worksheet', ...args], { encoding: 'utf8', maxBuffer: 1 << 26 });

  test('with a pointer: the choices made, the document is the command line\'s', deadline, async () => {
    const page = await openPage(browser, device(desktop));
    await page.reload();
    await watchPrints(page);
    await settled(page);
    await page.getByRole('button', { name: 'プリント' }).click();
    const panel = page.getByRole('dialog', { name: 'プリントを作る' });
    await panel.getByLabel('単元').selectOption('subtract');
    await panel.getByLabel('レベル').selectOption('4');
    await panel.getByLabel('1枚の問題の数').fill('8');
    await panel.getByLabel('枚数').fill('2');
    await panel.getByLabel('答えのページも付ける').uncheck();
    await panel.getByRole('button', { name: '印刷する' }).click();
    const html = await printedDocument(page);
    const code = html.match(/コード ([a-z0-9]+)</)[1];
    assert.ok(html === sansuSays('subtract:4', '--count', '8', '--versions', '2', '--no-answers', '--seed', code),
              'the same document as sansu --worksheet');
    assert.equal(await panel.isVisible(), false);
    // The program went on at its menu meanwhile, and has the keys again.
    await keysWorkExercise3(page);
    await closePage(page);
  });

  // A teacher with only the page reprints a set from the code on its first
  // sheet, on B5, with a title: each level is offered with its description,
  // and a sheet is a full page unless the count is changed.
  test('a set printed again from its code, with a title, on B5: the command line\'s document', deadline, async () => {
    const page = await openPage(browser, device(desktop));
    await page.reload();
    await watchPrints(page);
    await settled(page);
    await page.getByRole('button', { name: 'プリント' }).click();
    const panel = page.getByRole('dialog', { name: 'プリントを作る' });
    await panel.getByLabel('単元').selectOption('reduce');
    const level = panel.getByLabel('レベル');
    assert.match(await level.locator('option').nth(1).textContent(), /^レベル 2：最大公約数でわる/);
    await level.selectOption('2');
    await panel.getByLabel('用紙').selectOption('b5');
    await panel.getByLabel('枚数').fill('3');
    await panel.getByLabel('題名').fill('5年1組 <やくぶん> & "まとめ"');
    await panel.getByLabel('コード').fill('Class5');
    await panel.getByRole('button', { name: '印刷する' }).click();
    const html = await printedDocument(page);
    assert.ok(html === sansuSays('reduce:2', '--paper', 'b5', '--versions', '3', '--title', '5年1組 <やくぶん> & "まとめ"',
      '--seed', 'Class5'), 'the same document as sansu --worksheet, a full page to each sheet');
    await closePage(page);
  });

  test('with the keyboard: typed into the panel, not the program; Escape closes it', deadline, async () => {
    const page = await openPage(browser, device(desktop));
    await page.reload();
    await watchPrints(page);
    await settled(page);
    await tabTo(page, 'プリント');
    await page.keyboard.press('Enter');
    const panel = page.getByRole('dialog', { name: 'プリントを作る' });
    await panel.waitFor();
    // The levels follow the topic: three for the least common multiple.
    await panel.getByLabel('単元').focus();
    await page.keyboard.press('Home');
    const levels = await panel.getByLabel('レベル').locator('option').allTextContents();
    assert.deepEqual(levels.map((l) => l.slice(0, l.indexOf('：'))), ['レベル 1', 'レベル 2', 'レベル 3']);
    await panel.getByLabel('1枚の問題の数').focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('5');
    await page.keyboard.press('Escape');
    assert.equal(await panel.isVisible(), false, 'Escape closes the panel');
    assert.equal(await screenBecomes(page, menu), menu, 'nothing typed reached the program');
    await page.getByRole('button', { name: 'プリント' }).click();
    assert.equal(await panel.getByLabel('1枚の問題の数').inputValue(), '5', 'the choices kept');
    await panel.getByLabel('1枚の問題の数').focus();
    await page.keyboard.press('Enter');  // submits: prints
    const html = await printedDocument(page);
    const code = html.match(/コード ([a-z0-9]+)</)[1];
    assert.ok(html === sansuSays('lcm:1', '--count', '5', '--seed', code), 'the same document as sansu --worksheet');
    await closePage(page);
  });
});
