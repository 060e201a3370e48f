// The pictures of docs/capture_web_screens.sh: the screen alone, in cells of
// 10 by 20 pixels, the cursor shown steadily, for each exercise of
// tests/exercises/exercises.tsv after its example entry, checked against
// the screen the tests expect; and the whole page on a phone held upright
// and on an iPad held across, exercise 6 worked on its pad.
import path from 'node:path';
import { device, launch, openPage, screenBecomes, tap, windows } from '../tests/web/driver.mjs';
import { exercise, exercises } from '../tests/web/exercises.mjs';

const directory = process.argv[2] || 'docs/web';
const browser = await launch();
let status = 0;
for (const { key, name, typed, screen: expected } of exercises) {
  const page = await openPage(browser, { viewport: { width: 816, height: 516 }, reducedMotion: 'reduce' });
  await page.keyboard.press(key);
  await page.keyboard.type(typed);
  await page.keyboard.press('Enter');
  if (await screenBecomes(page, expected) !== expected) {
    // Taken all the same, so that the fault shows in the picture.
    console.error(`capture_web_screens: exercise ${key} does not show tests/exercises/${name}.txt`);
    status = 1;
  }
  const file = path.join(directory, name + '.png');
  await page.locator('#screen').screenshot({ path: file, animations: 'disabled' });
  console.log(`captured ${file}`);
  await page.context().close();
}
for (const [name, file, scale] of [['phone portrait', 'phone.png', 2], ['iPad landscape', 'ipad.png', 1]]) {
  const window = windows.find((w) => w.name === name);
  const page = await openPage(browser, { ...device(window), deviceScaleFactor: scale, reducedMotion: 'reduce' });
  for (const label of ['6', '1', 'スペース', '2', 'スペース', '1', 'スペース', '2', 'スペース', '3', 'スペース', '2',
                       'Enter']) {
    await tap(page, page.getByRole('button', { name: label, exact: true }));
  }
  const expected = exercise('6').screen;
  if (await screenBecomes(page, expected) !== expected) {
    console.error(`capture_web_screens: the ${name} does not show tests/exercises/6-add.txt`);
    status = 1;
  }
  await page.screenshot({ path: path.join(directory, file), animations: 'disabled' });
  console.log(`captured ${path.join(directory, file)}`);
  await page.context().close();
}
await browser.close();
process.exit(status);
