#!/usr/bin/python3
"""Prints a local HTML document to PDF with WebKitGTK, as GNOME Web and the
other WebKit browsers print: webkit_print.py DOCUMENT PDF a4|b5. The paper
is the print dialog's; the document's own page size and margins hold where
WebKit takes them. Needs a display (run under xvfb-run)."""
import sys

import gi

gi.require_version('Gtk', '3.0')
gi.require_version('WebKit2', '4.1')
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

document, pdf, paper = sys.argv[1], sys.argv[2], sys.argv[3]
failed = []
view = WebKit2.WebView()
window = Gtk.OffscreenWindow()
window.add(view)
window.show_all()


def finish(*_):
    Gtk.main_quit()


def loaded(_view, event):
    if event != WebKit2.LoadEvent.FINISHED:
        return
    operation = WebKit2.PrintOperation.new(view)
    settings = Gtk.PrintSettings()
    settings.set_printer('Print to File')
    settings.set(Gtk.PRINT_SETTINGS_OUTPUT_FILE_FORMAT, 'pdf')
    settings.set(Gtk.PRINT_SETTINGS_OUTPUT_URI, GLib.filename_to_uri(pdf, None))
    setup = Gtk.PageSetup()
    if paper == 'b5':
        setup.set_paper_size(Gtk.PaperSize.new_custom('jis-b5', 'JIS B5', 182, 257, Gtk.Unit.MM))
    else:
        setup.set_paper_size(Gtk.PaperSize.new(Gtk.PAPER_NAME_A4))
    operation.set_print_settings(settings)
    operation.set_page_setup(setup)
    operation.connect('finished', finish)
    operation.connect('failed', lambda _operation, error: (failed.append(str(error)), finish()))
    operation.print_()


view.connect('load-changed', loaded)
view.load_uri(GLib.filename_to_uri(document, None))
GLib.timeout_add_seconds(120, lambda: (failed.append('no print within 120 s'), finish()))
Gtk.main()
if failed:
    sys.exit('webkit_print: ' + '; '.join(failed))
