// Makes docs/screenshot-web.png (desktop width), docs/screenshot-web-phone.png (360 x 740) and
// docs/screenshot-web-dark.png (desktop width, a dark system) of the page with a table filled in
// through its link.
// Usage: EFFECTMATEN_HTML=... node tests/web/screenshots.mjs DOCS_FOLDER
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
    await session.page.screenshot({ path: path.join(docs, shot.file), fullPage: shot.width > 700 });
  } finally {
    await session.close();
  }
}
