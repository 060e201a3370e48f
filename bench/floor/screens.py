#!/usr/bin/env python3
"""Writes the floors' texts from the program's own output: screens.py SANSU OUT.h

The built program runs as a byte stream on a few key sequences; its output is
cut into the pieces the floors write (the start with the menu, the menu
again, the primes' title and question, the listing's pause, what follows the
listing, the last bytes), given as byte strings for the stream floors and
as rows of wide characters for the curses floors. So the floors draw what
the program draws, whatever its menu says.
"""
import os
import subprocess
import sys


def run(sansu, keys):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    done = subprocess.run([sansu], input=keys, stdout=subprocess.PIPE, env=env, check=True, timeout=60)
    return done.stdout


def leading_sequences(data):
    """The control sequences (ESC [ ... final byte) the bytes start with."""
    i = 0
    while data[i:i + 2] == b"\x1b[":
        i += 2
        while i < len(data) and not 0x40 <= data[i] <= 0x7E:
            i += 1
        i += 1
    return data[:i]


def trailing_wide(data):
    """The run of two-byte characters of code page 932 that ends the bytes."""
    i, run_start = 0, 0
    while i < len(data):
        lead = 0x81 <= data[i] <= 0x9F or 0xE0 <= data[i] <= 0xFC
        if not lead:
            run_start = i + 1
        i += 2 if lead else 1
    return data[run_start:]


def fail(message):
    sys.exit("screens.py: " + message)


def pieces(sansu):
    alone = run(sansu, b"\x1b")                       # start, last
    prompt = alone[alone.rindex(b"\x81\x84"):][:2]    # the menu's "＞"
    start = alone[:alone.rindex(prompt) + 2]
    last = alone[len(start):]
    again = run(sansu, b"x\x1b")                      # start, the menu again, last
    if not again.startswith(start) or not again.endswith(last):
        fail("the menu shown again is not the start's")
    menu_again = again[len(start):len(again) - len(last)]
    clear = leading_sequences(menu_again)             # the screen cleared
    menu = menu_again[len(clear):]                    # the menu's rows and prompt
    left = run(sansu, b"1\x1b\x1b")                   # start, the primes' screen, Escape, menu, last
    title = left[len(start):len(left) - len(menu_again) - len(last)]
    listing = run(sansu, b"12000\n\x1b\x1b\x1b")      # ... the first pause, Escape there
    after = b"\n" + prompt
    core = listing[len(start) + len(title) + len(b"2000\n"):len(listing) - len(menu_again) - len(last)]
    if not core.endswith(after):
        fail("the listing does not end with a line feed and the prompt")
    core = core[:len(core) - len(after)]
    pause = trailing_wide(core)
    if not pause or b"\x1b" in pause:
        fail("no pause text found in the listing")
    return {"start": start, "last": last, "menu_again": menu_again, "menu": menu, "clear": clear,
            "title": title, "pause": pause, "after": after}


def c_bytes(data):
    out = '"'
    for b in data:
        if b == 0x0A:
            out += '\\n"\n    "'
        elif 0x20 <= b < 0x7F and chr(b) not in '"\\?':
            out += chr(b)
        else:
            out += "\\%03o" % b
    return out + '"'


def c_rows(text):
    rows = text.decode("cp932").split("\n")
    return "{" + ", ".join('L"' + row.replace("\\", "\\\\").replace('"', '\\"') + '"' for row in rows) + "}"


def main():
    sansu, out = sys.argv[1], sys.argv[2]
    p = pieces(sansu)
    menu_rows = p["menu"].decode("cp932").split("\n")
    title_rows = p["title"][len(p["clear"]):].decode("cp932").split("\n")
    header = ["/* The program's own screens for the floors, cut from its output by",
              "   bench/floor/screens.py when the benchmarks are built. */",
              "#include <wchar.h>", ""]
    for name in ("start", "last", "menu_again", "clear", "title", "pause", "after"):
        header.append("static const char floor_%s[] =\n    %s;" % (name, c_bytes(p[name])))
    header.append("/* The menu's rows, its prompt last; the primes' title and question. */")
    header.append("static const wchar_t* const floor_menu_rows[] = %s;" % c_rows(p["menu"]))
    header.append("enum { floor_menu_row_count = %d };" % len(menu_rows))
    header.append("static const wchar_t* const floor_title_rows[] = %s;" % c_rows(p["title"][len(p["clear"]):]))
    header.append("enum { floor_title_row_count = %d };" % len(title_rows))
    header.append("static const wchar_t floor_pause_row[] = L\"%s\";" % p["pause"].decode("cp932"))
    header.append("static const wchar_t floor_prompt_row[] = L\"%s\";" % menu_rows[-1])
    # Columns as the console counts them: two for a character of two bytes.
    columns = lambda text: len(text.encode("cp932"))
    header.append("enum { floor_prompt_columns = %d, floor_question_columns = %d, floor_pause_columns = %d };"
                  % (columns(menu_rows[-1]), columns(title_rows[-1]), columns(p["pause"].decode("cp932"))))
    text = "\n".join(header) + "\n"
    if not os.path.exists(out) or open(out, encoding="utf-8").read() != text:
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
