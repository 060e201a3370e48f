// The page's way to a printed worksheet, put into the program's module
// (--post-js): page.worksheet(choices) returns the whole HTML document as a
// string, or null when a choice is out of range. The choices are those of
// `sansu --worksheet`:
//   { topic: 'add', level: 4, count: 12, versions: 1, answers: true,
//     paper: 'a4', title: '', code: '' }
// topic the romaji name of a topic (`sansu --help` lists them); every
// other field may be left out for its default (no count: a full page; an
// empty code: a fresh one).
Module.page.worksheet = function worksheet(choices) {
  const titleCapacity = 4 * 80;
  const codeCapacity = 16;
  const topicCapacity = 16;
  const encoder = new TextEncoder();
  const title = encoder.encode(choices.title || '');
  const code = encoder.encode(choices.code || '');
  const topic = encoder.encode(typeof choices.topic === 'string' ? choices.topic : '');
  if (title.length > titleCapacity || code.length > codeCapacity || topic.length > topicCapacity) return null;
  const words = Module._sansu_worksheet_words();
  HEAPU8.set(title, words);
  HEAPU8.set(code, words + titleCapacity);
  HEAPU8.set(topic, words + titleCapacity + codeCapacity);
  Module.documentChunks = [];
  const pages = Module._sansu_worksheet(choices.level ?? 1, choices.count ?? 0,
    choices.versions ?? 1, choices.answers === false ? 0 : 1, choices.paper === 'b5' ? 1 : 0,
    title.length, code.length, topic.length);
  const chunks = Module.documentChunks;
  Module.documentChunks = [];
  if (pages === 0) return null;
  const bytes = new Uint8Array(chunks.reduce((n, chunk) => n + chunk.length, 0));
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return new TextDecoder().decode(bytes);
};
