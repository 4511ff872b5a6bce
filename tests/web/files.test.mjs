// The page's files section against the batch tool: the same files and options give the tool's
// bytes and messages; a file that is no UTF-8 text, holds no table or cannot be read gives a clear
// message and nothing to save; a long run can be stopped, and leaves the calculator responsive.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  assertSameBytes, FilesSection, kOptions, manyTables, runBatch, toolArguments, writeFiles,
} from './files_session.mjs';
import { batchResults, enterField } from './page_session.mjs';

function counted(count, one, many) {
  return `${count} ${count === 1 ? one : many}`;
}

// The page's summary of a run of `files`, from the tables and rejected lines each holds.
function summary(files) {
  const tables = files.reduce((sum, f) => sum + f.tables, 0);
  const rejected = files.reduce((sum, f) => sum + f.rejected, 0);
  return `${counted(tables, 'tabel', 'tabellen')} verwerkt, ` +
    `${counted(rejected, 'regel', 'regels')} afgewezen.`;
}

// The name Opslaan saves under: the first file's name without its extension.
function savedName(files, options) {
  return `${files[0].name.replace(/\.[^.]*$/, '')}-effectmaten.${options.csv ? 'csv' : 'txt'}`;
}

// Each file with the tables and rejected lines it holds, as written.
const kWords = {
  name: 'woorden.txt', tables: 3, rejected: 0,
  bytes: '# aantallen tussen spaties en tabs\n10 90 20 80\n\n5\t45  15 35\n+3 7 0 10\n',
};
const kQuotedCsv = {
  name: 'kop.csv', tables: 2, rejected: 0,
  bytes: '"Index, aan";"Index ""af""";RefAan;RefAf\n"12";88;"30";70\n1;2;3;4\n',
};
const kBomCrlf = {
  name: 'windows.txt', tables: 2, rejected: 0,
  bytes: '\uFEFF1 2 3 4\r\n# uitleg\r\n40 60 20 80\r\n',
};
const kBadLines = {
  name: 'slecht.txt', tables: 3, rejected: 3,
  bytes: '10 90 20 80\nveel te weinig\n1 2 3\n4 5 6 7\n1 2 3 -4\n7 8 9 10\n',
};
const kSixWithHeader = {
  name: 'zes-kop.csv', tables: 2, rejected: 0,
  bytes: 'naam;groep;RefAan;IndexAan;RefAf;IndexAf\n"studie, A";x;20;10;80;90\n' +
    '"B\nmet regeleinde";"y ""z""";5;6;7;8\n',
};
// The same names in another order, with a line that is rejected.
const kSixReordered = {
  name: 'zes-kop-2.csv', tables: 1, rejected: 1,
  bytes: 'naam;IndexAan;groep;IndexAf;RefAf;RefAan\nC;1;q;2;4;3\nD;1;q;2;x;3\n',
};
const kSixNoHeader = {
  name: 'zes.tsv', tables: 2, rejected: 1,
  bytes: 'a\t1\t2\tb\t3\t4\nc\t5\t6\td\t7\t8\ne\t1\t2\n',
};

const kFileSets = [
  { title: 'four files of four columns, found by themselves', columns: null,
    files: [kWords, kQuotedCsv, kBomCrlf, kBadLines] },
  { title: 'two files of six columns with a header, the counts chosen by name',
    columns: ['IndexAan', 'IndexAf', 'RefAan', 'RefAf'], files: [kSixWithHeader, kSixReordered] },
  { title: 'a file of six columns without a header, the counts chosen by number',
    columns: ['2', '3', '5', '6'], files: [kSixNoHeader] },
];

// Every combination of the four options.
const kOptionSets = Array.from({ length: 1 << kOptions.length }, (_, bits) =>
  Object.fromEntries(kOptions.map((o, i) => [o.key, (bits & (1 << i)) !== 0])));

function describeOptions(options) {
  const on = kOptions.filter((o) => options[o.key]).map((o) => o.argument);
  return on.length === 0 ? 'no options' : on.join(' ');
}

for (const { language, decimal } of [{ language: 'en-US', decimal: '.' },
  { language: 'nl-NL', decimal: ',' }]) {
  describe(`the tool's bytes for the same files, in ${language} ("${decimal}")`, () => {
    let section;
    before(async () => { section = await FilesSection.open({ language }); });
    after(async () => { await section.close(); });

    for (const set of kFileSets) {
      describe(set.title, () => {
        const dir = writeFiles(set.files);
        const names = set.files.map((f) => f.name);
        after(() => fs.rmSync(dir, { recursive: true, force: true }));
        before(async () => {
          await section.choose(names.map((name) => path.join(dir, name)));
          if (set.columns !== null) await section.chooseColumns(set.columns);
        });

        for (const options of kOptionSets) {
          test(describeOptions(options), async () => {
            const tool = runBatch(dir, toolArguments(options, set.columns), names, decimal);
            assert.equal(tool.status, tool.messages.length === 0 ? 0 : 1, 'the tool ran');
            await section.setOptions(options);
            const state = await section.process();
            assert.equal(state.status, `Klaar: ${summary(set.files)}`);
            assert.equal(state.problem, false);
            assert.deepEqual(state.messages, tool.messages);
            assert.ok(state.canSave, 'Opslaan enabled');
            const saved = await section.save();
            assert.equal(saved.name, savedName(set.files, options));
            assertSameBytes(saved.bytes, tool.output, 'the saved file');
          });
        }
      });
    }
  });
}

describe('a file the section cannot use', () => {
  const kGood = { name: 'goed.txt', bytes: '10 90 20 80\n1 2 3 4\n' };
  const kCases = [
    { title: 'a binary file (a NUL byte)',
      files: [kGood, { name: 'plaatje.txt', bytes: Buffer.from('10 90\x0020 80\n', 'latin1') }],
      status: '„plaatje.txt” is geen tekstbestand. Kies een .txt- of .csv-bestand met een ' +
        'tabel per regel.' },
    { title: 'a file with no table line',
      files: [{ name: 'uitleg.txt', bytes: '# alleen uitleg\nIndexAan IndexAf RefAan RefAf\n' +
        'veel te weinig\n' }],
      status: 'Er staat geen enkele tabel in „uitleg.txt”: geen regel met vier aantallen. ' +
        '0 tabellen verwerkt, 1 regel afgewezen.',
      sameMessages: true },
    { title: 'files with no table line',
      files: [{ name: 'leeg.txt', bytes: '' }, { name: 'commentaar.txt', bytes: '# niets\n' }],
      status: 'Er staat geen enkele tabel in deze bestanden: geen regel met vier aantallen. ' +
        '0 tabellen verwerkt, 0 regels afgewezen.',
      sameMessages: true },
    { title: 'a Latin-1 file (byte E9 in a comment)',
      files: [kGood, { name: 'latin1.txt', bytes: Buffer.from('# café\n1 2 3 4\n', 'latin1') }],
      status: '„latin1.txt” is niet als UTF-8 opgeslagen. Sla het op als UTF-8 (in een ' +
        'rekenblad: CSV UTF-8) en kies het opnieuw.' },
    { title: 'a UTF-16 file with its byte-order mark',
      files: [{ name: 'utf16.txt',
        bytes: Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from('1 2 3 4\r\n', 'utf16le')]) }],
      status: '„utf16.txt” is niet als UTF-8 opgeslagen. Sla het op als UTF-8 (in een ' +
        'rekenblad: CSV UTF-8) en kies het opnieuw.' },
    { title: 'a file changed after it was chosen',
      files: [kGood, { name: 'anders.txt', bytes: '5 6 7 8\n' }],
      afterChoosing: (dir) => {
        const file = path.join(dir, 'anders.txt');
        fs.appendFileSync(file, '9 9 9 9\n');
        const later = new Date(Date.now() + 60000);
        fs.utimesSync(file, later, later);
      },
      status: '„anders.txt” kon niet gelezen worden: het is verplaatst, veranderd of te groot ' +
        'voor de browser. Kies het opnieuw.' },
    // Chromium reads a slice of a deleted file as no bytes at all, without an error: it must not
    // pass for an empty file, whose tables would silently be missing from the result.
    { title: 'a file deleted after it was chosen',
      files: [kGood, { name: 'weg.txt', bytes: '5 6 7 8\n' }],
      afterChoosing: (dir) => fs.rmSync(path.join(dir, 'weg.txt')),
      status: '„weg.txt” kon niet gelezen worden: het is verplaatst, veranderd of te groot voor ' +
        'de browser. Kies het opnieuw.' },
  ];

  let section;
  before(async () => { section = await FilesSection.open({ language: 'en-US' }); });
  after(async () => { await section.close(); });

  for (const c of kCases) {
    test(`${c.title}: a message, nothing to save, and the next run works`, async () => {
      const dir = writeFiles([...c.files, kGood]);
      try {
        const names = c.files.map((f) => f.name);
        await section.choose(names.map((name) => path.join(dir, name)));
        c.afterChoosing?.(dir);
        const state = await section.process();
        assert.equal(state.status, c.status);
        assert.equal(state.problem, true, 'shown as a problem');
        assert.equal(state.canSave, false, 'Opslaan disabled');
        if (c.sameMessages)
          assert.deepEqual(state.messages, runBatch(dir, [], names, '.').messages);

        await section.choose([path.join(dir, kGood.name)]);
        const good = await section.process();
        assert.equal(good.status, 'Klaar: 2 tabellen verwerkt, 0 regels afgewezen.');
        assert.equal(good.problem, false);
        const saved = await section.save();
        assertSameBytes(saved.bytes, runBatch(dir, [], [kGood.name], '.').output, 'the saved file');
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });
  }
});

describe('a long run', () => {
  const kLines = 300000;
  const dir = writeFiles([{ name: 'groot.txt', bytes: manyTables(kLines) },
    { name: 'klein.txt', bytes: '10 90 20 80\n' }]);
  let section;
  before(async () => {
    section = await FilesSection.open({ language: 'en-US', fragment: '#1-3-1-3' });
  });
  after(async () => {
    fs.rmSync(dir, { recursive: true, force: true });
    await section.close();
  });

  // Presses Verwerken on the large file and waits until the progress shows tables.
  async function startLargeRun() {
    await section.choose([path.join(dir, 'groot.txt')]);
    await section.page.click('#Verwerken');
    await section.page.waitForFunction(() =>
      /^Bezig: [1-9][0-9]* tabel/.test(document.getElementById('BestandenStatus').textContent));
  }

  test('Stoppen ends it, nothing to save, and the next run gives the tool\'s bytes', async () => {
    await startLargeRun();
    await section.page.click('#Stoppen');
    const stopped = 'Gestopt. Er is niets opgeslagen; kies Verwerken om opnieuw te beginnen.';
    let state = await section.state();
    assert.equal(state.status, stopped);
    assert.equal(state.problem, false);
    assert.equal(state.running, false, 'Stoppen hidden');
    assert.equal(state.canSave, false, 'Opslaan disabled');
    // Longer than the worker's time between two progress reports: none arrives any more.
    await new Promise((resolve) => setTimeout(resolve, 500));
    state = await section.state();
    assert.equal(state.status, stopped);
    assert.equal(state.canSave, false, 'Opslaan disabled');

    await section.choose([path.join(dir, 'klein.txt')]);
    const small = await section.process();
    assert.equal(small.status, 'Klaar: 1 tabel verwerkt, 0 regels afgewezen.');
    const saved = await section.save();
    assertSameBytes(saved.bytes, runBatch(dir, [], ['klein.txt'], '.').output, 'the saved file');
  });

  test('a key in the calculator shows its results within two frames while it runs', async () => {
    await startLargeRun();
    await enterField(section.page, 'IndexAanEdit');
    // From the key's keydown, count the frames drawn until NNTLabel changes, and note whether
    // the run was still going on then.
    await section.page.evaluate(() => {
      const probe = { keyDown: false, frames: 0, framesAtChange: null, statusAtChange: null };
      window.keyProbe = probe;
      const field = document.getElementById('IndexAanEdit');
      field.addEventListener('keydown', () => {
        probe.keyDown = true;
        const frame = () => {
          if (probe.framesAtChange !== null) return;
          ++probe.frames;
          requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
      }, { once: true, capture: true });
      const nnt = document.getElementById('NNTLabel');
      new MutationObserver((_, observer) => {
        if (!probe.keyDown) return;
        probe.framesAtChange = probe.frames;
        probe.statusAtChange = document.getElementById('BestandenStatus').textContent;
        probe.nnt = nnt.textContent;
        observer.disconnect();
      }).observe(nnt, { childList: true, characterData: true, subtree: true });
    });
    await section.page.keyboard.press('5');
    await section.page.waitForFunction(() => window.keyProbe.framesAtChange !== null,
      { timeout: 10000 });
    const probe = await section.page.evaluate(() => window.keyProbe);
    assert.ok(probe.framesAtChange <= 2, `NNTLabel changed after ${probe.framesAtChange} frames`);
    assert.match(probe.statusAtChange, /^Bezig: /, 'the run was still going on');
    assert.equal(probe.nnt, batchResults([[5, 3, 1, 3]])[0][5]);

    await section.waitForEnd();
    const state = await section.state();
    assert.equal(state.status, `Klaar: ${counted(kLines, 'tabel', 'tabellen')} verwerkt, ` +
      '0 regels afgewezen.');
    const saved = await section.save();
    assertSameBytes(saved.bytes, runBatch(dir, [], ['groot.txt'], '.').output, 'the saved file');
  });
});
