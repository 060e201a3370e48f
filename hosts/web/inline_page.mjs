// Makes the one-file page: the program's script and the page's script go
// into page.html in place of the lines that load them. In front of the
// page's script go the numbers of page_codes.h, as `pageCodes`, and the
// tables that page_tables.js (built from the program's headers) writes, as
// `pageTables`. The program's WebAssembly, compressed (deflate) and in
// base64, goes ahead of the scripts into a block of data of its own,
// <script type="application/octet-stream" id="program">: the page inflates
// it itself, and the program's script keeps an empty copy.
//   node inline_page.mjs page.html page.js page_codes.h page_tables.js sansu-module.js sansu.html
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateRawSync } from 'node:zlib';

const [pagePath, scriptPath, codesPath, tablesPath, modulePath, outputPath] = process.argv.slice(2);
const fail = (message) => {
  console.error(`inline_page: ${message}`);
  process.exit(1);
};

const codes = [];
for (const line of readFileSync(codesPath, 'utf8').split('\n')) {
  if (!line.startsWith('SANSU_PAGE_CODE(')) continue;
  const entry = line.match(/^SANSU_PAGE_CODE\(([A-Za-z]+), *[a-z_]+, *(0x[0-9a-fA-F]+|[0-9]+)\)$/);
  if (entry === null) fail(`${codesPath}: cannot read "${line}"`);
  codes.push(`${entry[1]}: ${entry[2]}`);
}
if (codes.length === 0) fail(`${codesPath} holds no SANSU_PAGE_CODE line`);

let tables;
try {
  tables = JSON.parse(execFileSync(process.execPath, [tablesPath], { encoding: 'utf8' }));
} catch (error) {
  fail(`${tablesPath}: ${error.message}`);
}

let program = readFileSync(modulePath, 'utf8');
const wasm = /(wasmBinaryFile\s*=\s*"data:application\/octet-stream;base64,)([A-Za-z0-9+/=]+)"/;
const found = program.match(wasm);
if (found === null) fail(`${modulePath} holds no WebAssembly as a data URI`);
const packed = deflateRawSync(Buffer.from(found[2], 'base64'), { level: 9 }).toString('base64');
const programBlock = `<script type="application/octet-stream" id="program">${packed}</script>\n`;
program = program.replace(wasm, '$1"');

// The comments and the indentation are for reading the sources; the page
// goes without them (page.js has no text that runs over lines).
const script = readFileSync(scriptPath, 'utf8').replace(/\n[ ]*\/\/[^\n]*/g, '').replace(/\n[ ]+/g, '\n');
const page = readFileSync(pagePath, 'utf8').replace(/\/\*[^*]*\*+([^/*][^*]*\*+)*\/\n?/g, '');
const inlined = `const pageCodes = Object.freeze({ ${codes.join(', ')} });\n` +
                `const pageTables = Object.freeze(${JSON.stringify(tables)});\n${script}`;

// The console's size for the style sheet, ahead of its first rule.
if (!Number.isInteger(tables.rows) || !Number.isInteger(tables.columns)) fail(`${tablesPath}: no rows and columns`);
if (!page.includes('<style>\n')) fail(`${pagePath} has no <style>`);
let output = page.replace('<style>\n', () => `<style>\n:root { --rows: ${tables.rows}; --columns: ${tables.columns}; }\n`);
for (const [tag, text, name, before] of [['<script src="sansu-module.js"></script>', program, modulePath, programBlock],
                                         ['<script src="page.js"></script>', inlined, scriptPath, '']]) {
  if (text.includes('</script')) fail(`${name} holds "</script" and cannot be put into the page as it is`);
  if (!output.includes(tag)) fail(`${pagePath} has no ${tag}`);
  output = output.replace(tag, () => `${before}<script>\n${text}</script>`);
}
writeFileSync(outputPath, output);
