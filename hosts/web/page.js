// The page's side of the web host (hosts/web/web_host.cpp): it draws the
// screen model into a grid of cells and queues the keys the pupil types,
// from a keyboard, an input method or the key pad on the screen.
'use strict';
(function () {
  const rows = 25;
  const columns = 80;
  const cellBytes = 3;
  const cellNarrow = 1;
  const cellWideLeft = 2;
  const cellBar = 4;

  // Keys as the program takes them (see web_host.cpp).
  const enter = 13;
  const escape = 27;
  const backspace = 8;
  const eraseLine = 21;
  const twoBytes = 0x10000;
  const keyWithoutCode = 0x20000;

  const screenEl = document.getElementById('screen');
  const rowsEl = document.getElementById('rows');
  const cursorEl = document.getElementById('cursor');
  const closingEl = document.getElementById('closing');
  const againEl = document.getElementById('again');
  const keysIn = document.getElementById('keys-in');
  const padEl = document.getElementById('pad');

  const rowEls = [];
  for (let r = 0; r < rows; ++r) {
    const row = document.createElement('div');
    row.className = 'row';
    rowsEl.appendChild(row);
    rowEls.push(row);
  }

  // ---- Drawing ----

  const decoder = new TextDecoder('shift_jis');
  const wideGlyphs = new Map();
  const drawn = new Uint8Array(rows * columns * cellBytes);
  let drawnValid = false;

  // ASCII characters in one element each cost the browser more time to lay
  // out than a frame has, on a screen full of primes. So where the font
  // draws every printable ASCII character equally wide, a run of them is one
  // element, its letters spaced out to exactly one cell each; elsewhere each
  // character keeps an element of its own.
  let asciiRuns = false;

  function escapeHtml(text) {
    return text.replace(/[&<>]/g, (c) => (c === '&' ? '&amp;' : c === '<' ? '&lt;' : '&gt;'));
  }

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

  // Blank, or an ASCII character: a cell that a run of text can hold.
  function isAscii(cells, at) {
    const kind = cells[at];
    return isBlank(kind) || (kind === cellNarrow && cells[at + 1] >= 0x20 && cells[at + 1] <= 0x7e);
  }

  // One row as elements of fixed widths side by side: a full-width
  // character takes two cells, a run of bar cells or of blanks and spaces
  // (or of ASCII) as many as it has.
  function rowHtml(cells, base) {
    let html = '';
    for (let x = 0; x < columns;) {
      const at = base + x * cellBytes;
      const kind = cells[at];
      if (kind === cellWideLeft && x + 1 < columns) {
        html += '<span class="w">' + escapeHtml(wideGlyph(cells[at + 1], cells[at + 2])) + '</span>';
        x += 2;
      } else if (kind === cellBar) {
        let n = 1;
        while (x + n < columns && cells[at + n * cellBytes] === cellBar) ++n;
        html += '<span class="bar" style="--n:' + n + '">' + '\u2500'.repeat(n) + '</span>';
        x += n;
      } else if (isSpace(cells, at) || (asciiRuns && isAscii(cells, at))) {
        let n = 1;
        let text = kind === cellNarrow ? narrowGlyph(cells[at + 1]) : ' ';
        for (; x + n < columns; ++n) {
          const next = at + n * cellBytes;
          if (asciiRuns ? !isAscii(cells, next) : !isSpace(cells, next)) break;
          text += cells[next] === cellNarrow ? narrowGlyph(cells[next + 1]) : ' ';
        }
        html += '<span class="t" style="--n:' + n + '">' + escapeHtml(text) + '</span>';
        x += n;
      } else {  // one narrow character, or the left half of a wide one in the last column
        html += '<span>' + escapeHtml(kind === cellNarrow ? narrowGlyph(cells[at + 1]) : '?') + '</span>';
        x += 1;
      }
    }
    return html;
  }

  function rowChanged(cells, base) {
    const end = base + columns * cellBytes;
    for (let i = base; i < end; ++i) {
      if (cells[i] !== drawn[i]) return true;
    }
    return false;
  }

  function draw(cells, row, column) {
    for (let r = 0; r < rows; ++r) {
      const base = r * columns * cellBytes;
      if (drawnValid && !rowChanged(cells, base)) continue;
      rowEls[r].innerHTML = rowHtml(cells, base);
    }
    if (cells !== drawn) drawn.set(cells);
    drawnValid = true;
    cursorEl.style.transform =
        'translate(calc(' + (column - 1) + ' * var(--cw)), calc(' + row + ' * var(--ch) - 100%))';
    cursorAt = [row, column];
  }

  let cursorAt = [1, 1];

  // Measures the printable ASCII characters in the screen's font at its
  // size: runs of them are drawn as one element each when all are equally
  // wide, spaced out to one cell a letter; else only runs of blanks are.
  // Draws the screen again if that changes how it is drawn.
  function measureFont() {
    const probe = document.createElement('div');
    probe.style.cssText = 'position: absolute; visibility: hidden; white-space: pre; left: 0; top: 0';
    const repeat = 16;
    for (let c = 0x20; c <= 0x7e; ++c) {
      const span = document.createElement('span');
      span.style.cssText = 'display: inline-block';
      span.textContent = String.fromCharCode(c).repeat(repeat);
      probe.appendChild(span);
      probe.appendChild(document.createElement('br'));
    }
    screenEl.appendChild(probe);
    const widths = [...probe.querySelectorAll('span')].map((span) => span.getBoundingClientRect().width / repeat);
    probe.remove();
    const even = widths.every((w) => Math.abs(w - widths[0]) < 0.01);
    const cell = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--cw'));
    document.documentElement.style.setProperty('--ls', cell - widths[0] + 'px');  // the space's
    if (even !== asciiRuns) {
      asciiRuns = even;
      if (drawnValid) {
        drawnValid = false;
        draw(drawn, cursorAt[0], cursorAt[1]);
      }
    }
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
      if (key === enter || key === 0x20) start();
      return;
    }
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

  function onKeyDown(event) {
    if (event.target instanceof HTMLButtonElement) return;  // its click counts
    if (event.isComposing || event.keyCode === 229) return;  // the input method has it
    let key = null;
    if (event.ctrlKey && !event.altKey && !event.metaKey) {
      if (event.key === 'u' || event.key === 'U') key = eraseLine;
    } else if (!event.altKey && !event.metaKey) {
      if (event.key === 'Enter') key = enter;
      else if (event.key === 'Backspace') key = backspace;
      else if (event.key === 'Escape') key = escape;
      else if (keysWithoutCode.has(event.key)) key = keyWithoutCode;
      else if ([...event.key].length === 1) key = characterKey(event.key);
    }
    if (key === null) return;
    event.preventDefault();
    push(key);
  }

  // What an input method, a touch keyboard or a paste puts into the hidden
  // text field is taken once it is committed; the field is emptied then.
  keysIn.addEventListener('compositionend', (event) => {
    pushText(event.data || '');
    keysIn.value = '';
  });
  keysIn.addEventListener('input', (event) => {
    if (event.isComposing) return;
    pushText(keysIn.value);
    keysIn.value = '';
  });
  document.addEventListener('keydown', onKeyDown);

  function focusKeys() {
    if (document.activeElement !== keysIn) keysIn.focus({ preventScroll: true });
  }
  document.addEventListener('pointerup', focusKeys);
  window.addEventListener('focus', focusKeys);

  // The key pad: shown on a device whose main pointer is a finger.
  function useTouch() {
    if (document.documentElement.classList.contains('touch')) return;
    document.documentElement.classList.add('touch');
    keysIn.setAttribute('inputmode', 'none');  // no touch keyboard over the pad
    fit();
  }
  if (window.matchMedia('(pointer: coarse)').matches) useTouch();
  window.addEventListener('touchstart', useTouch, { passive: true });
  padEl.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (button !== null) push(Number(button.dataset.key));
  });
  againEl.addEventListener('click', () => start());

  // ---- Size ----

  // The largest cells that let the screen, and the key pad when it shows,
  // fit the window: a cell is half as wide as it is high, and a whole
  // number of device pixels wide, so that no column drifts from its place.
  function fit() {
    const root = document.documentElement;
    const padHeight = root.classList.contains('touch') ? padEl.getBoundingClientRect().height + 8 : 0;
    const margin = 16;
    const across = (window.innerWidth - margin) / columns;
    const down = (window.innerHeight - padHeight - margin) / (2 * rows);
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.floor(Math.min(across, down) * ratio)) / ratio;
    root.style.setProperty('--cw', width + 'px');
    root.style.setProperty('--ch', 2 * width + 'px');
    measureFont();
  }
  window.addEventListener('resize', fit);
  if (document.fonts) {
    document.fonts.ready.then(measureFont);
    document.fonts.addEventListener('loadingdone', measureFont);
  }

  // ---- The program ----

  const page = {
    takeKey() {
      return queue.length > 0 ? queue.shift() : -1;
    },
    waitKey() {
      if (!interactive) {
        interactive = true;
        performance.mark('sansu-interactive');  // the first screen is up and takes keys
      }
      screenEl.dataset.idle = 'true';
      return new Promise((resolve) => { waiting = resolve; });
    },
    draw,
    discardKeys() {
      queue = [];
    },
    // The program has ended. This instance waits for ever; starting again
    // makes a fresh one.
    finished() {
      ended = true;
      queue = [];
      rowsEl.hidden = true;
      cursorEl.hidden = true;
      closingEl.hidden = false;
      screenEl.dataset.idle = 'true';
      return new Promise(() => {});
    },
  };

  function start() {
    ended = false;
    queue = [];
    waiting = null;
    drawnValid = false;
    closingEl.hidden = true;
    rowsEl.hidden = false;
    cursorEl.hidden = false;
    screenEl.dataset.idle = 'false';
    focusKeys();
    createSansu({ page });
  }

  fit();
  start();
})();
