// The pictures of docs/capture_web_screens.sh: the screen alone, in cells of
// 10 by 20 pixels, the cursor shown steadily.
import path from 'node:path';
import { launch, openPage, readScreen, screenBecomes } from '../tests/web/driver.mjs';
import { exercises } from '../tests/web/exercises.mjs';

const directory = process.argv[2] || 'docs/web';
const browser = await launch();
let status = 0;
for (const { key, name, typed } of exercises) {
  const page = await openPage(browser, { viewport: { width: 816, height: 516 }, reducedMotion: 'reduce' });
  await page.keyboard.press(key);
  await page.keyboard.type(typed);
  await page.keyboard.press('Enter');
  const expected = readScreen(name);
  if (await screenBecomes(page, expected) !== expected) {
    // Taken all the same, so that the fault shows in the picture.
    console.error(`capture_web_screens: exercise ${key} does not show docs/screens/${name}.txt`);
    status = 1;
  }
  const file = path.join(directory, name + '.png');
  await page.locator('#screen').screenshot({ path: file, animations: 'disabled' });
  console.log(`captured ${file}`);
  await page.context().close();
}
await browser.close();
process.exit(status);
