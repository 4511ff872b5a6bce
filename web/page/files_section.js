// The files section below the window: many tables at once, from files the user picks or drops.
// The batch tool's own code runs over them in a worker (files_worker.js), so the window stays
// responsive; the result is offered for saving, byte for byte what effectmaten-batch writes for
// the same files and options. Nothing leaves the machine.
'use strict';

const effectmatenFiles = (() => {
  const kPreviewBytes = 64 * 1024;  // read ahead from the first file for its columns
  const kCountNames = ['IndexAan', 'IndexAf', 'RefAan', 'RefAf'];
  const byId = (id) => document.getElementById(id);

  let chosen = [];        // the files, in order
  let chosenSizes = [];   // their sizes when chosen: one deleted since reads as empty
  let worker = null;      // the run in progress
  let result = null;      // { url, name } of the last finished run

  const optionBoxes = {
    header: 'KopregelOptie', csv: 'CsvOptie', values: 'WaardenOptie', lineNumber: 'RegelnummerOptie',
  };

  function plural(count, one, many) {
    return `${count} ${count === 1 ? one : many}`;
  }

  function quoted(name) {
    return `„${name}”`;
  }

  function setStatus(text, isProblem) {
    const status = byId('BestandenStatus');
    status.textContent = text;
    status.classList.toggle('problem', isProblem === true);
  }

  function showMessages(lines, more) {
    const box = byId('BestandenMeldingen');
    box.hidden = lines.length === 0;
    box.querySelector('pre').textContent =
      lines.join('\n') + (more > 0 ? `\n… en nog ${plural(more, 'melding', 'meldingen')}` : '');
  }

  function forgetResult() {
    if (result !== null) URL.revokeObjectURL(result.url);
    result = null;
    byId('Opslaan').disabled = true;
  }

  function setRunning(running) {
    byId('Verwerken').disabled = running || chosen.length === 0;
    byId('Stoppen').disabled = !running;
    byId('Stoppen').hidden = !running;
    byId('Voortgang').hidden = !running;
    for (const control of byId('Bestanden').querySelectorAll('input, select'))
      control.disabled = running;
  }

  // --- Choosing files ------------------------------------------------------------------------

  function choose(fileList) {
    if (worker !== null) return;
    chosen = Array.from(fileList);
    chosenSizes = chosen.map((file) => file.size);
    forgetResult();
    showMessages([], 0);
    byId('GekozenBestanden').textContent = chosen.map((file) => file.name).join(', ');
    setRunning(false);
    fillColumns(null);
    setStatus(chosen.length === 0 ? '' : 'Kies de opties en dan Verwerken.');
    if (chosen.length > 0) previewColumns(chosen[0]);
  }

  // The first file's first line names the columns to choose the counts from.
  async function previewColumns(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, kPreviewBytes).arrayBuffer());
    } catch (error) {
      return;  // a run reports the file that cannot be read
    }
    if (chosen[0] !== file) return;
    effectmatenPage.withProgram((p) => {
      const json = p.ccall('effectmaten_files_first_line', 'string', ['array', 'number', 'number'],
                           [bytes, bytes.length, file.size <= kPreviewBytes ? 1 : 0]);
      fillColumns(JSON.parse(json));
    });
  }

  function fillColumns(first) {
    const usable = first !== null && first.found === true;
    byId('Kolommen').hidden = !usable;
    for (const count of kCountNames) {
      const select = byId('Kolom' + count);
      select.replaceChildren(new Option('automatisch', ''));
      if (!usable) continue;
      first.fields.forEach((field, i) => {
        const label = first.header ? `${i + 1}: ${field}` : `kolom ${i + 1}`;
        select.append(new Option(label, first.choices[i]));
      });
    }
    if (usable && first.fields.length > 4)
      setStatus(`Dit bestand heeft ${first.fields.length} kolommen: kies de vier met de aantallen.`);
  }

  function columnList() {
    const chosenColumns = kCountNames.map((count) => byId('Kolom' + count).value);
    if (chosenColumns.every((c) => c === '')) return '';
    if (chosenColumns.some((c) => c === '')) return null;
    return chosenColumns.join(',');
  }

  // --- A run ---------------------------------------------------------------------------------

  function start() {
    if (worker !== null || chosen.length === 0) return;
    const columns = columnList();
    if (columns === null) {
      setStatus('Kies alle vier kolommen, of laat ze alle vier op automatisch.', true);
      return;
    }
    const options = { columns: columns, separator: effectmatenPage.decimalSeparator() };
    for (const [option, id] of Object.entries(optionBoxes)) options[option] = byId(id).checked ? 1 : 0;
    forgetResult();
    showMessages([], 0);
    const files = chosen;
    const sizes = chosenSizes;
    const source = new Blob([byId('effectmaten-module').textContent, '\n',
                             byId('effectmaten-files-worker').textContent],
                            { type: 'text/javascript' });
    const url = URL.createObjectURL(source);
    try {
      worker = new Worker(url);
    } catch (error) {
      setStatus(`De verwerking kon niet beginnen: ${error.message}`, true);
      return;
    } finally {
      URL.revokeObjectURL(url);
    }
    worker.addEventListener('message', (event) => {
      const m = event.data;
      if (m.progress) showProgress(m.progress);
      else if (m.done) finish(files, options, m.done);
      else if (m.crashed !== undefined) fail(`De verwerking is mislukt: ${m.crashed}`);
    });
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      fail(`De verwerking is mislukt: ${event.message}`);
    });
    setRunning(true);
    showProgress({ rows: 0, bytesRead: 0, totalBytes: 1 });
    effectmatenPage.compiledModule().then((module) => {
      if (worker === null) return;
      worker.postMessage({ module: module, files: files, sizes: sizes, options: options });
    }, (error) => fail(`De verwerking kon niet beginnen: ${error.message}`));
  }

  function endWorker() {
    if (worker !== null) worker.terminate();
    worker = null;
    setRunning(false);
  }

  function fail(text) {
    endWorker();
    setStatus(text, true);
  }

  function stop() {
    if (worker === null) return;
    endWorker();
    setStatus('Gestopt. Er is niets opgeslagen; kies Verwerken om opnieuw te beginnen.');
  }

  function showProgress(p) {
    const bar = byId('Voortgang');
    bar.max = Math.max(p.totalBytes, 1);
    bar.value = p.bytesRead;
    setStatus(`Bezig: ${plural(p.rows, 'tabel', 'tabellen')} verwerkt.`);
  }

  const kFailures = {
    binary: (name) => `${quoted(name)} is geen tekstbestand. Kies een .txt- of .csv-bestand ` +
      'met een tabel per regel.',
    encoding: (name) => `${quoted(name)} is niet als UTF-8 opgeslagen. Sla het op als UTF-8 ` +
      '(in een rekenblad: CSV UTF-8) en kies het opnieuw.',
    unreadable: (name) => `${quoted(name)} kon niet gelezen worden: het is verplaatst, ` +
      'veranderd of te groot voor de browser. Kies het opnieuw.',
  };

  function finish(files, options, done) {
    endWorker();
    if (done.failure !== null) {
      setStatus(kFailures[done.failure.kind](done.failure.name), true);
      return;
    }
    showMessages(done.messages, done.moreMessages);
    const summary = `${plural(done.rows, 'tabel', 'tabellen')} verwerkt, ` +
      `${plural(done.rejected, 'regel', 'regels')} afgewezen.`;
    if (done.status === 2) {
      setStatus('Niet verwerkt: de kolommen passen niet bij de invoer (zie de melding).', true);
      return;
    }
    if (done.rows === 0) {
      const where = files.length === 1 ? `in ${quoted(files[0].name)}` : 'in deze bestanden';
      setStatus(`Er staat geen enkele tabel ${where}: geen regel met vier aantallen. ${summary}`, true);
      return;
    }
    const base = files[0].name.replace(/\.[^.]*$/, '') || 'tabellen';
    result = { url: URL.createObjectURL(done.output),
               name: `${base}-effectmaten.${options.csv ? 'csv' : 'txt'}` };
    byId('Opslaan').disabled = false;
    setStatus(`Klaar: ${summary}`);
  }

  function save() {
    if (result === null) return;
    const link = document.createElement('a');
    link.href = result.url;
    link.download = result.name;
    link.click();
  }

  // --- Wiring --------------------------------------------------------------------------------

  function init() {
    const picker = byId('BestandKiezen');
    picker.addEventListener('change', () => choose(picker.files));
    const zone = byId('Sleepvak');
    zone.addEventListener('dragover', (event) => {
      event.preventDefault();
      zone.classList.add('over');
    });
    zone.addEventListener('dragleave', () => zone.classList.remove('over'));
    zone.addEventListener('drop', (event) => {
      event.preventDefault();
      zone.classList.remove('over');
      choose(event.dataTransfer.files);
    });
    // A changed option makes the last result stale.
    for (const control of byId('Bestanden').querySelectorAll('.opties input, .opties select')) {
      control.addEventListener('change', () => {
        if (result === null) return;
        forgetResult();
        setStatus('De opties zijn veranderd: kies opnieuw Verwerken.');
      });
    }
    byId('Verwerken').addEventListener('click', start);
    byId('Stoppen').addEventListener('click', stop);
    byId('Opslaan').addEventListener('click', save);
    fillColumns(null);
    setRunning(false);
    // The section needs the program: it shows once the window has drawn its first results.
    effectmatenPage.whenStarted().then(() => { byId('Bestanden').hidden = false; });
  }

  return { init };
})();
