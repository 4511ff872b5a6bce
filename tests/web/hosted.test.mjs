// The hosting folder (effectmaten-web/ beside effectmaten.html) served over http from 127.0.0.1:
// what packaging made of the page, an installable app, kept by its service worker for use
// offline, and replaced whole when a new version is uploaded.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import {
  kCachedFiles, makeHostingFolder, writeServiceWorker,
} from '../../web/hosting/make_hosting_folder.mjs';
import {
  batchResults, chromium, htmlPath, kCountFields, pageState, recordPage, settle, typeCount,
  waitForStart,
} from './page_session.mjs';
import { startHost } from './static_host.mjs';

const folder = process.env.EFFECTMATEN_WEB_FOLDER;
if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
  throw new Error('EFFECTMATEN_WEB_FOLDER names no hosting folder');
}
const iconSvg = fileURLToPath(new URL('../../web/page/icon.svg', import.meta.url));
const kFolderFiles = [...kCachedFiles, 'service-worker.js'];

function policyOf(html) {
  return /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html)[1];
}

// The cache name that packaging wrote into a folder's worker.
function cacheNameOf(dir) {
  return /effectmaten-[0-9A-Za-z.+-]+-[0-9a-f]{16}/.exec(
    fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8'))[0];
}

describe('the folder as packaged', () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'effectmaten-folder-'));
  after(() => fs.rmSync(scratch, { recursive: true, force: true }));

  test('holds exactly its files, and making it again from the page gives the same bytes', () => {
    assert.deepEqual(fs.readdirSync(folder).sort(), [...kFolderFiles].sort());
    const version = /^effectmaten-(.*)-[0-9a-f]{16}$/.exec(cacheNameOf(folder))[1];
    const again = path.join(scratch, 'again');
    makeHostingFolder({ page: htmlPath, icon: iconSvg, version, folder: again });
    for (const file of kFolderFiles) {
      const [made, packaged] = [again, folder].map((dir) => fs.readFileSync(path.join(dir, file)));
      assert.ok(made.equals(packaged), `${file} differs when made again`);
    }
  });

  test('index.html is the file\'s page plus manifest, theme colour and registration', () => {
    const file = fs.readFileSync(htmlPath, 'utf8');
    const hosted = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
    const additions = [
      '<link rel="manifest" href="manifest.webmanifest">\n',
      /<meta name="theme-color" media="\(prefers-color-scheme: light\)" content="#[0-9a-f]{6}">\n/,
      /<meta name="theme-color" media="\(prefers-color-scheme: dark\)" content="#[0-9a-f]{6}">\n/,
      /<script>\n[^<]*navigator\.serviceWorker\.register\('service-worker\.js'\)[^<]*<\/script>\n/,
    ];
    let stripped = hosted.replace(policyOf(hosted), policyOf(file));
    for (const addition of additions) {
      const before = stripped;
      stripped = stripped.replace(addition, '');
      assert.notEqual(stripped, before, `index.html lacks ${addition}`);
    }
    assert.equal(stripped, file);
    // The single file registers nothing and may fetch nothing.
    assert.ok(!file.includes('serviceWorker') && !file.includes('rel="manifest"'));
    assert.match(policyOf(file), /^default-src 'none';/);
    assert.doesNotMatch(policyOf(file), /'self'|https?:/);
  });

  test('the hosted policy allows the folder only the manifest, the workers and the icons', () => {
    const hosted = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
    const directives = Object.fromEntries(policyOf(hosted).split('; ').map((directive) => {
      const [name, ...sources] = directive.split(' ');
      return [name, sources];
    }));
    assert.deepEqual(Object.keys(directives),
      ['default-src', 'script-src', 'style-src', 'img-src', 'manifest-src', 'worker-src']);
    assert.deepEqual(directives['default-src'], ["'none'"]);
    assert.deepEqual(directives['img-src'], ["'self'", 'data:']);
    assert.deepEqual(directives['manifest-src'], ["'self'"]);
    // The service worker from the folder; the files worker, which the page makes from its own
    // scripts, as a blob.
    assert.deepEqual(directives['worker-src'], ["'self'", 'blob:']);
    // Inline code only by hash: five scripts (page, files section, module, start, registration)
    // and one style.
    const hash = /^'sha256-[A-Za-z0-9+/]{43}='$/;
    assert.equal(directives['script-src'].filter((source) => hash.test(source)).length, 5);
    assert.deepEqual(directives['script-src'].slice(5), ["'wasm-unsafe-eval'"]);
    assert.equal(directives['style-src'].length, 1);
    assert.match(directives['style-src'][0], hash);
  });
});

describe('the folder on a web host', () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'effectmaten-hosted-'));
  let record = null;
  let host;
  let browser;
  let page;
  let cdp;

  // The caches of the page's origin, each with its entries' addresses and contents (base64).
  async function cachesSeen() {
    return page.evaluate(async () => {
      const seen = {};
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        seen[name] = {};
        for (const request of await cache.keys()) {
          const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
          let binary = '';
          for (const byte of bytes) binary += String.fromCharCode(byte);
          seen[name][request.url] = btoa(binary);
        }
      }
      return seen;
    });
  }

  // What the worker of DIR's version must hold: every cached file of DIR, nothing else.
  function expectedCaches(dir) {
    const entries = Object.fromEntries(kCachedFiles.map((file) =>
      [host.url + file, fs.readFileSync(path.join(dir, file)).toString('base64')]));
    return { [`${host.url} ${cacheNameOf(dir)}`]: entries };
  }

  async function load(url) {
    await page.goto(url);
    await waitForStart(page);
  }

  async function reload() {
    await page.reload();
    await waitForStart(page);
  }

  async function typeTable(table) {
    for (const [f, name] of kCountFields.entries()) await typeCount(page, name, String(table[f]));
    await settle(page);
  }

  before(async () => {
    host = await startHost(folder);
    browser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      userDataDir: path.join(scratch, 'profile'),
      // Every host but 127.0.0.1 is unknown, and a proxy that is not there takes what is left.
      args: ['--no-sandbox', '--lang=en-US', '--accept-lang=en-US', '--proxy-server=127.0.0.1:9',
        '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
    });
    page = await browser.newPage();
    ({ cdp, record } = await recordPage(page));
    await page.evaluateOnNewDocument(() => {
      addEventListener('securitypolicyviolation', (event) =>
        console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`));
    });
    await load(host.url);
  });

  // Every check ran on the folder alone: nothing asked of any other address, nothing but the
  // folder's files asked of the host, no policy violation, no console error, no uncaught error.
  after(async () => {
    try {
      // (The files worker's script is a blob the page made, of the page's own origin.)
      const ownBlob = `blob:${new URL(host.url).origin}/`;
      const elsewhere = record.requests.filter((url) =>
        !url.startsWith(host.url) && !url.startsWith(ownBlob));
      assert.deepEqual(elsewhere, [], 'requests beyond the folder');
      const files = new Set(['/app/', ...kFolderFiles.map((file) => `/app/${file}`)]);
      assert.deepEqual(host.requests.filter((p) => !files.has(p)), [], 'requests to the host');
      assert.deepEqual(record.consoleErrors, [], 'console errors and warnings');
      assert.deepEqual(record.pageErrors, [], 'uncaught errors');
    } finally {
      await browser?.close();
      await host?.stop();
      fs.rmSync(scratch, { recursive: true, force: true });
    }
  });

  test('the manifest has no errors and the page can be installed', async () => {
    const manifest = await cdp.send('Page.getAppManifest');
    assert.equal(manifest.url, `${host.url}manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'Berekening effectmaten');
    assert.equal(data.short_name, 'Effectmaten');
    assert.equal(data.display, 'standalone');
    assert.equal(new URL(data.start_url, manifest.url).href, host.url);
    assert.equal(new URL(data.scope, manifest.url).href, host.url);
    // The window around the installed page and its splash screen have the page's colour.
    const background = await page.evaluate(() =>
      getComputedStyle(document.documentElement).backgroundColor);
    const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16))
      .join(', ')})`;
    assert.equal(rgb(data.background_color), background);
    assert.equal(rgb(data.theme_color), background);
    // The page's theme colour is its background in either scheme.
    for (const scheme of ['light', 'dark']) {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      const [theme, shown] = await page.evaluate((media) => [
        document.querySelector(`meta[name="theme-color"][media="${media}"]`).content,
        getComputedStyle(document.documentElement).backgroundColor,
      ], `(prefers-color-scheme: ${scheme})`);
      assert.equal(rgb(theme), shown, scheme);
      if (scheme === 'light') assert.equal(theme, data.theme_color);
    }
    await page.emulateMediaFeatures([]);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  });

  test('the icons have their sizes; the maskable one is full-bleed, drawn in the safe zone',
    async () => {
      const { icons } = JSON.parse((await cdp.send('Page.getAppManifest')).data);
      assert.deepEqual(icons.map((i) => [i.sizes, i.purpose]),
        [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
      for (const icon of icons) {
        // Of every pixel: whether it is opaque, and how far the white of the drawing reaches from
        // the centre, as a share of the width.
        const seen = await page.evaluate(async (src) => {
          const image = new Image();
          image.src = src;
          await image.decode();
          const size = image.naturalWidth;
          const canvas = document.createElement('canvas');
          canvas.width = size;
          canvas.height = image.naturalHeight;
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          const { data } = context.getImageData(0, 0, size, canvas.height);
          let opaque = true;
          let whiteReach = 0;
          for (let i = 0; i < data.length; i += 4) {
            if (data[i + 3] !== 255) opaque = false;
            if (data[i] > 240 && data[i + 1] > 240 && data[i + 2] > 240 && data[i + 3] === 255) {
              const x = (i / 4) % size + 0.5 - size / 2;
              const y = Math.floor(i / 4 / size) + 0.5 - size / 2;
              whiteReach = Math.max(whiteReach, Math.hypot(x, y) / size);
            }
          }
          return { size: `${size}x${canvas.height}`, opaque, whiteReach };
        }, new URL(icon.src, host.url).href);
        assert.equal(seen.size, icon.sizes, icon.src);
        if (icon.purpose === 'maskable') {
          // The mask may cut anything outside the centred circle of 80% of the width.
          assert.ok(seen.opaque, `${icon.src} has transparent pixels`);
          assert.ok(seen.whiteReach > 0.3 && seen.whiteReach <= 0.4,
            `${icon.src}: ${seen.whiteReach}`);
        } else {
          // The drawing as designed: rounded corners, the table reaching near them.
          assert.ok(!seen.opaque, `${icon.src} has no rounded corners`);
          assert.ok(seen.whiteReach > 0.4, `${icon.src}: ${seen.whiteReach}`);
        }
      }
    });

  test('the worker keeps every file of the folder and controls the page after a reload',
    async () => {
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
      await reload();
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL),
        `${host.url}service-worker.js`);
      assert.deepEqual(await cachesSeen(), expectedCaches(folder));
    });

  test('with the host gone, the page still opens and computes every table', async () => {
    const tables = [[10, 90, 20, 80], [0, 0, 0, 0], [999999, 1, 1, 999999], [7, 3, 0, 0],
      [3, 97, 12, 88]];
    const expected = batchResults([...tables, [40, 60, 30, 70]]);
    await host.stop();
    try {
      // Each table a fresh load: the folder's own address and index.html by name.
      for (const [i, table] of tables.entries()) {
        await load(`${host.url}${i % 2 === 0 ? '' : 'index.html'}#${table.join('-')}`);
        await reload();
        const served = await page.evaluate(() => {
          const navigation = performance.getEntriesByType('navigation')[0];
          return {
            byWorker: navigation.workerStart > 0,
            controlled: navigator.serviceWorker.controller !== null,
          };
        });
        assert.deepEqual(served, { byWorker: true, controlled: true }, `load of ${table}`);
        const state = await pageState(page);
        assert.deepEqual(state.counts, table.map(String), `counts of ${table}`);
        assert.deepEqual(state.results, expected[i], `results of ${table}`);
      }
      // And typed, key by key.
      await typeTable([40, 60, 30, 70]);
      assert.deepEqual((await pageState(page)).results, expected.at(-1));
      // The files section's worker, made from the page's scripts, runs under the hosted policy.
      const file = path.join(scratch, 'tabellen.txt');
      fs.writeFileSync(file, '10 90 20 80\n1 2 3\n3 97 12 88\n');
      await (await page.$('#BestandKiezen')).uploadFile(file);
      await page.click('#Verwerken');
      await page.waitForFunction(() => !document.getElementById('Opslaan').disabled);
      assert.equal(await page.$eval('#BestandenStatus', (e) => e.textContent),
                   'Klaar: 2 tabellen verwerkt, 1 regel afgewezen.');
    } finally {
      await host.start();
    }
  });

  test('a new upload: the open page works on, the next load is new, only the new cache is left',
    async () => {
      const next = path.join(scratch, 'next');
      fs.cpSync(folder, next, { recursive: true });
      const index = path.join(next, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>\n',
        '<head>\n<meta name="effectmaten-upload" content="next">\n'));
      const nextCache = writeServiceWorker(next, 'next');
      assert.notEqual(nextCache, cacheNameOf(folder));
      await load(`${host.url}#0-0-0-0`);
      host.folder = next;

      // This load still comes from the old cache; it finds the new worker, which takes over.
      await reload();
      const isNext = () => page.evaluate(() =>
        document.querySelector('meta[name="effectmaten-upload"]') !== null);
      assert.equal(await isNext(), false);
      await page.waitForFunction(async (name) => {
        const registration = await navigator.serviceWorker.getRegistration();
        const keys = await caches.keys();
        return registration.installing === null && registration.waiting === null &&
          keys.length === 1 && keys[0].endsWith(` ${name}`);
      }, { polling: 100, timeout: 20000 }, nextCache);
      // The open page, of the old version, still computes.
      await typeTable([3, 97, 12, 88]);
      assert.deepEqual((await pageState(page)).results, batchResults([[3, 97, 12, 88]])[0]);

      await reload();
      assert.equal(await isNext(), true);
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL),
        `${host.url}service-worker.js`);
      assert.deepEqual(await cachesSeen(), expectedCaches(next));
    });
});
