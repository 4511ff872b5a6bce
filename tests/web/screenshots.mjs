// Makes docs/screenshot-web.png (desktop width), docs/screenshot-web-phone.png (360 x 740) and
// docs/screenshot-web-dark.png (desktop width, a dark system) of the page with a table filled in
// through its link, and docs/screenshot-web-files.png: the files section after a run over a small
// file with one bad line.
// Usage: EFFECTMATEN_HTML=... node tests/web/screenshots.mjs DOCS_FOLDER
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openPage } from './page_session.mjs';

const docs = process.argv[2];
const shots = [
  { file: 'screenshot-web.png', width: 1024, height: 480, deviceScaleFactor: 1 },
  { file: 'screenshot-web-phone.png', width: 360, height: 740, deviceScaleFactor: 2 },
  { file: 'screenshot-web-dark.png', width: 1024, height: 480, deviceScaleFactor: 1, colorScheme: 'dark' },
];
for (const shot of shots) {
  const session = await openPage({ language: 'nl-NL', fragment: '#15-85-30-70', ...shot });
  try {
    await session.page.screenshot({ path: path.join(docs, shot.file) });
  } finally {
    await session.close();
  }
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'effectmaten-shot-'));
const file = path.join(scratch, 'studies.csv');
fs.writeFileSync(file, 'studie;IndexAan;IndexAf;RefAan;RefAf\n' +
  'Jansen 2019;15;85;30;70\nde Vries 2020;8;192;21;179\nBakker 2021;40;60;;70\n' +
  'Visser 2022;120;880;160;840\nSmit 2023;3;47;9;41\n');
const session = await openPage({ language: 'nl-NL', width: 1024, height: 900 });
try {
  const { page } = session;
  await (await page.$('#BestandKiezen')).uploadFile(file);
  await page.waitForFunction(() => !document.getElementById('Kolommen').hidden);
  for (const count of ['IndexAan', 'IndexAf', 'RefAan', 'RefAf'])
    await page.select(`#Kolom${count}`, count);
  await page.click('#CsvOptie');
  await page.click('#Verwerken');
  await page.waitForFunction(() => !document.getElementById('Opslaan').disabled);
  await (await page.$('#Bestanden')).screenshot({ path: path.join(docs, 'screenshot-web-files.png') });
} finally {
  await session.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
