// Printed worksheets in the browsers a school has besides Chromium: Firefox
// (headless with a profile of its own, driven over WebDriver BiDi by
// puppeteer-core) and WebKit (WebKitGTK, the engine of Safari and GNOME Web,
// through python3-gi under Xvfb). Read back with poppler: every page of the
// document prints once, on its paper, with no page left blank between
// them, and every problem on its page inside the margins.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

import { mm, papers, pdfInfo, pdfWords, wordsOutside } from './pdf.mjs';

const program = process.env.SANSU_PROGRAM;
const firefoxPath = process.env.SANSU_FIREFOX || '/usr/bin/firefox-esr';
const here = path.dirname(new URL(import.meta.url).pathname);
const work = mkdtempSync(path.join(tmpdir(), 'sansu-engines-'));
// Firefox, started once; it hangs without a profile folder that exists.
let firefox;
before(async () => {
  const profile = mkdtempSync(path.join(work, 'profile-'));
  firefox = await puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath, headless: true, userDataDir: profile });
});
after(async () => {
  await firefox?.close();
  rmSync(work, { recursive: true, force: true });
});

const deadline = { timeout: 120_000 };

let made = 0;
function makeSheet(args) {
  const file = path.join(work, `sheet${++made}.html`);
  writeFileSync(file, execFileSync(program, ['--worksheet', ...args], { maxBuffer: 1 << 28 }));
  return file;
}

const engines = {
  async firefox(file, pdf, paper) {
    const page = await firefox.newPage();
    await page.goto(pathToFileURL(file).href);
    // The document's own page size, as a teacher's print dialog keeps it.
    await page.pdf({ path: pdf, preferCSSPageSize: true, ...(paper === 'a4' ? { format: 'A4' } : {}) });
    await page.close();
  },
  async webkit(file, pdf, paper) {
    execFileSync('xvfb-run', ['-a', '/usr/bin/python3', path.join(here, 'webkit_print.py'), file, pdf, paper],
      { stdio: ['ignore', 'ignore', 'pipe'], timeout: 150_000 });
  },
};

// The problems' numbers on each page of the document, as it writes them.
function documentPages(file) {
  const html = readFileSync(file, 'utf8');
  return html.split('<section class="page ').slice(1)
    .map((section) => [...section.matchAll(/<span class="no">(\(\d+\))<\/span>/g)].map((m) => m[1]));
}

const cases = [
  { args: ['add:4', '--versions', '3', '--seed', 'class5'], paper: 'a4' },
  { args: ['mixed:5', '--paper', 'b5', '--versions', '2', '--seed', 'm', '--title', 'W'.repeat(80)], paper: 'b5' },
  { args: ['lcm:1', '--count', '40', '--seed', 'l', '--title', '漢'.repeat(80)], paper: 'a4' },
  { args: ['subtract:5', '--paper', 'b5', '--count', '13', '--seed', 's'], paper: 'b5' },
];

for (const [engine, print] of Object.entries(engines)) {
  describe(`printed in ${engine}`, () => {
    for (const c of cases) {
      test(c.args.join(' ').slice(0, 60), deadline, async () => {
        const file = makeSheet(c.args);
        const pdf = path.join(work, `print${++made}.pdf`);
        await print(file, pdf, c.paper);
        const expected = documentPages(file);
        const info = pdfInfo(pdf);
        assert.equal(info.pages, expected.length, 'each page of the document printed once, none blank');
        const paper = papers[c.paper];
        assert.ok(Math.abs(info.width - paper.width * mm) < 2 && Math.abs(info.height - paper.height * mm) < 2,
          `page size ${info.width} x ${info.height}`);
        pdfWords(pdf).forEach((page, i) => {
          assert.deepEqual(wordsOutside(page).map((w) => w.text), [], `page ${i + 1}: words outside the margins`);
          const labels = page.words.map((w) => w.text).filter((t) => /^\(\d+\)$/.test(t));
          // The table of answers heads its columns with the same numbers.
          if (expected[i].length > 0) assert.deepEqual(labels.sort(), [...expected[i]].sort(), `page ${i + 1}: its problems`);
        });
      });
    }
  });
}
