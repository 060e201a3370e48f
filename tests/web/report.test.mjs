// The class report, the way a teacher prints it: `sansu --report` on the
// records of a made-up class (bench/report_records.py), the document opened
// in headless Chromium and printed to PDF at A4, read back with poppler;
// checked with the Nu HTML checker and axe-core.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { deadline, launch, openDocument } from './driver.mjs';

const program = process.env.SANSU_PROGRAM;
const here = path.dirname(new URL(import.meta.url).pathname);
const work = mkdtempSync(path.join(tmpdir(), 'sansu-report-'));
let browser;

before(async () => { browser = await launch(); });
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

// A class's records: pupils with Japanese names, over `weeks` weeks, every
// fifth saved as the page saves it.
function records(name, pupils, lines, weeks) {
  const folder = path.join(work, name);
  execFileSync('python3', [path.join(here, '../../bench/report_records.py'), folder, String(pupils),
    String(lines), '--class', '--weeks', String(weeks), '--csv', '5']);
  return readdirSync(folder).sort().map((f) => path.join(folder, f));
}

let made = 0;
function makeReport(files) {
  const html = execFileSync(program, ['--report', ...files], { maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'ignore'] });
  const file = path.join(work, `report${++made}.html`);
  writeFileSync(file, html);
  return file;
}

const open = (file) => openDocument(browser, file);

function pdfPages(pdf) {
  const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return text.split('\f').slice(0, -1);
}

const classFiles = () => records('class', 30, 1000, 8);

test('printed on A4: the class pages, then a page for each pupil with its charts', deadline, async () => {
  const page = await open(makeReport(classFiles()));
  await page.emulateMedia({ media: 'print' });
  const pdf = path.join(work, 'class.pdf');
  await page.pdf({ path: pdf, format: 'A4' });
  assert.deepEqual(page.requests, [page.url0], 'the document loaded nothing but itself');
  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  assert.match(info, /Page size:\s+59[456]\.\d+ x 84[12]\.\d+ pts \(A4\)/);
  const pages = pdfPages(pdf);
  const names = await page.$$eval('.pupil h2', (headings) => headings.map((h) => h.textContent));
  assert.equal(names.length, 30);
  // Each pupil's page begins a printed page of its own, and fits on it.
  const pupilPages = pages.filter((text) => /さんの算数の練習/.test(text));
  assert.equal(pupilPages.length, 30);
  for (const [i, text] of pupilPages.entries()) {
    assert.ok(text.trimStart().startsWith(names[i]), `page of ${names[i]}: ${text.slice(0, 80)}`);
    for (const part of ['いまのレベル', 'よくできたこと', 'これから練習するとよいこと', '週ごとの練習']) {
      assert.ok(text.includes(part), `${names[i]}: ${part}`);
    }
  }
  assert.equal(pages.length, pages.indexOf(pupilPages[0]) + 30, 'nothing after the pupils');
  // The charts print: their words are in the PDF, their bars and lines drawn.
  const all = pages.join('\n');
  for (const words of ['週のはじめの日（月曜日）', '100%', 'ラウンドの数（左の目盛り）']) {
    assert.ok(all.includes(words), words);
  }
  const drawn = await page.$$eval('svg.chart', (charts) => charts.map((svg) => {
    const r = svg.getBoundingClientRect();
    return { width: r.width, height: r.height, bars: svg.querySelectorAll('rect.bar').length,
      lines: svg.querySelectorAll('polyline.rate').length };
  }));
  assert.ok(drawn.length >= 3, 'a chart of misses for each topic practised, and the weeks');
  for (const chart of drawn) {
    assert.ok(chart.width > 200 && chart.height > 40 && chart.bars > 0, JSON.stringify(chart));
  }
  await page.context().close();
});

test('every chart has a text equivalent, and the numbers stand in tables', deadline, async () => {
  const page = await open(makeReport(classFiles()));
  const charts = await page.$$eval('svg[role="img"]', (svgs) => svgs.map((svg) => {
    const label = svg.getAttribute('aria-labelledby');
    return label && document.getElementById(label) ? document.getElementById(label).textContent : '';
  }));
  assert.ok(charts.length > 30);
  for (const text of charts) assert.ok(text.length > 10, text);
  // The level table's cells are numbers as well as colours.
  const cells = await page.$$eval('.levels tbody td[class^="l"]', (tds) => tds.map((td) => td.textContent));
  assert.ok(cells.length > 0 && cells.every((c) => /^[1-7]$/.test(c)));
  await page.context().close();
});

describe('valid HTML and accessible', () => {
  const cases = () => {
    const bad = path.join(work, 'bad');
    execFileSync('mkdir', ['-p', bad]);
    const names = path.join(bad, '<b>&"x\'.tsv');
    writeFileSync(names, '#pupil\t<i>たろう & "はな"</i>\nnot a line\n2026-04-01 09:05:47\tadd\t3\t1/2 + 5/12\t22/24\tnear:reduce\t4.2\n');
    return [classFiles(), [names]];
  };
  test('the Nu HTML checker finds no error', deadline, () => {
    const files = cases().map(makeReport);
    const jar = path.join(here, 'node_modules/vnu-jar/build/dist/vnu.jar');
    const result = spawnSync('java', ['-jar', jar, '--errors-only', ...files], { encoding: 'utf8' });
    assert.equal(result.stderr, '');
    assert.equal(result.status, 0);
  });
  test('axe-core finds no violation', deadline, async () => {
    for (const files of cases()) {
      const page = await open(makeReport(files));
      await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
      const violations = await page.evaluate(async () => (await window.axe.run()).violations
        .map((v) => `${v.id}: ${v.nodes.length} ${v.nodes[0].html.slice(0, 120)}`));
      assert.deepEqual(violations, []);
      await page.context().close();
    }
  });
});
