// The page's files section driven as a user drives it (files chosen through the file input,
// options ticked, Verwerken and Opslaan pressed, the download caught from the browser), and the
// batch tool run over the same files in their folder, for the bytes and messages the page owes.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { batchTool, openPage } from './page_session.mjs';

if (!batchTool || !fs.existsSync(batchTool))
  throw new Error('EFFECTMATEN_BATCH names no batch tool');

// The four options as the page's checkboxes and as the tool's arguments.
export const kOptions = [
  { key: 'header', box: 'KopregelOptie', argument: '--header' },
  { key: 'csv', box: 'CsvOptie', argument: '--csv' },
  { key: 'values', box: 'WaardenOptie', argument: '--values' },
  { key: 'lineNumber', box: 'RegelnummerOptie', argument: '--line-number' },
];
const kColumnSelects = ['KolomIndexAan', 'KolomIndexAf', 'KolomRefAan', 'KolomRefAf'];

// Writes `files` ({ name, bytes }: a string is written as UTF-8) into a new folder.
export function writeFiles(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'effectmaten-files-'));
  for (const file of files) fs.writeFileSync(path.join(dir, file.name), file.bytes);
  return dir;
}

// The environment that gives the Linux batch tool `decimal` as its decimal symbol: the C locale
// for ".", a Dutch one for "," (compiled once into a folder of its own when not installed).
let dutchLocale = null;
export function localeFor(decimal) {
  if (decimal === '.') return { LC_ALL: 'C' };
  if (dutchLocale !== null) return dutchLocale;
  const installed = spawnSync('locale', ['-a'], { encoding: 'utf8' }).stdout ?? '';
  if (/^nl_NL\.utf-?8$/im.test(installed)) {
    dutchLocale = { LC_ALL: 'nl_NL.UTF-8' };
  } else {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'effectmaten-locale-'));
    process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
    // localedef warns (and exits non-zero) about details of the sources that do not matter here.
    spawnSync('localedef', ['-i', 'nl_NL', '-f', 'UTF-8', path.join(dir, 'nl_NL.UTF-8')]);
    if (!fs.existsSync(path.join(dir, 'nl_NL.UTF-8', 'LC_NUMERIC')))
      throw new Error('no Dutch locale: install the Debian package locales');
    dutchLocale = { LOCPATH: dir, LC_ALL: 'nl_NL.UTF-8' };
  }
  return dutchLocale;
}

// The tool's arguments for the page's choices: options, then --columns when chosen.
export function toolArguments(options, columns) {
  const args = kOptions.filter((o) => options[o.key]).map((o) => o.argument);
  return columns === null ? args : [...args, '--columns', columns.join(',')];
}

// The batch tool run in `dir` over the files named: its output, its error lines, its status.
export function runBatch(dir, args, names, decimal) {
  const env = { ...process.env, ...localeFor(decimal) };
  const run = spawnSync(batchTool, [...args, ...names], { cwd: dir, env, maxBuffer: 1 << 30 });
  if (run.error) throw run.error;
  const errors = run.stderr.toString('utf8');
  return {
    output: run.stdout,
    messages: errors === '' ? [] : errors.replace(/\n$/, '').split('\n'),
    status: run.status,
  };
}

export function assertSameBytes(got, expected, what) {
  if (got.equals(expected)) return;
  assert.equal(got.toString('utf8'), expected.toString('utf8'), what);
  assert.fail(`${what}: the same text, other bytes`);
}

// One browser on the page, with its downloads going to a folder of their own.
export class FilesSection {
  static async open(pageOptions) {
    const section = new FilesSection(await openPage(pageOptions));
    section.downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'effectmaten-downloads-'));
    section.cdp = await section.session.browser.target().createCDPSession();
    await section.cdp.send('Browser.setDownloadBehavior',
      { behavior: 'allow', downloadPath: section.downloads, eventsEnabled: true });
    return section;
  }

  constructor(session) {
    this.session = session;
    this.page = session.page;
  }

  async close() {
    try {
      await this.session.close();
    } finally {
      fs.rmSync(this.downloads, { recursive: true, force: true });
    }
  }

  // Chooses files through the file input, as the file dialog does.
  async choose(paths) {
    const input = await this.page.$('#BestandKiezen');
    await input.uploadFile(...paths);
    await this.page.waitForFunction((names) =>
      document.getElementById('GekozenBestanden').textContent === names,
    {}, paths.map((p) => path.basename(p)).join(', '));
  }

  // Waits until the first file's columns are offered, then picks `columns` (one value per count).
  async chooseColumns(columns) {
    await this.page.waitForFunction((ids) => ids.every((id) =>
      document.getElementById(id).options.length > 1), {}, kColumnSelects);
    for (const [i, id] of kColumnSelects.entries()) {
      const picked = await this.page.select(`#${id}`, columns[i]);
      assert.deepEqual(picked, [columns[i]], `${id} offers ${columns[i]}`);
    }
  }

  // Ticks the option boxes that `options` sets, and unticks the others, with clicks.
  async setOptions(options) {
    for (const o of kOptions) {
      const checked = await this.page.$eval(`#${o.box}`, (box) => box.checked);
      if (checked !== Boolean(options[o.key])) await this.page.click(`#${o.box}`);
    }
  }

  // Presses Verwerken and waits until the run has ended.
  async process() {
    await this.page.click('#Verwerken');
    await this.waitForEnd();
    return this.state();
  }

  async waitForEnd() {
    await this.page.waitForFunction(() => document.getElementById('Stoppen').hidden,
      { timeout: 120000 });
  }

  // What the section shows: its status, whether that is a problem, the messages, whether
  // Opslaan may be pressed and whether a run is going on.
  async state() {
    return this.page.evaluate(() => {
      const byId = (id) => document.getElementById(id);
      const messages = byId('BestandenMeldingen');
      return {
        status: byId('BestandenStatus').textContent,
        problem: byId('BestandenStatus').classList.contains('problem'),
        messages: messages.hidden ? [] : messages.querySelector('pre').textContent.split('\n'),
        canSave: !byId('Opslaan').disabled,
        running: !byId('Stoppen').hidden,
      };
    });
  }

  // Presses Opslaan and returns the file the browser saved: its suggested name and its bytes.
  async save() {
    const saved = new Promise((resolve, reject) => {
      let name = null;
      let guid = null;
      const timer = setTimeout(() => finish(new Error('no download within 30 s')), 30000);
      const begin = (event) => {
        guid = event.guid;
        name = event.suggestedFilename;
      };
      const progress = (event) => {
        if (event.guid !== guid || event.state === 'inProgress') return;
        if (event.state === 'completed') finish(null, { name, file: event.filePath });
        else finish(new Error(`download ${event.state}`));
      };
      const finish = (error, value) => {
        clearTimeout(timer);
        this.cdp.off('Browser.downloadWillBegin', begin);
        this.cdp.off('Browser.downloadProgress', progress);
        if (error) reject(error);
        else resolve(value);
      };
      this.cdp.on('Browser.downloadWillBegin', begin);
      this.cdp.on('Browser.downloadProgress', progress);
    });
    await this.page.click('#Opslaan');
    const { name, file } = await saved;
    const bytes = fs.readFileSync(file);
    // The next download of the same name then keeps that name.
    fs.rmSync(file);
    return { name, bytes };
  }
}

// A text of `lines` tables, different from line to line.
export function manyTables(lines) {
  const out = [];
  for (let i = 0; i < lines; ++i)
    out.push(`${i % 997} ${(i * 7) % 1009} ${(i * 3) % 991} ${1 + ((i * 11) % 1013)}`);
  return out.join('\n') + '\n';
}
