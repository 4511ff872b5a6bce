// The files worker: the batch tool, in the page's own WebAssembly, run over the files the user
// chose, off the page's thread. The page starts it from emscripten's module script and this one,
// and posts it one job: the compiled module, the files and the options. It reads each file a
// piece at a time, keeps the output as blob parts, and posts back progress, then the output as
// one Blob with the error stream's lines. Memory stays the same whatever the size of the files.
'use strict';

const effectmatenFilesWorker = (() => {
  const kProgressInterval = 100;      // milliseconds between two progress reports
  const kReadAheadBytes = 4 << 20;    // a file read this much at a time
  const kBlobPartBytes = 4 << 20;     // output gathered into a blob part this large
  const kShownMessages = 1000;        // error lines kept; the rest are counted

  const reader = new FileReaderSync();
  let files = [];
  let nextFile = 0;                   // files are opened in the order given
  const opened = new Map();           // descriptor → { file, at, decoder }
  let standardInput = null;           // the file named "-" being read, if any
  let failure = null;                 // why reading stopped: { kind, name }

  let pending = [];                   // output not yet in a blob part
  let pendingBytes = 0;
  const blobParts = [];
  const errorDecoder = new TextDecoder();
  let errorText = '';
  const messages = [];
  let moreMessages = 0;

  let program = null;
  let totalBytes = 0;
  let bytesRead = 0;
  let lastReport = 0;

  let sizes = [];                     // each file's size when it was chosen

  function fileEntry(index) {
    return { file: files[index], size: sizes[index], at: 0, piece: null, pieceAt: 0,
             decoder: new TextDecoder('utf-8', { fatal: true }) };
  }

  function open(name) {
    if (failure !== null || nextFile >= files.length || files[nextFile].name !== name) return -1;
    const fd = 3 + nextFile;
    opened.set(fd, fileEntry(nextFile++));
    return fd;
  }

  function close(fd) {
    opened.delete(fd);
  }

  // The next block of a file, read ahead and checked a large piece at a time (each read asks the
  // browser's process for the bytes), or null when it cannot be read or turns out not to be
  // UTF-8 text.
  function read(fd, size) {
    if (fd < 0 && standardInput === null && nextFile < files.length)
      standardInput = fileEntry(nextFile++);
    const entry = fd < 0 ? standardInput : opened.get(fd);
    if (failure !== null || entry === undefined || entry === null) return null;
    if (entry.piece === null || entry.pieceAt === entry.piece.length) {
      entry.piece = readPiece(entry);
      entry.pieceAt = 0;
      if (entry.piece === null) return null;
    }
    const bytes = entry.piece.subarray(entry.pieceAt, entry.pieceAt + size);
    entry.pieceAt += bytes.length;
    if (bytes.length === 0 && fd < 0) standardInput = null;
    bytesRead += bytes.length;
    reportProgress(false);
    return bytes;
  }

  function readPiece(entry) {
    const name = entry.file.name;
    let bytes;
    try {
      bytes = new Uint8Array(
        reader.readAsArrayBuffer(entry.file.slice(entry.at, entry.at + kReadAheadBytes)));
    } catch (error) {
      failure = { kind: 'unreadable', name: name };
      return null;
    }
    // A file deleted since it was chosen reads as ending early, with no error.
    if (bytes.length === 0 && entry.at < entry.size) {
      failure = { kind: 'unreadable', name: name };
      return null;
    }
    const first = entry.at === 0;
    entry.at += bytes.length;
    // UTF-16 starts with its byte-order mark; any other NUL byte is in no text.
    if (first && bytes.length >= 2 && ((bytes[0] === 0xFF && bytes[1] === 0xFE) ||
                                       (bytes[0] === 0xFE && bytes[1] === 0xFF))) {
      failure = { kind: 'encoding', name: name };
      return null;
    }
    if (bytes.includes(0)) {
      failure = { kind: 'binary', name: name };
      return null;
    }
    try {
      // At the end (no bytes), a character cut off by it fails too.
      entry.decoder.decode(bytes, { stream: bytes.length > 0 });
    } catch (error) {
      failure = { kind: 'encoding', name: name };
      return null;
    }
    return bytes;
  }

  function write(fd, bytes) {
    if (fd === 1) {
      pending.push(bytes.slice());
      pendingBytes += bytes.length;
      if (pendingBytes >= kBlobPartBytes) gatherOutput();
      return;
    }
    errorText += errorDecoder.decode(bytes, { stream: true });
    const lines = errorText.split('\n');
    errorText = lines.pop();
    for (const line of lines) {
      if (messages.length < kShownMessages) messages.push(line);
      else ++moreMessages;
    }
  }

  function gatherOutput() {
    if (pending.length === 0) return;
    blobParts.push(new Blob(pending));
    pending = [];
    pendingBytes = 0;
  }

  function counts() {
    return { rows: program._effectmaten_files_rows(), rejected: program._effectmaten_files_rejected(),
             bytesRead: bytesRead, totalBytes: totalBytes };
  }

  function reportProgress(always) {
    const now = performance.now();
    if (!always && now - lastReport < kProgressInterval) return;
    lastReport = now;
    postMessage({ progress: counts() });
  }

  async function run(job) {
    program = await createEffectmatenModule({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(job.module, imports).then((instance) => receive(instance));
        return {};
      },
    });
    files = job.files;
    sizes = job.sizes;
    totalBytes = sizes.reduce((sum, size) => sum + size, 0);
    const o = job.options;
    for (const file of files) program.ccall('effectmaten_files_add', null, ['string'], [file.name]);
    reportProgress(true);
    const status = program.ccall('effectmaten_files_run', 'number',
      ['number', 'number', 'number', 'number', 'string', 'string'],
      [o.header, o.csv, o.values, o.lineNumber, o.columns, o.separator]);
    gatherOutput();
    if (errorText !== '') write(2, new Uint8Array([10]));
    postMessage({
      done: {
        status: status, failure: failure, messages: messages, moreMessages: moreMessages,
        ...counts(),
        output: new Blob(blobParts, { type: o.csv ? 'text/csv' : 'text/plain' }),
      },
    });
  }

  addEventListener('message', (event) => {
    run(event.data).catch((error) => postMessage({ crashed: String(error && error.message || error) }));
  });

  return { open, close, read, write };
})();
