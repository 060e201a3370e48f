// The page's way to the class report, put into the program's module
// (--post-js): page.report(files) returns { html, notes }: the document that
// `sansu --report` writes for these files (html null when no answer could
// be read from any), and the lines it says of what could not be read. A
// file is { name, bytes }, its bytes a Uint8Array.
Module.page.report = function report(files) {
  const encoder = new TextEncoder();
  const chunk = Module._sansu_report_chunk();
  const room = Module._sansu_report_chunk_size();
  Module.reportNotes = [];
  Module._sansu_report_start();
  for (const file of files) {
    const name = encoder.encode(file.name).slice(0, room);
    HEAPU8.set(name, chunk);
    if (Module._sansu_report_file(name.length) === 0) continue;
    for (let at = 0; at < file.bytes.length; at += room) {
      const part = file.bytes.subarray(at, at + room);
      HEAPU8.set(part, chunk);
      Module._sansu_report_bytes(part.length);
    }
    Module._sansu_report_file_end();
  }
  Module.documentChunks = [];
  const written = Module._sansu_report_write();
  const chunks = Module.documentChunks;
  Module.documentChunks = [];
  const notes = Module.reportNotes;
  Module.reportNotes = [];
  if (written === 0) return { html: null, notes };
  const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
  let at = 0;
  for (const c of chunks) {
    bytes.set(c, at);
    at += c.length;
  }
  return { html: new TextDecoder().decode(bytes), notes };
};
