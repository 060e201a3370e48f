// Pupils sharing the page on one device, and the teacher's report in it: the
// chooser and a new pupil's name kept in the browser's storage, each pupil's
// answers in a record of their own, 「きろく」 saving one pupil's or
// everyone's, and the 「せんせい」 panel making from dropped files the same
// document `sansu --report` writes.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { closePage, deadline, launch, menuKey, openPage, pageUrl, screenText, settled } from './driver.mjs';

const program = process.env.SANSU_PROGRAM;
const work = mkdtempSync(path.join(tmpdir(), 'sansu-pupils-'));
let browser;

before(async () => { browser = await launch(); });
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

const row = async (page, n) => (await screenText(page)).split('\n')[n - 1];

async function press(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
  await settled(page);
}

// A 最小公倍数 problem answered 1, which is never a common multiple.
async function answerWrong(page) {
  await press(page, [await menuKey(page, '最小公倍数')]);
  await page.keyboard.type('1');
  await press(page, ['Enter', ' ']);
}

const records = (page) => page.evaluate(() => Object.fromEntries(
  Object.keys(localStorage).filter((k) => k.startsWith('sansu-record') || k === 'sansu-pupils')
    .map((k) => [k, localStorage.getItem(k)])));

test('a new pupil is named, kept in the browser, and asked for at the next start', deadline, async () => {
  const page = await openPage(browser, {}, pageUrl + '#practice');
  assert.equal(await row(page, 1), 'れんしゅう');
  await press(page, [await menuKey(page, 'ほかの 人に かわる')]);
  assert.equal(await row(page, 1), 'だれが れんしゅう しますか？');
  await press(page, ['0', 'Enter']);
  assert.equal(await row(page, 1), 'あたらしく はじめる');
  // The name as an input method commits it.
  await page.keyboard.insertText('はなこ');
  await press(page, ['Enter']);
  assert.equal(await row(page, 1), 'れんしゅう　はなこ');
  await answerWrong(page);
  let kept = await records(page);
  assert.deepEqual(JSON.parse(kept['sansu-pupils']), ['はなこ']);
  assert.match(kept['sansu-record-1'], /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\tlcm\t1\t\d+ \d+\t1\twrong/);
  assert.equal(kept['sansu-record'], undefined, 'the device\'s own record is not hers');
  // Opened again: asked who; a second pupil's answers go to their own record.
  await page.reload();
  await settled(page);
  assert.equal(await row(page, 1), 'だれが れんしゅう しますか？');
  assert.match(await screenText(page), /１　はなこ/);
  await press(page, ['0', 'Enter']);
  await page.keyboard.insertText('たろう');
  await press(page, ['Enter']);
  await answerWrong(page);
  kept = await records(page);
  assert.deepEqual(JSON.parse(kept['sansu-pupils']), ['はなこ', 'たろう']);
  assert.equal(kept['sansu-record-1'].split('\n').length, 1);
  assert.equal(kept['sansu-record-2'].split('\n').length, 1);
  await closePage(page, pageUrl + '#practice');
});

// Two pupils' answers on the device; 「きろく」 asks whose to save.
async function pageWithPupils() {
  const page = await openPage(browser, {}, pageUrl + '#practice');
  const line = (time, problem, answer, result) => `2026-04-0${time}\tgcd\t1\t${problem}\t${answer}\t${result}\t3.0`;
  await page.evaluate((stored) => {
    for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
  }, {
    'sansu-pupils': JSON.stringify(['はなこ', 'たろう']),
    'sansu-record-1': [line('1 09:00:00', '2 4', '2', 'right'), line('1 09:01:00', '3 9', '1', 'wrong:not-greatest-divisor')].join('\n'),
    'sansu-record-2': line('2 10:00:00', '4 8', '4', 'right'),
  });
  await page.reload();
  await settled(page);
  await press(page, ['2', 'Enter']);
  assert.equal(await row(page, 1), 'れんしゅう　たろう');
  return page;
}

const csvOf = async (saving) => readFileSync(await (await saving).path(), 'utf8');

test('きろく saves the pupil\'s own record, or everyone\'s, each row with its pupil', deadline, async () => {
  const page = await pageWithPupils();
  await page.getByRole('button', { name: 'きろく' }).click();
  const panel = page.getByRole('dialog', { name: 'きろくを ほぞんする' });
  let saving = page.waitForEvent('download');
  await panel.getByRole('button', { name: 'たろう の きろく' }).click();
  assert.match((await saving).suggestedFilename(), /^sansu-kiroku-たろう-\d{8}\.csv$/);
  let text = await csvOf(saving);
  assert.deepEqual(text.split('\r\n').slice(0, -1), [
    '\ufeffなまえ,日時,単元,レベル,問題,答え,結果,秒',
    'たろう,2026-04-02 10:00:00,gcd,1,"=""4 8""","=""4""",right,3.0',
  ]);
  await page.getByRole('button', { name: 'きろく' }).click();
  saving = page.waitForEvent('download');
  await panel.getByRole('button', { name: 'みんなの きろく' }).click();
  text = await csvOf(saving);
  assert.deepEqual(text.split('\r\n').slice(1, -1).map((r) => r.split(',')[0]), ['はなこ', 'はなこ', 'たろう']);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-in');
  await closePage(page, pageUrl + '#practice');
});

test('the teacher\'s panel makes from dropped files the document sansu --report makes of them', deadline, async () => {
  const page = await pageWithPupils();
  // Everyone's CSV as the page saves it, and a terminal's record.
  await page.getByRole('button', { name: 'きろく' }).click();
  const saving = page.waitForEvent('download');
  await page.getByRole('dialog', { name: 'きろくを ほぞんする' }).getByRole('button', { name: 'みんなの きろく' }).click();
  const csv = path.join(work, 'class.csv');
  writeFileSync(csv, readFileSync(await (await saving).path()));
  const tsv = path.join(work, 'ichiro.tsv');
  writeFileSync(tsv, '#pupil\tいちろう\n2026-04-03 11:00:00\tadd\t3\t1/2 + 5/12\t22/24\tnear:reduce\t4.2\nnot a line\n');
  await page.evaluate(() => { location.hash = '#answers'; });
  await settled(page);
  await page.getByRole('button', { name: 'せんせい' }).click();
  const panel = page.getByRole('dialog', { name: '先生のための記録' });
  await panel.getByLabel('ファイル').setInputFiles([csv, tsv]);
  await panel.getByRole('button', { name: '記録を作る' }).click();
  const frame = page.frameLocator('iframe.teacher-report');
  await frame.getByRole('heading', { name: 'さんすう れんしゅうの記録' }).waitFor();
  const shown = await page.evaluate(() => document.querySelector('iframe.teacher-report').srcdoc);
  const made = execFileSync(program, ['--report', 'class.csv', 'ichiro.tsv'], { cwd: work, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  assert.ok(shown === made, 'the same document as sansu --report');
  // The line that could not be read is said in the panel.
  assert.match(await panel.getByRole('status').textContent(), /ichiro\.tsv:3: not a line of the record/);
  assert.equal(await panel.getByRole('button', { name: '印刷する' }).isEnabled(), true);
  await page.evaluate(() => { document.querySelector('iframe.teacher-report').contentWindow.print = () => { window.printedReport = true; }; });
  await panel.getByRole('button', { name: '印刷する' }).click();
  assert.equal(await page.evaluate(() => window.printedReport), true);
  await panel.getByRole('button', { name: '閉じる' }).click();
  await closePage(page, pageUrl + '#practice');
});
