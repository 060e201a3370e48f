// The web page's printed worksheets: the program's module, as the page
// holds it, builds through page.worksheet the same document, byte for byte,
// as `sansu --worksheet` with the same choices and code.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { deadline, launch } from './driver.mjs';

const program = process.env.SANSU_PROGRAM;
const moduleUrl = pathToFileURL(process.env.SANSU_MODULE).href;
const work = mkdtempSync(path.join(tmpdir(), 'sansu-worksheet-web-'));
let browser;
let page;

before(async () => {
  browser = await launch();
  const file = path.join(work, 'host.html');
  writeFileSync(file, `<!DOCTYPE html><html lang="en"><title>host</title><script src="${moduleUrl}"></script></html>`);
  page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pathToFileURL(file).href);
  // The page the program expects, reduced to waiting for ever: the program
  // stays at its menu while the worksheets are made. What else it asks of
  // the page does nothing.
  await page.evaluate(() => {
    const waits = { takeKey: () => -1, waitKey: () => new Promise(() => {}), finished: () => new Promise(() => {}) };
    window.hostPage = new Proxy({}, {
      get: (own, name) => (name in own ? own[name] : name in waits ? waits[name] : () => undefined),
    });
    createSansu({ page: window.hostPage });
  });
  await page.waitForFunction(() => typeof window.hostPage.worksheet === 'function');
  assert.deepEqual(errors, []);
});
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

function fromPage(choices) {
  return page.evaluate((c) => window.hostPage.worksheet(c), choices);
}

const cases = [
  [{ topic: 'add', level: 4, code: 'class5' }, ['add:4', '--seed', 'class5']],
  [{ topic: 'mixed', level: 7, count: 30, versions: 3, answers: false, paper: 'b5', code: 'W3b', title: '5年 <ふくしゅう> & "まとめ"' },
    ['mixed:7', '--count', '30', '--versions', '3', '--no-answers', '--paper', 'b5', '--seed', 'W3b', '--title', '5年 <ふくしゅう> & "まとめ"']],
  [{ topic: 'lcm', code: 'x' }, ['lcm', '--seed', 'x']],
];

for (const [choices, args] of cases) {
  test(`page.worksheet(${JSON.stringify(choices)}) is sansu --worksheet ${args.join(' ')}`, deadline, async () => {
    const expected = execFileSync(program, ['--worksheet', ...args], { encoding: 'utf8', maxBuffer: 1 << 26 });
    assert.ok((await fromPage(choices)) === expected, 'the same document');
  });
}

test('a fresh code each time no code is given, and null for a choice out of range', deadline, async () => {
  const code = (html) => html.match(/コード ([a-z0-9]+)</)[1];
  assert.notEqual(code(await fromPage({ topic: 'subtract', level: 5 })),
    code(await fromPage({ topic: 'subtract', level: 5 })));
  for (const bad of [{ topic: 'multiply' }, { topic: 'add', level: 7 }, { topic: 'add', level: 0 },
    { topic: 'add', count: -1 }, { topic: 'add', count: 201 }, { topic: 'add', versions: 101 },
    { topic: 'lcm', level: 1, count: 48 }, { topic: 'add', level: 4, count: 40, versions: 2 },
    { topic: 'add', code: 'a-b' }, { topic: 'add', code: 'abcdefghijklmnopq' },
    { topic: 'add', title: 'x'.repeat(81) }, { topic: 'add', title: 'a\nb' }]) {
    assert.equal(await fromPage(bad), null, JSON.stringify(bad));
  }
});
