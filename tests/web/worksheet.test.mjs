// Printed worksheets, the way a teacher prints them: the document that
// `sansu --worksheet` writes, opened in headless Chromium and printed to PDF
// at A4 (or B5), then read back with poppler's pdfinfo, pdftotext and
// pdftoppm; checked with the Nu HTML checker and axe-core.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { deadline, launch, openDocument } from './driver.mjs';
import { edge, mm, pagePicture, papers, pdfInfo, pdfText, pdfWords } from './pdf.mjs';

const program = process.env.SANSU_PROGRAM;
const here = path.dirname(new URL(import.meta.url).pathname);
const work = mkdtempSync(path.join(tmpdir(), 'sansu-worksheet-'));
let browser;

before(async () => { browser = await launch(); });
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

let made = 0;
// The document for these arguments, written to a file of its own.
function makeSheet(args) {
  const html = execFileSync(program, ['--worksheet', ...args], { maxBuffer: 1 << 28 });
  const file = path.join(work, `sheet${++made}.html`);
  writeFileSync(file, html);
  return file;
}

// Opens the document; it may load nothing but itself.
async function open(file) {
  const page = await openDocument(browser, file);
  await page.emulateMedia({ media: 'print' });
  return page;
}

async function printPdf(page, paper) {
  const file = path.join(work, `print${++made}.pdf`);
  await page.pdf(paper === 'b5' ? { path: file, preferCSSPageSize: true } : { path: file, format: 'A4' });
  assert.deepEqual(page.requests, [page.url0], 'the document loaded nothing but itself');
  return file;
}

// Each page of the document as the reader sees it: its kind (a sheet, a
// key, the table of a class set's answers), its header and footer, and
// each problem's number and the digits of its figures, its answer and its
// working.
async function documentPages(page) {
  return page.$$eval('section.page', (sections) => sections.map((section) => ({
    kind: ['sheet', 'key', 'table'].find((k) => section.classList.contains(k)),
    head: section.querySelector('header').textContent,
    footer: section.querySelector('footer').textContent,
    problems: [...section.querySelectorAll('ol > li')].map((li) => {
      const number = li.querySelector('.no').textContent;
      const rest = li.textContent.slice(li.textContent.indexOf(number) + number.length);
      return { number, digits: [...rest].filter((c) => /[0-9]/.test(c)).sort().join('') };
    }),
  })));
}

describe('pages: as many problems as fit, every page printed once, footers with the code and the page', () => {
  // The pages each document must print: its sheets, then for a class set
  // the table of answers, then the keys.
  const cases = [
    { args: ['add:4', '--seed', 'class5', '--versions', '2'], pages: 5, tables: 1 },
    { args: ['lcm:2', '--count', '25', '--seed', 'x1'], pages: 4, tables: 0 },
    { args: ['mixed:3', '--count', '7', '--versions', '3', '--no-answers', '--seed', 'm'], pages: 3, tables: 0 },
    { args: ['reduce', '--paper', 'b5', '--seed', 'b'], pages: 2, tables: 0, paper: 'b5' },
    { args: ['subtract:7', '--paper', 'b5', '--versions', '20', '--count', '12', '--seed', 'v'], pages: 82, tables: 2, paper: 'b5' },
  ];
  for (const c of cases) {
    test(c.args.join(' '), deadline, async () => {
      const page = await open(makeSheet(c.args));
      const info = pdfInfo(await printPdf(page, c.paper));
      const paper = papers[c.paper || 'a4'];
      assert.equal(info.pages, c.pages);
      assert.ok(Math.abs(info.width - paper.width * mm) < 1 && Math.abs(info.height - paper.height * mm) < 1,
        `page size ${info.width} x ${info.height}`);
      const pages = await documentPages(page);
      assert.equal(pages.length, info.pages, 'one printed page for each page of the document');
      assert.equal(pages.filter((p) => p.kind === 'table').length, c.tables);
      // The footers, sheet by sheet and then key by key, each sheet's code
      // on its sheet's pages and on its key's, in the same order.
      for (const kind of ['sheet', 'key']) {
        const codes = [];
        let previous = { n: 0, of: 0 };
        for (const p of pages.filter((q) => q.kind === kind)) {
          const code = p.footer.match(/コード (\w+)/)[1];
          const [n, of] = p.footer.match(/(\d+) \/ (\d+) ページ/).slice(1).map(Number);
          if (n === 1) {
            assert.equal(previous.n, previous.of, 'the sheet before ended on its last page');
            codes.push(code);
          } else {
            assert.deepEqual([n, of], [previous.n + 1, previous.of]);
          }
          assert.equal(code, codes.at(-1));
          previous = { n, of };
        }
        if (kind === 'sheet') page.codes = codes;
        else if (!c.args.includes('--no-answers')) assert.deepEqual(codes, page.codes, 'the keys in the sheets\' order');
      }
      assert.equal(page.codes[0], c.args[c.args.indexOf('--seed') + 1]);
      assert.equal(new Set(page.codes).size, page.codes.length, 'every sheet has a code of its own');
      await page.context().close();
    });
  }
});

describe('every problem and every working on one page, inside the margins', () => {
  const cases = [
    { args: ['add:6', '--versions', '4', '--seed', 'big'] },
    { args: ['subtract:7', '--count', '20', '--seed', 'sub'] },
    { args: ['mixed:7', '--count', '30', '--seed', 'mix', '--title', 'ふくしゅう プリント'] },
    { args: ['gcd:3', '--count', '14', '--versions', '2', '--seed', 'g'] },
    { args: ['common:3', '--count', '12', '--paper', 'b5', '--seed', 'c'], paper: 'b5' },
    // The longest titles wrap inside the header, on either paper.
    { args: ['add:2', '--seed', 't', '--title', 'W'.repeat(80)] },
    { args: ['lcm:1', '--seed', 't', '--paper', 'b5', '--title', '漢'.repeat(80)], paper: 'b5' },
    { args: ['reduce:3', '--seed', 't', '--paper', 'b5', '--versions', '3', '--title', '5年1組 ' + 'あ'.repeat(60)], paper: 'b5' },
  ];
  for (const c of cases) {
    test(c.args.join(' ').slice(0, 80), deadline, async () => {
      const page = await open(makeSheet(c.args));
      const pdfPages = pdfWords(await printPdf(page, c.paper));
      const pages = await documentPages(page);
      assert.equal(pdfPages.length, pages.length);
      // No part of any problem or page is cut off, and the header's lines
      // (a long title's two included) stay inside the header.
      const clipped = await page.$$eval('ol > li, section.page, table', (all) => all
        .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
        .map((e) => e.textContent.slice(0, 40)));
      assert.deepEqual(clipped, []);
      const outside = await page.$$eval('.head', (heads) => heads.flatMap((head) => {
        const box = head.getBoundingClientRect();
        return [...head.children].filter((e) => {
          const range = document.createRange();
          range.selectNodeContents(e);
          const r = range.getBoundingClientRect();
          return r.top < box.top - 1 || r.bottom > box.bottom + 1 || r.left < box.left - 1 || r.right > box.right + 1;
        }).map((e) => e.textContent.slice(0, 40));
      }));
      assert.deepEqual(outside, []);
      pdfPages.forEach((pdf, i) => {
        for (const w of pdf.words) {
          const middle = (w.y0 + w.y1) / 2;
          assert.ok(w.x0 >= edge && w.x1 <= pdf.width - edge && middle >= edge && middle <= pdf.height - edge,
            `page ${i + 1}: "${w.text}" at ${w.x0},${w.y0} lies outside the margins`);
        }
        // Each word belongs to the problem whose number stands last above
        // it in its column; a problem's digits are all on its page.
        const labels = pages[i].kind === 'table' ? [] : pdf.words.filter((w) => /^\(\d+\)$/.test(w.text));
        assert.deepEqual(labels.map((w) => w.text).sort(), pages[i].problems.map((p) => p.number).sort(),
          `page ${i + 1}: the problems' numbers`);
        const digits = new Map(labels.map((w) => [w.text, []]));
        const top = labels.length ? Math.min(...labels.map((w) => w.y0)) - 10 * mm : 0;
        for (const w of pdf.words) {
          if (labels.includes(w) || w.y0 < top || /ページ|コード/.test(w.text) || w.y0 > pdf.height - 20 * mm) continue;
          const column = labels.filter((l) => (l.x0 < pdf.width / 2) === (w.x0 < pdf.width / 2));
          // A fraction's numerator stands above its problem's number.
          const owner = column.filter((l) => l.y0 - 10 * mm <= w.y0).sort((a, b) => b.y0 - a.y0)[0];
          if (owner) digits.get(owner.text).push(...[...w.text].filter((ch) => /[0-9]/.test(ch)));
        }
        for (const p of pages[i].problems) {
          assert.equal(digits.get(p.number).sort().join(''), p.digits, `page ${i + 1}, problem ${p.number}`);
        }
      });
      await page.context().close();
    });
  }
});

// Every problem and working of many sheets fits its cell, on either paper:
// the widest numbers each level gives, with numbers of three digits.
describe('no problem or working is cut off, whatever its numbers', () => {
  for (const paper of ['a4', 'b5']) {
    // As many problems as a sheet holds, or as the level has where that is fewer.
    for (const [topic, count] of [['lcm:3', 70], ['gcd:3', 120], ['reduce:3', 120], ['common:3', 120], ['add:6', 120],
                                  ['subtract:7', 120], ['add:5', 120], ['subtract:6', 120], ['add:4', 40],
                                  ['subtract:4', 120], ['mixed:7', 120]]) {
      test(`${topic} on ${paper}`, deadline, async () => {
        const versions = count < 120 ? '1' : '4';
        const page = await open(makeSheet([topic, '--count', String(count), '--versions', versions, '--paper', paper, '--seed', 'wide']));
        const clipped = await page.$$eval('ol > li, table', (all) => all
          .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
          .map((e) => e.textContent));
        assert.deepEqual(clipped, []);
        await page.context().close();
      });
    }
  }
});

test('the fraction bars are printed as lines, every one where its fraction stands', deadline, async () => {
  const page = await open(makeSheet(['mixed:7', '--count', '12', '--seed', 'bars']));
  const pdf = await printPdf(page, 'a4');
  // Each bar: the bottom border of a numerator, in points from its page's top left.
  const bars = await page.$$eval('section.page', (sections) => sections.map((section) => {
    // The page's block stands inside the print margin of its paper.
    const margin = 8 * 96 / 25.4;
    const box = section.getBoundingClientRect();
    const origin = { left: box.left - margin, top: box.top - margin };
    return [...section.querySelectorAll('.n')].map((n) => {
      const r = n.getBoundingClientRect();
      const border = parseFloat(getComputedStyle(n).borderBottomWidth);
      return { left: (r.left - origin.left) * 0.75, right: (r.right - origin.left) * 0.75,
        top: (r.bottom - border - origin.top) * 0.75, bottom: (r.bottom - origin.top) * 0.75 };
    });
  }));
  const dpi = 150;
  const scale = dpi / 72;
  let seen = 0;
  bars.forEach((pageBars, i) => {
    if (pageBars.length === 0) return;
    const picture = pagePicture(pdf, i + 1, dpi, work);
    for (const bar of pageBars) {
      // The darkest row of the bar's band: dark along the bar's length.
      let darkest = 0;
      for (let y = Math.floor(bar.top * scale) - 1; y <= Math.ceil(bar.bottom * scale) + 1; ++y) {
        let dark = 0;
        let all = 0;
        for (let x = Math.ceil(bar.left * scale) + 1; x < Math.floor(bar.right * scale) - 1; ++x, ++all) {
          if (picture.pixels[y * picture.width + x] < 128) ++dark;
        }
        darkest = Math.max(darkest, dark / all);
      }
      assert.ok(darkest > 0.95, `page ${i + 1}: the bar at ${bar.left.toFixed(1)},${bar.top.toFixed(1)} is missing`);
      ++seen;
    }
  });
  assert.ok(seen > 12, 'the sheet and its key have fractions');
  await page.context().close();
});

describe('valid HTML and accessible', () => {
  const cases = [
    ['add:4', '--title', '5年1組 <たし算> & "ふくしゅう"', '--seed', 'v'],
    ['mixed:7', '--count', '20', '--paper', 'b5', '--seed', 'w'],
    ['lcm:3', '--no-answers', '--seed', 'l'],
  ];
  test('the Nu HTML checker finds no error', deadline, () => {
    const files = cases.map(makeSheet);
    const jar = path.join(here, 'node_modules/vnu-jar/build/dist/vnu.jar');
    const result = spawnSync('java', ['-jar', jar, '--errors-only', ...files], { encoding: 'utf8' });
    // vnu reports on standard error, nothing when there is no error.
    assert.equal(result.stderr, '');
    assert.equal(result.status, 0);
  });
  for (const args of cases) {
    test(`axe-core finds no violation: ${args.join(' ')}`, deadline, async () => {
      const page = await open(makeSheet(args));
      assert.equal(await page.title(), args[1] === '--title' ? args[2] : 'さんすう プリント');
      await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
      const violations = await page.evaluate(async () => (await window.axe.run()).violations
        .map((v) => `${v.id}: ${v.nodes.length}`));
      assert.deepEqual(violations, []);
      await page.context().close();
    });
  }
});

// A class set as a teacher prints it: 30 sheets of a full page each, each
// with its score box and its number, then the table of answers, then 30
// keys in the same order, each with the same number.
test('a class set: 30 different sheets, the table of answers, 30 keys in the same order', deadline, async () => {
  const started = process.hrtime.bigint();
  const file = makeSheet(['add:4', '--versions', '30', '--seed', 'class5']);
  const page = await open(file);
  const pdf = await printPdf(page, 'a4');
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  const pages = await documentPages(page);
  const count = pages[0].problems.length;
  assert.ok(count >= 10, `a full page holds ${count}`);
  assert.equal(pdfInfo(pdf).pages, pages.length);
  assert.deepEqual(pages.map((p) => p.kind), [...Array(30).fill('sheet'), ...pages.filter((p) => p.kind === 'table').map(() => 'table'), ...Array(30).fill('key')]);
  const text = pdfText(pdf);
  pages.forEach((p, i) => {
    if (p.kind === 'table') return;
    const number = (p.kind === 'sheet' ? i : i - (pages.length - 30)) + 1;
    const printed = text[i].replace(/\s+/g, '');
    assert.ok(printed.includes(`${number}ばん（${number}／30）`), `page ${i + 1}: the sheet's number`);
    if (p.kind === 'sheet') {
      assert.ok(printed.includes(`／${count}もん`), `page ${i + 1}: the score box`);
      assert.ok(/年.*組.*番.*なまえ/.test(printed) && printed.includes('月') && printed.includes('日'), `page ${i + 1}: the class, the name and the date`);
    } else {
      assert.ok(printed.includes('答え'), `page ${i + 1}: marked as a key`);
    }
  });
  const sheets = pages.filter((p) => p.kind === 'sheet');
  assert.equal(new Set(sheets.map((p) => p.problems.map((q) => q.digits).join(' '))).size, 30, 'thirty different sheets');
  console.log(`class set: ${pdfInfo(pdf).pages} pages, written and printed in ${seconds.toFixed(1)} s`);
  await page.context().close();
});

// The ink of a box of a page: the rows from the first to the last that
// have a dark pixel, in millimetres.
function inkHeight(picture, box, dpi) {
  const scale = dpi / 25.4;
  let first = -1;
  let last = -1;
  for (let y = Math.floor(box.top * scale); y <= Math.ceil(box.bottom * scale); ++y) {
    for (let x = Math.ceil(box.left * scale); x < Math.floor(box.right * scale); ++x) {
      if (picture.pixels[y * picture.width + x] < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? 0 : (last - first + 1) / scale;
}

// Print type large enough to read at arm's length: a fraction's digits
// about 5 mm high on either paper, measured in the printed picture; a whole
// part larger still.
describe('digits printed large: a fraction\'s about 5 mm high, a whole part higher', () => {
  for (const paper of ['a4', 'b5']) {
    test(paper, deadline, async () => {
      const page = await open(makeSheet(['add:6', '--paper', paper, '--seed', 'ink', '--no-answers']));
      const pdf = await printPdf(page, paper);
      // The digits' boxes on the first page, in mm from its top left: each
      // element's line, the bar below a numerator left out.
      const boxes = await page.$eval('section.page', (section) => {
        const mm = 96 / 25.4;
        // The page's block stands inside the print margin of its paper.
        const box0 = section.getBoundingClientRect();
        const origin = { left: box0.left - 8 * mm, top: box0.top - 8 * mm };
        const box = (e) => {
          const r = e.getBoundingClientRect();
          const bar = parseFloat(getComputedStyle(e).borderBottomWidth);
          return { left: (r.left - origin.left) / mm, right: (r.right - origin.left) / mm,
            top: (r.top - origin.top) / mm, bottom: (r.bottom - bar - 1 - origin.top) / mm };
        };
        return { fractions: [...section.querySelectorAll('.q .n, .q .d')].map(box), wholes: [...section.querySelectorAll('.q .w')].map(box) };
      });
      const dpi = 600;
      const picture = pagePicture(pdf, 1, dpi, work);
      const fraction = Math.min(...boxes.fractions.map((b) => inkHeight(picture, b, dpi)));
      const whole = Math.min(...boxes.wholes.map((b) => inkHeight(picture, b, dpi)));
      assert.ok(boxes.fractions.length > 10 && boxes.wholes.length > 4);
      assert.ok(fraction >= 4.4, `a fraction's digits ${fraction.toFixed(2)} mm high`);
      assert.ok(whole >= 1.25 * fraction, `a whole part's digits ${whole.toFixed(2)} mm high`);
      console.log(`${paper}: digits ${fraction.toFixed(2)} mm in a fraction, ${whole.toFixed(2)} mm in a whole part`);
      await page.context().close();
    });
  }
});

// A word above the pupils' grade has its reading printed above it: 仮 at
// たし算 level 2, for pupils of grade 4.
test('a reading printed above a kanji above the grade', deadline, async () => {
  const page = await open(makeSheet(['add:2', '--seed', 'ruby', '--no-answers']));
  const [pdf] = pdfWords(await printPdf(page, 'a4'));
  const kanji = pdf.words.find((w) => w.text.includes('仮'));
  const middle = (w) => (w.y0 + w.y1) / 2;
  const reading = pdf.words.find((w) => w.text === 'か' && middle(w) < middle(kanji) - 3 && w.x1 > kanji.x0 && w.x0 < kanji.x1);
  assert.ok(kanji && reading, 'か over 仮');
  await page.context().close();
});
