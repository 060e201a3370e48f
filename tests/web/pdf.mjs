// A printed PDF read back with poppler: its pages and their size, each
// page's words and their boxes, its text, and a greyscale picture of a page.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';

export const mm = 72 / 25.4;  // PDF points in a millimetre
export const papers = {
  a4: { width: 210, height: 297 },
  b5: { width: 182, height: 257 },
};
// Nothing may come nearer an edge of the paper than a printer can print.
export const edge = 7 * mm;

export function pdfInfo(pdf) {
  const text = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  const size = text.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/);
  return {
    pages: Number(text.match(/Pages:\s+(\d+)/)[1]),
    width: Number(size[1]),
    height: Number(size[2]),
  };
}

// Every page's words and their boxes, in points from the page's top left.
export function pdfWords(pdf) {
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

// Each printed page's text.
export function pdfText(pdf) {
  return execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8', maxBuffer: 1 << 28 }).split('\f');
}

// A greyscale picture of a page, as pdftoppm writes it (binary PGM), made
// in the folder `work`.
let pictures = 0;
export function pagePicture(pdf, number, dpi, work) {
  const base = path.join(work, `picture${++pictures}`);
  execFileSync('pdftoppm', ['-gray', '-r', String(dpi), '-f', String(number), '-l', String(number), '-singlefile', pdf, base]);
  const data = readFileSync(base + '.pgm');
  const header = data.toString('latin1', 0, 64).match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  return { width: Number(header[1]), height: Number(header[2]), pixels: data.subarray(header[0].length) };
}

// The words of a page that lie nearer an edge than a printer prints.
export function wordsOutside(page) {
  return page.words.filter((w) => {
    const middle = (w.y0 + w.y1) / 2;
    return w.x0 < edge || w.x1 > page.width - edge || middle < edge || middle > page.height - edge;
  });
}
