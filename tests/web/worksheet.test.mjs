// Printed worksheets, the way a teacher prints them: the document that
// `sansu --worksheet` writes, opened in headless Chromium and printed to PDF
// at A4 (or B5), then read back with poppler's pdfinfo, pdftotext and
// pdftoppm; checked with the Nu HTML checker and axe-core.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { deadline, launch, openDocument } from './driver.mjs';

const program = process.env.SANSU_PROGRAM;
const here = path.dirname(new URL(import.meta.url).pathname);
const work = mkdtempSync(path.join(tmpdir(), 'sansu-worksheet-'));
let browser;

before(async () => { browser = await launch(); });
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

const mm = 72 / 25.4;  // PDF points in a millimetre
const papers = {
  a4: { width: 210, height: 297 },
  b5: { width: 182, height: 257 },
};
// Nothing may come nearer an edge of the paper than a printer can print.
const edge = 7 * mm;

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

function pdfInfo(pdf) {
  const text = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  const size = text.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/);
  return {
    pages: Number(text.match(/Pages:\s+(\d+)/)[1]),
    width: Number(size[1]),
    height: Number(size[2]),
  };
}

// Every page's words and their boxes, in points from the page's top left.
function pdfWords(pdf) {
  const text = execFileSync('pdftotext', ['-bbox', pdf, '-'], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return text.split('<page ').slice(1).map((page) => {
    const words = [];
    for (const m of page.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)) {
      words.push({ x0: Number(m[1]), y0: Number(m[2]), x1: Number(m[3]), y1: Number(m[4]), text: m[5] });
    }
    return {
      width: Number(page.match(/width="([\d.]+)"/)[1]),
      height: Number(page.match(/height="([\d.]+)"/)[1]),
      words,
    };
  });
}

// Each page of the document as the reader sees it: its footer, and each
// problem's number and the digits of its figures or sentences.
async function documentPages(page) {
  return page.$$eval('section.page', (sections) => sections.map((section) => ({
    key: section.classList.contains('key'),
    footer: section.querySelector('footer').textContent,
    problems: [...section.querySelectorAll('ol > li')].map((li) => {
      const number = li.querySelector('.no').textContent;
      const rest = li.textContent.slice(li.textContent.indexOf(number) + number.length);
      return { number, digits: [...rest].filter((c) => /[0-9０-９]/.test(c)).sort().join('') };
    }),
  })));
}

describe('pages: a fixed number of problems on each, footers with the code and the page', () => {
  const cases = [
    { args: ['add:4', '--seed', 'class5', '--versions', '2'], sheets: 2, keys: 2, versions: 2 },
    { args: ['lcm:2', '--count', '25', '--seed', 'x1'], sheets: 3, keys: 3, versions: 1 },
    { args: ['mixed:3', '--count', '7', '--versions', '3', '--no-answers', '--seed', 'm'], sheets: 2, keys: 0, versions: 3 },
    { args: ['reduce', '--count', '10', '--paper', 'b5', '--seed', 'b'], sheets: 1, keys: 1, versions: 1, paper: 'b5' },
  ];
  for (const c of cases) {
    test(c.args.join(' '), deadline, async () => {
      const page = await open(makeSheet(c.args));
      const info = pdfInfo(await printPdf(page, c.paper));
      const paper = papers[c.paper || 'a4'];
      assert.equal(info.pages, c.versions * (c.sheets + c.keys));
      assert.ok(Math.abs(info.width - paper.width * mm) < 1 && Math.abs(info.height - paper.height * mm) < 1,
        `page size ${info.width} x ${info.height}`);
      const pages = await documentPages(page);
      assert.equal(pages.length, info.pages);
      // The footers, sheet by sheet and then key by key, each sheet's code
      // on its sheet's pages and on its key's.
      const codes = [];
      pages.forEach((p, i) => {
        const part = p.key ? c.keys : c.sheets;
        const index = p.key ? i - c.versions * c.sheets : i;
        const n = (index % part) + 1;
        const code = p.footer.match(/コード (\w+)/)[1];
        if (!p.key && n === 1) codes.push(code);
        assert.equal(code, codes[Math.floor(index / part)], `page ${i + 1}`);
        assert.match(p.footer, new RegExp(`${p.key ? 'こたえ ' : ''}${n} / ${part} ページ`));
      });
      assert.equal(codes[0], c.args[c.args.indexOf('--seed') + 1]);
      assert.equal(new Set(codes).size, c.versions, 'every sheet has a code of its own');
      await page.context().close();
    });
  }
});

describe('every problem and every working on one page, inside the margins', () => {
  const cases = [
    { args: ['add:5', '--versions', '4', '--seed', 'big'] },
    { args: ['subtract:5', '--count', '20', '--seed', 'sub'] },
    { args: ['mixed:5', '--count', '30', '--seed', 'mix', '--title', 'ふくしゅう プリント'] },
    { args: ['gcd:3', '--count', '14', '--seed', 'g'] },
    { args: ['common:3', '--count', '12', '--paper', 'b5', '--seed', 'c'], paper: 'b5' },
  ];
  for (const c of cases) {
    test(c.args.join(' '), deadline, async () => {
      const page = await open(makeSheet(c.args));
      const pdfPages = pdfWords(await printPdf(page, c.paper));
      const pages = await documentPages(page);
      assert.equal(pdfPages.length, pages.length);
      // No part of any problem is cut off by its cell or runs past the page.
      const clipped = await page.$$eval('ol > li, section.page', (all) => all
        .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
        .map((e) => e.textContent.slice(0, 40)));
      assert.deepEqual(clipped, []);
      pdfPages.forEach((pdf, i) => {
        for (const w of pdf.words) {
          const middle = (w.y0 + w.y1) / 2;
          assert.ok(w.x0 >= edge && w.x1 <= pdf.width - edge && middle >= edge && middle <= pdf.height - edge,
            `page ${i + 1}: "${w.text}" at ${w.x0},${w.y0} lies outside the margins`);
        }
        // Each word belongs to the problem whose number stands last above
        // it in its column; a problem's digits are all on its page.
        const labels = pdf.words.filter((w) => /^（[０-９]+）$/.test(w.text));
        assert.deepEqual(labels.map((w) => w.text).sort(), pages[i].problems.map((p) => p.number).sort(),
          `page ${i + 1}: the problems' numbers`);
        const digits = new Map(labels.map((w) => [w.text, []]));
        const top = labels.length ? Math.min(...labels.map((w) => w.y0)) - 12 : 0;
        for (const w of pdf.words) {
          if (labels.includes(w) || w.y0 < top || /ページ|コード/.test(w.text) || w.y0 > pdf.height - 20 * mm) continue;
          const column = labels.filter((l) => (l.x0 < pdf.width / 2) === (w.x0 < pdf.width / 2));
          const owner = column.filter((l) => l.y0 - 12 <= w.y0).sort((a, b) => b.y0 - a.y0)[0];
          if (owner) digits.get(owner.text).push(...[...w.text].filter((ch) => /[0-9０-９]/.test(ch)));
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
// the widest numbers each level gives.
describe('no problem or working is cut off, whatever its numbers', () => {
  for (const paper of ['a4', 'b5']) {
    for (const topic of ['lcm:3', 'gcd:3', 'reduce:3', 'common:3', 'add:5', 'subtract:5', 'add:4', 'subtract:4']) {
      test(`${topic} on ${paper}`, deadline, async () => {
        const page = await open(makeSheet([topic, '--count', '30', '--versions', '20', '--paper', paper, '--seed', 'wide']));
        const clipped = await page.$$eval('ol > li', (all) => all
          .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
          .map((e) => e.textContent));
        assert.deepEqual(clipped, []);
        await page.context().close();
      });
    }
  }
});

// A greyscale picture of a page, as pdftoppm writes it (binary PGM).
function pagePicture(pdf, number, dpi) {
  const base = path.join(work, `picture${++made}`);
  execFileSync('pdftoppm', ['-gray', '-r', String(dpi), '-f', String(number), '-l', String(number), '-singlefile', pdf, base]);
  const data = readFileSync(base + '.pgm');
  const header = data.toString('latin1', 0, 64).match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  return { width: Number(header[1]), height: Number(header[2]), pixels: data.subarray(header[0].length) };
}

test('the fraction bars are printed as lines, every one where its fraction stands', deadline, async () => {
  const page = await open(makeSheet(['mixed:5', '--count', '12', '--seed', 'bars']));
  const pdf = await printPdf(page, 'a4');
  // Each bar: the bottom border of a numerator, in points from its page's top left.
  const bars = await page.$$eval('section.page', (sections) => sections.map((section) => {
    const origin = section.getBoundingClientRect();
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
    const picture = pagePicture(pdf, i + 1, dpi);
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
    ['mixed:5', '--count', '20', '--paper', 'b5', '--seed', 'w'],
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

test('a class set: 30 different sheets of addition level 4 with their keys', deadline, async () => {
  const started = process.hrtime.bigint();
  const file = makeSheet(['add:4', '--versions', '30', '--seed', 'class5']);
  const page = await open(file);
  const pdf = await printPdf(page, 'a4');
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  assert.equal(pdfInfo(pdf).pages, 30 * 2 + 30 * 2);
  const sheets = (await documentPages(page)).filter((p) => !p.key);
  const firstNumbers = sheets.filter((_, i) => i % 2 === 0).map((p) => p.problems.map((q) => q.digits).join(' '));
  assert.equal(new Set(firstNumbers).size, 30, 'thirty different sheets');
  console.log(`class set: ${pdfInfo(pdf).pages} pages, written and printed in ${seconds.toFixed(1)} s`);
  await page.context().close();
});
