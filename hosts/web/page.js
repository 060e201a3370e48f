// The page's side of the web host (hosts/web/web_host.cpp): it draws the
// screen model into a grid of cells, keeps a reading of it for screen
// readers, and queues the keys the pupil types, from a keyboard, an input
// method, a paste or the key pad on the screen.
'use strict';
(function () {
  // The console's size and the program's tables: put in front of this
  // script from the program's headers when the page is built.
  const { rows, columns } = pageTables;
  const cellBytes = 3;
  // The cell kinds and the keys as the program has them: put in front of
  // this script from hosts/web/page_codes.h when the page is built.
  const {
    cellNarrow, cellWideLeft, cellBar,
    enter, escape, backspace, eraseLine, space, twoBytes, keyWithoutCode,
  } = pageCodes;

  const root = document.documentElement;
  const screenEl = document.getElementById('screen');
  const rowsEl = document.getElementById('rows');
  const atEl = document.getElementById('at');
  const cursorEl = document.getElementById('cursor');
  const closingEl = document.getElementById('closing');
  const againEl = document.getElementById('again');
  const keysIn = document.getElementById('keys-in');
  const padEl = document.getElementById('pad');
  const barEl = document.getElementById('bar');
  const linesEl = document.getElementById('lines');
  const saidEl = document.getElementById('said');
  const sheetsEl = document.getElementById('sheets');
  const codeEl = document.getElementById('code');
  const panels = ['sheets', 'code', 'teacher', 'record-choice'].map((id) => document.getElementById(id));

  const rowEls = [];
  const lineEls = [];
  for (let r = 0; r < rows; ++r) {
    const row = document.createElement('div');
    row.className = 'row';
    rowsEl.appendChild(row);
    rowEls.push(row);
  }

  // ---- What the pupil chose, kept for the next visit ----

  function remembered(name) {
    try {
      return localStorage.getItem('sansu-' + name);
    } catch {
      return null;  // storage turned off: nothing is kept
    }
  }

  function remember(name, value) {
    try {
      localStorage.setItem('sansu-' + name, value);
    } catch {
      // storage turned off or full: the choice holds for this visit only
    }
  }

  // ---- Drawing ----

  const decoder = new TextDecoder('shift_jis');
  const wideGlyphs = new Map();
  const drawn = new Uint8Array(rows * columns * cellBytes);
  let drawnValid = false;
  let cursorAt = [1, 1];

  // A row is drawn as few elements as its font allows (see page.html): a
  // run of ASCII is text where the font draws every printable ASCII
  // character equally wide, a run of full-width characters is one element
  // where it draws those equally wide; otherwise each such character is a
  // box of its own cells. measureFont finds out which.
  let asciiRuns = false;
  let wideRuns = false;

  // The terminal shows the same: ASCII, the half-width katakana, else "?".
  function narrowGlyph(byte) {
    if (byte >= 0x20 && byte <= 0x7e) return String.fromCharCode(byte);
    if (byte >= 0xa1 && byte <= 0xdf) return String.fromCharCode(0xff61 + byte - 0xa1);
    return '?';
  }

  function wideGlyph(lead, trail) {
    const code = (lead << 8) | trail;
    let glyph = wideGlyphs.get(code);
    if (glyph === undefined) {
      glyph = decoder.decode(Uint8Array.of(lead, trail));
      if ([...glyph].length !== 1 || glyph === '\ufffd') glyph = '?';
      wideGlyphs.set(code, glyph);
    }
    return glyph;
  }

  // A blank cell: nothing written, or a right half whose left half is gone.
  function isBlank(kind) {
    return kind !== cellNarrow && kind !== cellWideLeft && kind !== cellBar;
  }

  // Blank, or a space written there.
  function isSpace(cells, at) {
    return isBlank(cells[at]) || (cells[at] === cellNarrow && cells[at + 1] === 0x20);
  }

  // One row as its runs, left to right, each as two entries: the class of
  // its element, and its text. The class is '' for a run of ASCII and
  // blanks, which is text of the row itself; w for a run of full-width
  // characters and the blanks among them; bar nN for N bar cells; cell for
  // one narrow character in a box, w cell for one full-width character.
  const blankRow = ['', ' '.repeat(columns)];

  function rowRuns(cells, base) {
    if (rowIsBlank(cells, base)) return blankRow;  // the most common row, at once
    const runs = [];
    let name = null;  // the run being gathered: its class, its text, its cells
    let text = '';
    let count = 0;
    for (let x = 0; x < columns; ++x) {
      const at = base + x * cellBytes;
      const kind = cells[at];
      let runName = null;  // the run the cell goes into; null for a box of its own
      let box = 'cell';
      let character;
      if (kind === cellWideLeft && x + 1 < columns) {
        character = wideGlyph(cells[at + 1], cells[at + 2]);
        if (wideRuns) runName = 'w';
        else box = 'w cell';
        ++x;
      } else if (kind === cellBar) {
        runName = 'bar';
        character = '\u2500';
      } else if (isSpace(cells, at)) {
        runName = name === 'w' ? 'w' : '';
        character = ' ';
      } else if (asciiRuns && cells[at + 1] >= 0x20 && cells[at + 1] <= 0x7e) {
        runName = '';
        character = String.fromCharCode(cells[at + 1]);
      } else {  // a narrow character, or the left half of a wide one in the last column
        character = kind === cellNarrow ? narrowGlyph(cells[at + 1]) : '?';
      }
      if (runName !== name) {
        if (name !== null) runs.push(name === 'bar' ? 'bar n' + count : name, text);
        name = runName;
        text = '';
        count = 0;
      }
      if (runName === null) {
        runs.push(box, character);
      } else {
        text += character;
        ++count;
      }
    }
    if (name !== null) runs.push(name === 'bar' ? 'bar n' + count : name, text);
    return runs;
  }

  function rowIsBlank(cells, base) {
    for (let at = base; at < base + columns * cellBytes; at += cellBytes) {
      const kind = cells[at];
      if (kind === cellNarrow ? cells[at + 1] !== 0x20 : kind === cellWideLeft || kind === cellBar) return false;
    }
    return true;
  }

  // The widths of boxes: the class nN is N cells wide.
  const widths = document.createElement('style');
  for (let n = 1; n <= columns; ++n) widths.append(`.row > .n${n} { width: calc(${n} * var(--cw)); }\n`);
  document.head.appendChild(widths);

  // The runs each row shows, as rowRuns gives them.
  const rowShown = [];
  for (let r = 0; r < rows; ++r) rowShown.push([]);

  // Draws a row by changing its nodes in place: the runs from the row's
  // start that keep the class of the ones drawn there keep their nodes, and
  // only their text is set, so that a screen whose rows keep their shape
  // costs the browser little more than its new text; the rest of the row
  // is made anew, in one change.
  function drawRow(r, runs) {
    const row = rowEls[r];
    const shown = rowShown[r];
    let node = row.firstChild;
    let i = 0;
    for (; i < runs.length && i < shown.length && runs[i] === shown[i]; i += 2) {
      if (runs[i + 1] !== shown[i + 1]) (runs[i] === '' ? node : node.firstChild).data = runs[i + 1];
      node = node.nextSibling;
    }
    if (node === row.firstChild) {
      row.textContent = '';
    } else {
      while (node !== null) {
        const next = node.nextSibling;
        node.remove();
        node = next;
      }
    }
    if (i < runs.length) {
      const made = [];
      for (; i < runs.length; i += 2) {
        const text = document.createTextNode(runs[i + 1]);
        if (runs[i] === '') {
          made.push(text);
        } else {
          const span = document.createElement('span');
          span.className = runs[i];
          span.appendChild(text);
          made.push(span);
        }
      }
      row.append(...made);
    }
    rowShown[r] = runs;
  }

  function rowChanged(cells, base) {
    const end = base + columns * cellBytes;
    for (let i = base; i < end; ++i) {
      if (cells[i] !== drawn[i]) return true;
    }
    return false;
  }

  function draw(cells, row, column) {
    let changed = false;
    for (let r = 0; r < rows; ++r) {
      const base = r * columns * cellBytes;
      if (drawnValid && !rowChanged(cells, base)) continue;
      drawRow(r, rowRuns(cells, base));
      changed = true;
    }
    if (cells !== drawn) drawn.set(cells);
    drawnValid = true;
    if (row !== cursorAt[0] || column !== cursorAt[1] || atEl.style.transform === '') {
      atEl.style.transform = 'translate(calc(' + (column - 1) + ' * var(--cw)), calc(' + (row - 1) + ' * var(--ch)))';
      cursorAt = [row, column];
    }
    lightCursor();
    if (changed) readLater();
  }

  // ---- The cursor's blink ----

  // Half a second lit, half unlit, lit afresh at each draw, by a timer: at
  // rest the page then draws two frames a second, where a CSS animation
  // would have the browser make one every 16 ms. Under reduced motion, and
  // while the page is hidden, the cursor stays lit and nothing is drawn.
  const blinkHalf = 500;
  const steady = window.matchMedia('(prefers-reduced-motion: reduce)');
  let blinkTimer = 0;

  function blink() {
    cursorEl.classList.toggle('off');
    blinkTimer = setTimeout(blink, blinkHalf);
  }

  function lightCursor() {
    clearTimeout(blinkTimer);
    blinkTimer = 0;
    if (cursorEl.classList.contains('off')) cursorEl.classList.remove('off');
    if (!steady.matches && !document.hidden && !cursorEl.hidden) blinkTimer = setTimeout(blink, blinkHalf);
  }
  steady.addEventListener('change', lightCursor);
  document.addEventListener('visibilitychange', lightCursor);

  // Full-width characters of the screen's kinds (digits, signs, kana,
  // kanji, punctuation), measured side by side to find whether the font
  // draws them all equally wide.
  const wideSample = '０１２３４５６７８９＋－＝／（）＞？！「」、。　あいかくさつなのはをアイカサ分数算素約通帯整';

  // Sets a property of the root only when it changes, since a change has
  // the whole page styled and laid out again.
  function setRootProperty(name, value) {
    if (root.style.getPropertyValue(name) !== value) root.style.setProperty(name, value);
  }

  // The probe stays, unseen and taking no room (a print would shrink to fit
  // a line of it), so that measuring again lays out nothing else; it is laid
  // out from its first measure on, at the size it measures. Its lines: the
  // printable ASCII characters, as many spaces, a narrow and a wide letter,
  // the full-width sample, and as many of its first character. Where all of
  // a kind are equally wide, a line of them is as wide as the line of one.
  let ascii = '';
  for (let c = 0x20; c <= 0x7e; ++c) ascii += String.fromCharCode(c);
  const probeLines = [ascii, ' '.repeat(ascii.length), 'i'.repeat(ascii.length), 'W'.repeat(ascii.length),
                      wideSample, wideSample[0].repeat(wideSample.length)];
  const probe = document.createElement('div');
  probe.id = 'probe';
  probe.style.cssText = 'position: absolute; left: 0; top: 0; width: 0; height: 0; overflow: hidden; ' +
                        'visibility: hidden; white-space: pre; display: none';
  probe.setAttribute('aria-hidden', 'true');
  probe.textContent = probeLines.join('\n');
  screenEl.appendChild(probe);

  // Measures the probe in the screen's font at the size `fontSize` and sets
  // the font's advances there (--space, --full, in em), from which
  // page.html spaces the runs: runs of ASCII are text where all ASCII
  // characters are equally wide, runs of full-width characters one element
  // where those are; else each is a box of its own. A font may round its
  // advances to whole pixels, so it is measured at the size it is drawn at.
  // Draws the screen again if that changes how it is drawn.
  function measureFont(fontSize) {
    probe.style.fontSize = fontSize + 'px';
    probe.style.display = 'block';
    const text = probe.firstChild;
    const range = document.createRange();
    let at = 0;
    const [letters, spaces, narrowest, widest, full, fullOfOne] = probeLines.map((line) => {
      range.setStart(text, at);
      range.setEnd(text, at + line.length);
      at += line.length + 1;
      return range.getBoundingClientRect().width / line.length;
    });
    // Equally wide, but for the 1/64 pixel that each position is rounded to.
    const same = (a, b) => Math.abs(a - b) < 0.01;
    const asciiEven = same(letters, spaces) && same(narrowest, spaces) && same(widest, spaces);
    const wideEven = same(full, fullOfOne);
    setRootProperty('--space', String(spaces / fontSize));
    setRootProperty('--full', String(full / fontSize));
    if (asciiEven !== asciiRuns || wideEven !== wideRuns) {
      asciiRuns = asciiEven;
      wideRuns = wideEven;
      if (drawnValid) {
        drawnValid = false;
        draw(drawn, cursorAt[0], cursorAt[1]);
      }
    }
  }

  // ---- The screen as text ----

  // A row as one string per column: a full-width character in its left
  // column and '' in its right, a bar cell as "─", a blank as a space.
  function rowCells(r, cells = drawn) {
    const out = [];
    const base = r * columns * cellBytes;
    for (let x = 0; x < columns; ++x) {
      const at = base + x * cellBytes;
      const kind = cells[at];
      if (kind === cellWideLeft && x + 1 < columns) {
        out.push(wideGlyph(cells[at + 1], cells[at + 2]), '');
        ++x;
      } else if (kind === cellBar) {
        out.push('\u2500');
      } else if (kind === cellNarrow) {
        out.push(narrowGlyph(cells[at + 1]));
      } else {
        out.push(kind === cellWideLeft ? '?' : ' ');
      }
    }
    return out;
  }

  const trimEnd = (text) => text.replace(/ +$/, '');

  // The text of rows `top` to `bottom` from column `left` of the first to
  // column `right` (exclusive) of the last, as a terminal copies it: rows
  // on lines of their own, trailing blanks dropped, and blank rows at the
  // end.
  function screenTextBetween(top, left, bottom, right) {
    const lines = [];
    for (let r = top; r <= bottom; ++r) {
      const cells = rowCells(r);
      lines.push(trimEnd(cells.slice(r === top ? left : 0, r === bottom ? right : columns).join('')));
    }
    return lines.join('\n').replace(/\n+$/, '');
  }

  // ---- Reading for screen readers ----

  // The screen in reading order, one entry a line with the rows it came
  // from. A fraction is three rows, its numerator over a bar over its
  // denominator; it is read as spoken, "６ぶんの１", and a whole number just
  // before it as "２と６ぶんの１", with what stands beside it on its rows.
  function readingLines(cells = drawn) {
    const grid = [];
    for (let r = 0; r < rows; ++r) grid.push(rowCells(r, cells));
    const hasBar = grid.map((cells) => cells.includes('\u2500'));
    const text = (r, from, to) => (r < 0 || r >= rows ? '' : grid[r].slice(from, to).join('').trim());
    const lines = [];
    for (let r = 0; r < rows; ++r) {
      const above = r > 0 && !hasBar[r - 1] && hasBar[r];
      const below = r + 1 < rows && !hasBar[r + 1] && hasBar[r];
      if ((r + 1 < rows && hasBar[r + 1] && !hasBar[r]) || (r > 0 && hasBar[r - 1] && !hasBar[r])) {
        continue;  // a numerator's or a denominator's row, read with its bar
      }
      if (!hasBar[r]) {
        const line = grid[r].join('').trim();
        if (line !== '') lines.push({ text: line, top: r, bottom: r });
        continue;
      }
      const parts = [];
      const rest = (row) => {  // what stands outside the bars on a row above or below
        if (row < 0 || row >= rows || hasBar[row]) return '';
        return grid[row].map((c, x) => (grid[r][x] === '\u2500' ? ' ' : c)).join('').trim()
          .replace(/[ \u3000]+/g, ' ');
      };
      if (above && rest(r - 1) !== '') parts.push(rest(r - 1));
      let piece = '';
      for (let x = 0; x < columns;) {
        if (grid[r][x] !== '\u2500') {
          piece += grid[r][x];
          ++x;
          continue;
        }
        let end = x;
        while (end < columns && grid[r][end] === '\u2500') ++end;
        const numerator = above ? text(r - 1, x, end) : '';
        const denominator = below ? text(r + 1, x, end) : '';
        const whole = piece.trim().replace(/ +/g, ' ');
        const joined = /[0-9０-９]$/.test(whole) ? 'と' : ' ';
        piece = (whole === '' ? '' : whole + joined) + denominator + 'ぶんの' + numerator;
        parts.push(piece.trim());
        piece = '';
        x = end;
      }
      if (piece.trim() !== '') parts.push(piece.trim().replace(/ +/g, ' '));
      if (below && rest(r + 1) !== '') parts.push(rest(r + 1));
      lines.push({ text: parts.join(' '), top: above ? r - 1 : r, bottom: below ? r + 1 : r });
    }
    return lines;
  }

  let readLines = [];
  let cellsBefore = null;  // the screen as it was when the last key came
  let lastKey = 0;
  let answered = null;  // the last key the program answered, and the screen before it

  function readScreen() {
    readLines = readingLines();
    while (lineEls.length < readLines.length) lineEls.push(linesEl.appendChild(document.createElement('p')));
    for (let i = 0; i < lineEls.length; ++i) {
      const line = i < readLines.length ? readLines[i].text : '';
      if (lineEls[i].textContent !== line) lineEls[i].textContent = line;
      lineEls[i].hidden = i >= readLines.length;
    }
  }

  // The reading follows the screen once it has stood still for a moment,
  // so that it takes nothing from the keys while they come quickly.
  let readingTimer = 0;

  function readLater() {
    clearTimeout(readingTimer);
    readingTimer = setTimeout(() => {
      readScreen();
      sayAnswer();
    }, 100);
  }

  // What a key produced, said once it is drawn: the lines that were not
  // there before it, in reading order; after a key typed into a line, only
  // when more than that line changed.
  function sayAnswer() {
    if (answered === null) return;
    const before = new Set(readingLines(answered.cells).map((line) => line.text));
    const typing = answered.key !== enter && answered.key !== escape;
    answered = null;
    const fresh = readLines.filter((line) => !before.has(line.text));
    const row = cursorAt[0] - 1;
    if (typing && fresh.every((line) => line.top <= row && row <= line.bottom)) return;
    saidEl.textContent = fresh.map((line) => line.text).join('\n');
  }

  // ---- Selecting and copying ----

  // The columns the first `count` characters of a row's node take: two for
  // a full-width character, one for any other.
  function columnsIn(node, count = Infinity) {
    const text = node.textContent;
    const n = Math.min(count, text.length);
    if (node.nodeType !== Node.ELEMENT_NODE || !node.classList.contains('w')) return n;
    let taken = 0;
    for (let i = 0; i < n; ++i) taken += text[i] === ' ' ? 1 : 2;
    return taken;
  }

  // The row and column of a point of a selection inside the screen's rows.
  function cellOfPoint(node, offset, isEnd) {
    const element = node.nodeType === Node.TEXT_NODE ? node.parentElement : node;
    if (element === rowsEl) {
      const r = Math.min(offset, rows);
      return isEnd && r > 0 ? [r - 1, columns] : [Math.min(r, rows - 1), 0];
    }
    let row = null;
    let child = null;  // the row's node the point is in or before, and its characters before the point
    let inside = 0;
    if (element.parentElement === rowsEl) {  // in a row's own text, or between its nodes
      row = element;
      if (node.nodeType === Node.TEXT_NODE) {
        child = node;
        inside = offset;
      } else if (offset < row.childNodes.length) {
        child = row.childNodes[offset];
      } else {
        return [rowEls.indexOf(row), columns];
      }
    } else {
      child = element.closest('#rows .row > span');
      if (child === null) return null;
      row = child.parentElement;
      inside = node === child ? (offset > 0 ? Infinity : 0) : offset;
    }
    let column = 0;
    for (const before of row.childNodes) {
      if (before === child) break;
      column += columnsIn(before);
    }
    return [rowEls.indexOf(row), column + columnsIn(child, inside)];
  }

  // The screen's text within the selection, or null when the selection is
  // not on the screen.
  function selectedScreenText() {
    const selection = window.getSelection();
    if (selection === null || selection.rangeCount === 0 || selection.isCollapsed) return null;
    const range = selection.getRangeAt(0);
    if (!range.intersectsNode(rowsEl) || rowsEl.hidden) return null;
    const whole = document.createRange();
    whole.selectNodeContents(rowsEl);
    const startInside = range.compareBoundaryPoints(Range.START_TO_START, whole) >= 0;
    const endInside = range.compareBoundaryPoints(Range.END_TO_END, whole) <= 0;
    const start = startInside ? cellOfPoint(range.startContainer, range.startOffset, false) : [0, 0];
    const end = endInside ? cellOfPoint(range.endContainer, range.endOffset, true) : [rows - 1, columns];
    if (start === null || end === null) return null;
    return screenTextBetween(start[0], start[1], end[0], end[1]);
  }

  document.addEventListener('copy', (event) => {
    const text = selectedScreenText();
    if (text === null) return;
    event.clipboardData.setData('text/plain', text);
    event.preventDefault();
  });

  function selectScreen() {
    const range = document.createRange();
    range.selectNodeContents(rowsEl);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  }

  // ---- Keys ----

  let queue = [];
  let waiting = null;  // resolves the program's wait for a key
  let ended = false;
  let encoder = null;
  let interactive = false;

  // Code page 932 for each character it has, built the first time a
  // character beyond ASCII is typed. Of two codes for one character the
  // first outside the rows 0xED and 0xEE is kept, as Windows does.
  function cp932Table() {
    const table = new Map();
    for (let b = 0xa1; b <= 0xdf; ++b) table.set(narrowGlyph(b), b);
    const leads = [];
    for (let lead = 0x81; lead <= 0xfc; ++lead) {
      if ((lead >= 0xa0 && lead < 0xe0) || lead === 0xed || lead === 0xee) continue;
      leads.push(lead);
    }
    leads.push(0xed, 0xee);
    for (const lead of leads) {
      for (let trail = 0x40; trail <= 0xfc; ++trail) {
        if (trail === 0x7f) continue;
        const glyph = decoder.decode(Uint8Array.of(lead, trail));
        if (glyph.length !== 1 || glyph === '\ufffd' || table.has(glyph)) continue;
        table.set(glyph, twoBytes | (lead << 8) | trail);
      }
    }
    return table;
  }

  // A typed character as a key; null for one the console cannot show. The
  // minus sign is taken as the full-width minus, which code page 932 has.
  function characterKey(character) {
    const c = character.codePointAt(0);
    if (c === 0x2212) return characterKey('\uff0d');
    if (c >= 0x20 && c <= 0x7e) return c;
    if (c < 0x80) return null;
    if (encoder === null) encoder = cp932Table();
    const code = encoder.get(character);
    return code === undefined ? null : code;
  }

  function push(key) {
    if (ended) {
      if (key === enter || key === space) start();
      return;
    }
    cellsBefore = drawn.slice();
    lastKey = key;
    if (waiting !== null) {
      const resolve = waiting;
      waiting = null;
      screenEl.dataset.idle = 'false';
      resolve(key);
    } else {
      queue.push(key);
    }
  }

  function pushText(text) {
    for (const character of text) {
      const key = character === '\n' || character === '\r' ? enter : characterKey(character);
      if (key !== null) push(key);
    }
  }

  const keysWithoutCode = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End',
                                   'PageUp', 'PageDown', 'Insert', 'Delete']);

  // One of the page's own buttons, reached with Tab: Enter and the space
  // bar press it; every other key still goes to the program.
  function isPageControl(target) {
    return target instanceof HTMLButtonElement && target.tabIndex >= 0;
  }

  // A panel (the worksheets', the code's), or a field of it: its keys are its own.
  function isPageForm(target) {
    return target instanceof Element && target.closest('dialog') !== null;
  }

  function onKeyDown(event) {
    if (event.key === 'Tab' || event.defaultPrevented) return;  // Tab moves among the page's buttons
    if (isPageForm(event.target)) return;
    if (isPageControl(event.target) && (event.key === 'Enter' || event.key === ' ')) return;
    if (event.isComposing || event.keyCode === 229) {  // the input method has it
      focusKeys();
      return;
    }
    let key = null;
    if (event.ctrlKey && !event.altKey && !event.metaKey) {
      const letter = event.key.toLowerCase();
      if (letter === 'u') key = eraseLine;
      else if (letter === 'a') {
        event.preventDefault();
        selectScreen();
        return;
      } else if (letter === 'v') {
        focusKeys();  // the paste lands in the field and goes to the program
        return;
      }
    } else if (!event.altKey && !event.metaKey) {
      if (event.key === 'Enter') key = enter;
      else if (event.key === 'Backspace') key = backspace;
      else if (event.key === 'Escape') key = escape;
      else if (keysWithoutCode.has(event.key)) key = keyWithoutCode;
      else if ([...event.key].length === 1) key = characterKey(event.key);
    }
    if (key === null) return;
    event.preventDefault();
    focusKeys();
    push(key);
  }

  // What an input method, a touch keyboard or a paste puts into the text
  // field is taken once it is committed; the field is emptied then. While
  // an input method composes, the field shows its text at the cursor.
  keysIn.addEventListener('compositionstart', () => {
    keysIn.style.setProperty('--room', columns + 1 - cursorAt[1]);  // to the end of the row
    keysIn.classList.add('composing');
  });
  keysIn.addEventListener('compositionend', (event) => {
    keysIn.classList.remove('composing');
    pushText(event.data || '');
    keysIn.value = '';
  });
  keysIn.addEventListener('input', (event) => {
    if (event.isComposing) return;
    pushText(keysIn.value);
    keysIn.value = '';
  });
  document.addEventListener('keydown', onKeyDown);
  // A paste with the keys elsewhere on the page goes to the program too.
  document.addEventListener('paste', (event) => {
    if (event.target === keysIn || isPageForm(event.target)) return;
    pushText(event.clipboardData.getData('text/plain'));
    event.preventDefault();
    focusKeys();
  });

  function focusKeys() {
    if (document.activeElement !== keysIn && !panels.some((panel) => panel.open)) keysIn.focus({ preventScroll: true });
  }
  // A click or a tap gives the keys back to the program, unless it leaves
  // text selected to copy.
  document.addEventListener('pointerup', (event) => {
    if (isPageControl(event.target.closest('button')) || isPageForm(event.target)) return;
    setTimeout(() => {
      const selection = window.getSelection();
      if (selection === null || selection.isCollapsed) focusKeys();
    }, 0);
  });
  window.addEventListener('focus', () => {
    const selection = window.getSelection();
    if (selection === null || selection.isCollapsed) focusKeys();
  });

  // No button takes the keys away when it is clicked or tapped.
  for (const type of ['pointerdown', 'mousedown']) {
    document.addEventListener(type, (event) => {
      if (event.target instanceof Element && event.target.closest('button') && !isPageForm(event.target)) {
        event.preventDefault();
      }
    });
  }
  padEl.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (button === null) return;
    focusKeys();
    const name = button.dataset.key;  // a character, or the name of a key without one
    push(name.length === 1 ? characterKey(name) : pageCodes[name]);
  });
  againEl.addEventListener('click', () => start());


  // ---- The key pad, the hint, and their size ----

  const padToggle = document.getElementById('pad-toggle');
  const hintEl = document.getElementById('hint');
  const hintHide = document.getElementById('hint-hide');
  const hintShow = document.getElementById('hint-show');
  let padShown = true;
  let choicesRead = false;

  // The choices kept from an earlier visit (the pad, the hint), read from the
  // browser's storage, whose first reading costs the page's opening some
  // milliseconds. On a touch screen they shape the first screen (the pad,
  // the hint's lines across a narrow window) and are read at once;
  // elsewhere they are read once the first screen is shown, the hint's
  // words unseen until then.
  function readChoices() {
    if (choicesRead) return;
    choicesRead = true;
    padShown = remembered('pad') !== 'hidden';
    if (remembered('hint') === 'hidden') {
      hintEl.hidden = true;
      hintHide.hidden = true;
      hintShow.hidden = false;
    }
    root.classList.remove('choices-unread');
  }

  // The key pad: on a device whose main pointer is a finger, and on any
  // other from its first touch.
  function useTouch() {
    if (root.classList.contains('touch')) return;
    root.classList.add('touch');
    readChoices();
    fit();
  }
  if (window.matchMedia('(pointer: coarse)').matches) {
    root.classList.add('touch');
    readChoices();
  } else {
    root.classList.add('choices-unread');
  }
  window.addEventListener('touchstart', useTouch, { passive: true });

  padToggle.addEventListener('click', () => {
    padShown = !padShown;
    remember('pad', padShown ? 'shown' : 'hidden');
    fit();
  });

  function showHint(shown) {
    hintEl.hidden = !shown;
    hintHide.hidden = !shown;
    hintShow.hidden = shown;
    remember('hint', shown ? 'shown' : 'hidden');
    fit();
  }
  hintHide.addEventListener('click', () => showHint(false));
  hintShow.addEventListener('click', () => showHint(true));

  // The largest cells that let the screen, the key pad when it shows and
  // the line under them fit a window `width` by `height` whose line under
  // the screen is `barHeight` high: a cell is half as wide as it is high,
  // and a whole number of device pixels wide, so that no column drifts from
  // its place. The pad goes beside the screen where that leaves larger
  // cells than under it.
  function layoutFor(width, height, barHeight) {
    const pad = root.classList.contains('touch') && padShown;
    const gap = Math.round(Math.min(8, Math.max(4, Math.min(width, height) / 100)));
    const key = Math.min(88, Math.max(48, Math.min(width, height) * 0.09));
    const margin = Math.min(8, width / 100);
    const bar = barHeight + gap;
    const across = (room) => room / columns;
    const down = (room) => room / (2 * rows);
    const under = Math.min(across(width - 2 * margin),
                           down(height - 2 * margin - bar - (pad ? 4 * key + 4 * gap : 0)));
    const padBesideHeight = 6 * key + 5 * gap;
    const beside = pad && padBesideHeight <= height - 2 * margin - bar
      ? Math.min(across(width - 2 * margin - 3 * key - 3 * gap), down(height - 2 * margin - bar))
      : 0;
    const ratio = window.devicePixelRatio || 1;
    const cell = Math.max(1, Math.floor(Math.max(under, beside) * ratio)) / ratio;
    return { padShown, pad, beside: pad && beside > under, gap, key, cell, fontSize: 2 * cell * 0.9 };
  }

  let applied = null;  // the layout the page has
  let measuredAt = 0;  // the font size the screen's font was measured at

  function apply(layout) {
    if (applied !== null && Object.keys(layout).every((name) => layout[name] === applied[name])) return;
    applied = layout;
    padToggle.textContent = padShown ? 'キーを しまう' : 'キーを だす';
    keysIn.setAttribute('inputmode', layout.pad ? 'none' : 'text');  // no touch keyboard over the pad
    root.style.setProperty('--gap', layout.gap + 'px');
    root.style.setProperty('--key', layout.key + 'px');
    root.classList.toggle('pad-under', layout.pad && !layout.beside);
    root.classList.toggle('pad-beside', layout.beside);
    root.style.setProperty('--cw', layout.cell + 'px');
    root.style.setProperty('--ch', 2 * layout.cell + 'px');
  }

  // Fits the page to the window. The window's size is the layout's own
  // (clientWidth), which no content drawn too wide can stretch. The font is
  // measured before anything changes, so that only its probe is laid out
  // anew for it; the rest is laid out once, at the next frame.
  function fit() {
    const layout = layoutFor(root.clientWidth, root.clientHeight, barEl.getBoundingClientRect().height);
    if (layout.fontSize !== measuredAt) {
      measureFont(layout.fontSize);
      measuredAt = layout.fontSize;
    }
    apply(layout);
  }

  // At the page's opening, before the page is laid out at all (page.html
  // keeps all but the font's probe and the line under the screen out until
  // then), the cells for the window with that line on one line (2.75rem,
  // its buttons' height) are set and the font measured at their size, in a
  // layout of the probe and the line alone, which loads the font. The
  // line's height, which the cells do not change, is read from the same
  // layout; where it took more, the cells are set again and the font
  // measured at their size. The whole page is then laid out once, when the
  // first screen is drawn.
  function firstFit() {
    const layout = layoutFor(root.clientWidth, root.clientHeight, 2.75 * 16);
    apply(layout);
    measureFont(layout.fontSize);
    measuredAt = layout.fontSize;
    const fitted = layoutFor(root.clientWidth, root.clientHeight, barEl.getBoundingClientRect().height);
    if (fitted.fontSize !== measuredAt) {
      measureFont(fitted.fontSize);
      measuredAt = fitted.fontSize;
    }
    apply(fitted);
    root.classList.remove('opening');
  }
  // A change of the window may come with another font (a zoom, a setting),
  // and a font that loads later (one the browser fetches) is measured once
  // it is there.
  function fitAnew() {
    measuredAt = 0;
    fit();
  }
  window.addEventListener('resize', fitAnew);
  if (document.fonts) document.fonts.addEventListener('loadingdone', fitAnew);

  // ---- Practice or the exercises ----

  // The page opens on practice at #practice, else on the seven exercises
  // (#answers); the switch starts the program afresh in the other. An
  // address such as #practice?seed=class5&level=2 (the 「コード」 panel
  // makes it, a teacher may link to it) starts practice with the first
  // round of that code, every topic at that level.
  const practiceAddress = /^#practice(?:\?(.*))?$/;
  let mode = practiceAddress.test(location.hash) ? 'practice' : 'answers';
  const modeButtons = { practice: document.getElementById('mode-practice'),
                        answers: document.getElementById('mode-answers') };

  // The code and the level the address asks for ('' and 0: none).
  function practiceRequest() {
    const asked = new URLSearchParams(location.hash.match(practiceAddress)?.[1] ?? '');
    return { code: asked.get('seed') ?? '', level: Number(asked.get('level')) || 0 };
  }

  function showMode() {
    root.classList.toggle('practice', mode === 'practice');
    for (const [name, button] of Object.entries(modeButtons)) {
      button.setAttribute('aria-pressed', String(name === mode));
    }
  }

  // Starts the program afresh in `wanted`, the address saying so.
  function startMode(wanted, address) {
    mode = wanted;
    history.replaceState(null, '', address);
    showMode();
    fit();
    start();
  }

  function switchMode(wanted) {
    if (wanted !== mode) startMode(wanted, '#' + wanted);
  }
  for (const [name, button] of Object.entries(modeButtons)) {
    button.addEventListener('click', () => {
      switchMode(name);
      focusKeys();
    });
  }
  window.addEventListener('hashchange', () => {
    if (location.hash === '#answers' || location.hash === '#practice') switchMode(location.hash.slice(1));
    else if (practiceAddress.test(location.hash)) startMode('practice', location.hash);
  });
  showMode();

  // ---- The practice record, kept in this browser ----

  // The device's own record, answers given before any pupil was named; each
  // pupil named here has one of their own, under the key with their number.
  const ownRecordKey = 'sansu-record';
  const pupilsKey = 'sansu-pupils';
  let recordKey = ownRecordKey;
  let recordRead = null;  // the lines as read at the start of practice

  function kept(key) {
    try {
      return localStorage.getItem(key);
    } catch {
      return null;  // storage turned off
    }
  }

  // Kept one line after another under one key; read back from the first
  // line on at the start of practice.
  function keptRecord() {
    return kept(recordKey);
  }

  function appendRecord(line) {
    try {
      const before = localStorage.getItem(recordKey);
      localStorage.setItem(recordKey, before ? before + '\n' + line : line);
      return true;
    } catch {
      return false;  // storage full or turned off: the program says so
    }
  }

  function recordLine(index) {
    if (index === 0 || recordRead === null) {
      const lines = keptRecord();
      recordRead = lines ? lines.split('\n') : [];
    }
    return index < recordRead.length ? recordRead[index] : null;
  }

  // ---- The pupils of this device ----

  // Their names in the order they were added, pupil N's record under
  // 'sansu-record-N'. The chooser lists the device's own record first, as
  // 「はじめの 人」, when it holds answers.
  const ownName = 'はじめの 人';
  let chosenPupil = -1;

  function namedPupils() {
    try {
      const names = JSON.parse(kept(pupilsKey) || '[]');
      return Array.isArray(names) ? names.filter((name) => typeof name === 'string') : [];
    } catch {
      return [];
    }
  }

  function listedPupils() {
    const list = kept(ownRecordKey) ? [{ name: ownName, key: ownRecordKey, own: true }] : [];
    namedPupils().forEach((name, i) => list.push({ name, key: `${ownRecordKey}-${i + 1}`, own: false }));
    return list;
  }

  // A name in code page 932, as the program writes it on its screen.
  function cp932Bytes(text) {
    if (encoder === null) encoder = cp932Table();
    const bytes = [];
    for (const c of text) {
      const code = c.codePointAt(0) < 0x80 ? c.codePointAt(0) : encoder.get(c);
      if (code === undefined) bytes.push(0x3f);
      else if (code & twoBytes) bytes.push((code >> 8) & 0xff, code & 0xff);
      else bytes.push(code);
    }
    return Uint8Array.from(bytes);
  }

  function choosePupil(index) {
    const pupil = listedPupils()[index];
    if (pupil === undefined) return;
    chosenPupil = index;
    recordKey = pupil.key;
    recordRead = null;
  }

  function addPupil(bytes) {
    const names = namedPupils();
    names.push(decoder.decode(bytes));
    try {
      localStorage.setItem(pupilsKey, JSON.stringify(names));
    } catch {
      return false;
    }
    choosePupil(listedPupils().length - 1);
    return true;
  }

  // ---- The record saved as a file ----

  // The record as a CSV file for a spreadsheet: UTF-8 (with the byte order
  // mark that spreadsheets look for), a header row, one row a line. The
  // problem and the answer, and any field a spreadsheet would take for a
  // formula, go out as the formula ="…", whose value is that text: read
  // plainly, 8/9 would become a date and 4 9/12 the number 4.75, and the
  // form of the answer that made it wrong would be lost. With pupils named
  // here, each row begins with the pupil's name (the device's own record's
  // rows with none).
  function recordCsv(pupils) {
    const asText = (text) => '="' + text.replace(/"/g, '""') + '"';
    const quoted = (text) => (/[",\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text);
    const field = (text, column) =>
      quoted(column === 3 || column === 4 || /^[=+\-@\t\r]/.test(text) ? asText(text) : text);
    const named = pupils.some((pupil) => !pupil.own);
    const header = ['日時', '単元', 'レベル', '問題', '答え', '結果', '秒'];
    const rows = [(named ? ['なまえ', ...header] : header).join(',')];
    for (const pupil of pupils) {
      const lines = kept(pupil.key);
      const name = named ? quoted(pupil.own ? '' : pupil.name) + ',' : '';
      for (const line of lines ? lines.split('\n') : []) {
        if (line !== '') rows.push(name + line.split('\t').map(field).join(','));
      }
    }
    return '\ufeff' + rows.join('\r\n') + '\r\n';
  }

  function saveFile(text, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10_000);
  }

  function today() {
    const day = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${day.getFullYear()}${two(day.getMonth() + 1)}${two(day.getDate())}`;
  }

  // A file name for a pupil's record: the name with what no file name may
  // hold left out.
  const fileWord = (name) => name.replace(/[\\/:*?"<>|\u0000-\u001f\s]+/g, '');

  function saveRecord(pupils) {
    const one = pupils.length === 1 && !pupils[0].own ? '-' + fileWord(pupils[0].name) : '';
    saveFile(recordCsv(pupils), `sansu-kiroku${one}-${today()}.csv`, 'text/csv;charset=utf-8');
  }

  // With pupils named here, 「きろく」 asks whose record to save: the one
  // practising now, or everyone's.
  const recordEl = document.getElementById('record-choice');
  document.getElementById('record').addEventListener('click', () => {
    const pupils = listedPupils();
    if (!pupils.some((pupil) => !pupil.own)) {
      saveRecord(pupils.length > 0 ? pupils : [{ name: '', key: ownRecordKey, own: true }]);
      focusKeys();
      return;
    }
    const mine = document.getElementById('record-mine');
    const chosen = pupils[chosenPupil];
    mine.hidden = chosen === undefined;
    mine.textContent = chosen === undefined ? '' : `${chosen.name} の きろく`;
    recordEl.showModal();
  });
  recordEl.addEventListener('close', () => {
    const pupils = listedPupils();
    if (recordEl.returnValue === 'mine' && pupils[chosenPupil]) saveRecord([pupils[chosenPupil]]);
    if (recordEl.returnValue === 'all') saveRecord(pupils);
    recordEl.returnValue = '';
    focusKeys();
  });

  // ---- The teacher's report ----

  // The class report of the CSV files dropped or chosen here, and of this
  // device's own records when asked, made by the program's own code in the
  // page and shown in a frame, from where it prints.
  const teacherEl = document.getElementById('teacher');
  const teacherForm = document.getElementById('teacher-form');
  let teacherFrame = null;  // made with the first report
  const teacherNotes = document.getElementById('teacher-notes');
  let droppedFiles = [];

  function listFiles() {
    const list = document.getElementById('teacher-files');
    list.textContent = droppedFiles.length === 0 ? '' : droppedFiles.map((f) => f.name).join('、');
  }

  document.getElementById('teacher-open').addEventListener('click', () => {
    teacherNotes.textContent = '';
    teacherEl.showModal();
  });
  teacherForm.elements.files.addEventListener('change', () => {
    droppedFiles = [...teacherForm.elements.files.files];
    listFiles();
  });
  teacherEl.addEventListener('dragover', (event) => event.preventDefault());
  teacherEl.addEventListener('drop', (event) => {
    event.preventDefault();
    droppedFiles = [...event.dataTransfer.files];
    listFiles();
  });
  teacherEl.addEventListener('close', () => {
    teacherEl.returnValue = '';
    focusKeys();
  });

  async function makeReport() {
    const files = [];
    for (const file of droppedFiles) files.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    if (teacherForm.elements.device.checked) {
      const encoder8 = new TextEncoder();
      const pupils = listedPupils();
      if (pupils.length > 0) files.push({ name: `sansu-kiroku-${today()}.csv`, bytes: encoder8.encode(recordCsv(pupils)) });
    }
    const made = page.report(files);
    teacherNotes.textContent = made.notes.join('\n');
    if (made.html === null) {
      teacherNotes.textContent += (made.notes.length > 0 ? '\n' : '') + '読めた答えがありません。ファイルを確かめてください。';
      return;
    }
    if (teacherFrame === null) {
      teacherFrame = document.createElement('iframe');
      teacherFrame.className = 'teacher-report';
      teacherFrame.title = 'クラスの記録';
      teacherForm.appendChild(teacherFrame);
    }
    teacherFrame.srcdoc = made.html;
    document.getElementById('teacher-print').disabled = false;
  }

  teacherForm.addEventListener('submit', (event) => {
    if (event.submitter?.value === 'close') return;
    event.preventDefault();
    if (event.submitter?.value === 'print') {
      if (teacherFrame === null) return;
      teacherFrame.contentWindow.focus();
      teacherFrame.contentWindow.print();
      return;
    }
    makeReport();
  });

  // ---- A round from its code ----

  // The teacher types the code a round's summary shows, and the level it
  // names: practice starts afresh with that round first.
  const codeForm = document.getElementById('code-form');
  const codeProblem = document.getElementById('code-problem');
  // The levels a round may start at: up to the most any topic has
  // (pageTables), listed when the panel first opens.
  function fillCodeLevels() {
    const levels = codeForm.elements.level;
    if (levels.length > 1) return;
    const most = Math.max(...pageTables.topics.map((topic) => topic.levels));
    for (let level = 1; level <= most; ++level) levels.add(new Option('レベル ' + level, String(level)));
  }

  document.getElementById('code-open').addEventListener('click', () => {
    fillCodeLevels();
    codeProblem.textContent = '';
    const asked = practiceRequest();
    codeForm.elements.seed.value = asked.code;
    codeForm.elements.level.value = String(asked.level);
    codeEl.showModal();
  });
  codeForm.elements.seed.addEventListener('input', () => { codeProblem.textContent = ''; });
  codeForm.addEventListener('submit', (event) => {
    if (event.submitter?.value !== 'start') return;
    const code = codeForm.elements.seed.value.trim();
    if (!/^[A-Za-z0-9]{1,16}$/.test(code)) {
      event.preventDefault();
      codeProblem.textContent = 'コードは 英字と数字で 1〜16字です。';
      return;
    }
    codeForm.elements.seed.value = code;
  });
  codeEl.addEventListener('close', () => {
    if (codeEl.returnValue === 'start') {
      const asked = new URLSearchParams({ seed: codeForm.elements.seed.value });
      if (codeForm.elements.level.value !== '0') asked.set('level', codeForm.elements.level.value);
      startMode('practice', '#practice?' + asked);
    }
    codeEl.returnValue = '';
    focusKeys();
  });

  // ---- Printed worksheets ----

  const sheetsForm = document.getElementById('sheets-form');
  // The topics as the program has them (pageTables, put in front of this
  // script from practice/topics.h when the page is built); the sheet of
  // fractions to add is offered first. The choices are listed when the
  // panel first opens.
  const firstSheetTopic = 'add';
  function fillTopics() {
    if (sheetsForm.elements.topic.length > 0) return;
    for (const topic of pageTables.topics) {
      const first = topic.romaji === firstSheetTopic;
      sheetsForm.elements.topic.add(new Option(topic.name, topic.romaji, first, first));
    }
    fillLevels();
    fillCount();
  }

  const sheetTopic = () => pageTables.topics.find((t) => t.romaji === sheetsForm.elements.topic.value);
  const sheetLevel = () => sheetTopic().ladder[Number(sheetsForm.elements.level.value) - 1];

  // Each level as the practice ladder describes it.
  function fillLevels() {
    const levels = sheetsForm.elements.level;
    const chosen = Math.min(Number(levels.value) || 1, sheetTopic().levels);
    levels.innerHTML = '';
    sheetTopic().ladder.forEach((level, i) => {
      levels.add(new Option(`レベル ${i + 1}：${level.words}`, String(i + 1), false, i + 1 === chosen));
    });
  }
  // A full page of the level on the paper, as the command line gives
  // without --count, and no more than the level's different problems.
  function fillCount() {
    document.getElementById('sheets-level-words').textContent = sheetLevel().words;
    const count = sheetsForm.elements.count;
    count.value = String(sheetLevel()[sheetsForm.elements.paper.value]);
    count.max = String(sheetLevel().most);
  }
  sheetsForm.elements.topic.addEventListener('change', () => {
    fillLevels();
    fillCount();
  });
  sheetsForm.elements.level.addEventListener('change', fillCount);
  sheetsForm.elements.paper.addEventListener('change', fillCount);

  document.getElementById('sheets-open').addEventListener('click', () => {
    fillTopics();
    document.getElementById('sheets-problem').textContent = '';
    sheetsEl.showModal();
  });
  sheetsEl.addEventListener('close', () => {
    if (sheetsEl.returnValue === 'print') printSheets();
    sheetsEl.returnValue = '';
    focusKeys();
  });

  // The document is made by the program's own code in this page and
  // printed from a frame of its own: nothing leaves the device.
  function printSheets() {
    const form = sheetsForm.elements;
    const html = page.worksheet({
      topic: form.topic.value, level: Number(form.level.value), count: Number(form.count.value),
      versions: Number(form.versions.value), answers: form.answers.checked, paper: form.paper.value,
      title: form.title.value, code: form.code.value,
    });
    if (html === null) {
      const most = sheetLevel().most;
      document.getElementById('sheets-problem').textContent = Number(form.count.value) > most
        ? `この レベルの 問題は ${most} 通りなので、1枚に ${most} 問までです。`
        : 'プリントを作れませんでした。題名と コード、数を 確かめてください。';
      sheetsEl.showModal();
      return;
    }
    document.querySelector('.sheet-frame')?.remove();
    const frame = document.createElement('iframe');
    frame.className = 'sheet-frame';
    frame.title = 'プリント';
    frame.addEventListener('load', () => {
      frame.contentWindow.focus();
      frame.contentWindow.print();  // returns once the print dialog is closed
      focusKeys();
    }, { once: true });
    frame.srcdoc = html;
    document.body.appendChild(frame);
  }

  // ---- What the page cannot do here ----

  // A message in place of the screen, in Japanese and in English.
  function showProblem(japanese, english) {
    root.classList.remove('unshown');
    let box = document.getElementById('problem');
    if (box === null) {
      box = document.createElement('div');
      box.id = 'problem';
      box.setAttribute('role', 'alert');
      document.body.prepend(box);
    }
    box.innerHTML = '';
    for (const [text, language] of [[japanese, 'ja'], [english, 'en']]) {
      const p = box.appendChild(document.createElement('p'));
      p.lang = language;
      p.textContent = text;
    }
  }

  // With no font that has the Japanese characters every one of them is the
  // same empty box: two different characters drawn alike tell.
  function hasJapaneseFont() {
    const canvas = document.createElement('canvas');
    canvas.width = 40;
    canvas.height = 40;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (context === null) return true;
    context.font = '32px ' + getComputedStyle(screenEl).fontFamily;
    const picture = (character) => {
      context.clearRect(0, 0, 40, 40);
      context.fillText(character, 2, 34);
      return context.getImageData(0, 0, 40, 40).data.join();
    };
    return picture('\u3042') !== picture('\u6570') && picture('\uff11') !== picture('\u7d20');
  }

  function checkFont() {
    if (hasJapaneseFont()) return;
    showProblem('このコンピューターには 日本語の フォントが ないため、画面の 文字を 表示できません。' +
                '日本語の フォント（たとえば Noto Sans CJK JP）を 入れてから 開き直してください。',
                'This computer has no Japanese font, so the characters of the screen cannot be shown. ' +
                'Install a Japanese font (such as Noto Sans CJK JP; on Debian: fonts-noto-cjk) ' +
                'and open the page again.');
  }

  function noWebAssembly() {
    showProblem('このブラウザでは WebAssembly が 使えないため、さんすうを 動かせません。' +
                'WebAssembly の 使える ブラウザで 開いてください（せっていで 止められて いることも あります）。',
                'This browser cannot run WebAssembly, which this page needs: open it in a browser ' +
                'that runs WebAssembly, or turn it back on in the browser\'s settings.');
    rowsEl.hidden = true;
    cursorEl.hidden = true;
    lightCursor();
  }

  // ---- The program's WebAssembly, inflated ----

  // Raw deflate (RFC 1951) undone: the page carries the program compressed.
  // Codes are read bit by bit against the count of codes of each length.
  function inflate(data) {
    let out = new Uint8Array(data.length * 3);
    let size = 0;
    let at = 0;
    let bit = 0;
    const bits = (count) => {
      let value = 0;
      for (let i = 0; i < count; ++i) {
        if (at >= data.length) throw new Error('the program is cut short');
        value |= ((data[at] >> bit) & 1) << i;
        if (++bit === 8) {
          bit = 0;
          ++at;
        }
      }
      return value;
    };
    const put = (byte) => {
      if (size === out.length) {
        const larger = new Uint8Array(out.length * 2);
        larger.set(out);
        out = larger;
      }
      out[size++] = byte;
    };
    const code = (lengths) => {
      const counts = new Uint16Array(16);
      for (const length of lengths) ++counts[length];
      counts[0] = 0;
      const offsets = new Uint16Array(16);
      for (let length = 1; length < 16; ++length) offsets[length] = offsets[length - 1] + counts[length - 1];
      const symbols = new Uint16Array(lengths.length);
      lengths.forEach((length, symbol) => { if (length !== 0) symbols[offsets[length]++] = symbol; });
      return { counts, symbols };
    };
    const decode = ({ counts, symbols }) => {
      let value = 0;
      let first = 0;
      let index = 0;
      for (let length = 1; length < 16; ++length) {
        value |= bits(1);
        if (value - counts[length] < first) return symbols[index + value - first];
        index += counts[length];
        first = (first + counts[length]) << 1;
        value <<= 1;
      }
      throw new Error('the program is damaged');
    };
    const lengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
                        131, 163, 195, 227, 258];
    const lengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
    const distanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025,
                          1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
    const distanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12,
                           12, 13, 13];
    const fixedLengths = [];
    for (let symbol = 0; symbol < 288; ++symbol) {
      fixedLengths.push(symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8);
    }
    const fixed = [code(fixedLengths), code(new Array(30).fill(5))];
    for (let last = 0; !last;) {
      last = bits(1);
      const type = bits(2);
      if (type === 0) {  // stored
        if (bit !== 0) {
          bit = 0;
          ++at;
        }
        const length = data[at] | (data[at + 1] << 8);
        at += 4;
        for (let i = 0; i < length; ++i) put(data[at++]);
        continue;
      }
      let tables = fixed;
      if (type === 2) {
        const literals = bits(5) + 257;
        const distances = bits(5) + 1;
        const lengthCodes = bits(4) + 4;
        const order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
        const codeLengths = new Array(19).fill(0);
        for (let i = 0; i < lengthCodes; ++i) codeLengths[order[i]] = bits(3);
        const lengthCode = code(codeLengths);
        const lengths = [];
        while (lengths.length < literals + distances) {
          const symbol = decode(lengthCode);
          if (symbol < 16) lengths.push(symbol);
          else if (symbol === 16) lengths.push(...new Array(3 + bits(2)).fill(lengths[lengths.length - 1]));
          else lengths.push(...new Array(symbol === 17 ? 3 + bits(3) : 11 + bits(7)).fill(0));
        }
        tables = [code(lengths.slice(0, literals)), code(lengths.slice(literals))];
      } else if (type !== 1) {
        throw new Error('the program is damaged');
      }
      for (;;) {
        const symbol = decode(tables[0]);
        if (symbol < 256) {
          put(symbol);
          continue;
        }
        if (symbol === 256) break;
        const length = lengthBase[symbol - 257] + bits(lengthExtra[symbol - 257]);
        const distanceCode = decode(tables[1]);
        const distance = distanceBase[distanceCode] + bits(distanceExtra[distanceCode]);
        for (let i = 0; i < length; ++i) put(out[size - distance]);
      }
    }
    return out.subarray(0, size);
  }

  // The program's WebAssembly from the page's text, in base64 in a block of
  // data of the page (which the script compiler never reads, as it would a
  // string of the script): decoded, then inflated, each by the browser's own
  // decoder where it has one, else by the page's. It is compiled once, while
  // the page lays itself out; every start of the program makes an instance
  // of it.
  function programBytes() {
    const block = document.getElementById('program');
    const text = block.textContent;
    block.remove();  // the text is not needed again
    let packed;
    if (typeof Uint8Array.fromBase64 === 'function') {
      packed = Uint8Array.fromBase64(text);
    } else {
      const binary = atob(text);
      packed = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) packed[i] = binary.charCodeAt(i);
    }
    try {
      const stream = new ReadableStream({
        start(controller) {
          controller.enqueue(packed);
          controller.close();
        },
      });
      return new Response(stream.pipeThrough(new DecompressionStream('deflate-raw'))).arrayBuffer();
    } catch {
      return Promise.resolve().then(() => inflate(packed));  // no such stream, or not of raw deflate
    }
  }

  // The program is small: compiled and instantiated at once, on this
  // thread, as soon as its bytes are there, with no wait for a task of its
  // own.
  function compileProgram() {
    try {
      return programBytes().then((bytes) => new WebAssembly.Module(bytes));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  let compiled = null;

  function instantiateProgram(imports, receive) {
    compiled ||= compileProgram();
    compiled.then((module) => receive(new WebAssembly.Instance(module, imports), module)).catch(noWebAssembly);
    return {};  // the exports come through receive
  }

  // ---- The program ----

  const page = {
    takeKey() {
      return queue.length > 0 ? queue.shift() : -1;
    },
    waitKey() {
      if (!interactive) {
        interactive = true;
        root.classList.remove('unshown');
        performance.mark('sansu-interactive');  // the first screen is up and takes keys
        // Once it is shown: the keys' field focused (a key meanwhile comes
        // to the page all the same), the choices kept, and whether the
        // screen's characters can be shown at all. The focus is left until
        // then since it has the page styled at once, before its first frame.
        requestAnimationFrame(() => setTimeout(() => {
          focusKeys();
          if (!choicesRead) {
            readChoices();
            fit();
          }
          if (document.fonts) document.fonts.ready.then(checkFont);
          else checkFont();
        }, 0));
      }
      if (cellsBefore !== null) answered = { cells: cellsBefore, key: lastKey };
      cellsBefore = null;
      screenEl.dataset.idle = 'true';
      return new Promise((resolve) => { waiting = resolve; });
    },
    draw,
    recordAppend: appendRecord,
    recordLine,
    pupilCount: () => listedPupils().length,
    pupilName: (index) => cp932Bytes(listedPupils()[index]?.name ?? ''),
    pupilOwn: (index) => Boolean(listedPupils()[index]?.own),
    pupilChosen: () => chosenPupil,
    pupilChoose: choosePupil,
    pupilAdd: addPupil,
    discardKeys() {
      queue = [];
    },
    // The program has ended. This instance waits for ever; starting again
    // makes a fresh one.
    finished() {
      root.classList.remove('unshown');
      ended = true;
      queue = [];
      rowsEl.hidden = true;
      cursorEl.hidden = true;
      lightCursor();
      linesEl.hidden = true;
      closingEl.hidden = false;
      saidEl.textContent = closingEl.firstElementChild.textContent;
      screenEl.dataset.idle = 'true';
      return new Promise(() => {});
    },
  };

  function start() {
    // Each start of the program asks again who is practising.
    chosenPupil = -1;
    recordKey = ownRecordKey;
    recordRead = null;
    ended = false;
    queue = [];
    waiting = null;
    drawnValid = false;
    cellsBefore = null;
    answered = null;
    closingEl.hidden = true;
    rowsEl.hidden = false;
    cursorEl.hidden = false;
    linesEl.hidden = false;
    screenEl.dataset.idle = 'false';
    page.mode = mode;
    const asked = mode === 'practice' ? practiceRequest() : { code: '', level: 0 };
    page.practiceCode = asked.code;
    page.practiceLevel = asked.level;
    if (interactive) focusKeys();  // at the page's opening, once its first screen is drawn
    if (typeof WebAssembly !== 'object' || typeof createSansu !== 'function') {
      noWebAssembly();
      return;
    }
    createSansu({ page, instantiateWasm: instantiateProgram }).catch(noWebAssembly);
  }

  // Nothing is shown until the first screen is drawn: a frame the browser
  // makes meanwhile paints nothing.
  root.classList.add('unshown');
  if (typeof WebAssembly === 'object') compiled = compileProgram();
  firstFit();
  start();
})();
