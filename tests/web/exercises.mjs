// The exercises the browser tests work, read from tests/exercises: one row
// of exercises.tsv each, in menu order, with the screen NAME.txt expected
// after its example entry and Enter.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const fixture = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../exercises');

// A screen as the tests compare it: trailing blanks dropped, and the blank
// rows under the last one too.
export function trimScreen(text) {
  return text.split('\n').map((row) => row.replace(/ +$/, '')).join('\n').replace(/\n+$/, '');
}

function readList() {
  const rows = readFileSync(path.join(fixture, 'exercises.tsv'), 'utf8')
    .split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'));
  if (rows.length === 0) throw new Error('tests/exercises/exercises.tsv: no exercises');
  return rows.map((line) => {
    const fields = line.split('\t');
    if (fields.length !== 6) throw new Error(`tests/exercises/exercises.tsv: not six fields: ${line}`);
    const [key, name, menu, typed, ready, heading] = fields;
    const screen = trimScreen(readFileSync(path.join(fixture, name + '.txt'), 'utf8'));
    return { key, name, menu, typed, ready, heading, screen };
  });
}

// Each exercise: key, name, menu line, example entry as typed, a text of
// its entry screen, README heading, and the screen after the entry.
export const exercises = readList();

// The menu as it stands: a line for each exercise, then the prompt.
export const menuRows = [...exercises.map((e) => e.menu), '＞'];

export function exercise(key) {
  const found = exercises.find((e) => e.key === key);
  if (!found) throw new Error(`tests/exercises/exercises.tsv: no exercise of key ${key}`);
  return found;
}
