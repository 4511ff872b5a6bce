// Package step: makes the folder that puts the page on a web server as an installable app that
// works offline: index.html (the page with a manifest, a service worker and a policy that allows
// just those), manifest.webmanifest, the icons as PNG, and service-worker.js.
// Usage: node make_hosting_folder.mjs PAGE_HTML ICON_SVG VERSION FOLDER
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

// The page's background in page.css: the window around an installed page and its splash screen
// take it, so that they show no seam with the page. The manifest has the light one; the page's
// theme colour follows the system's scheme.
const kPageBackground = '#f0f0f0';
const kDarkPageBackground = '#1f1f1f';

const kIcons = [
  { src: 'icon-192.png', size: 192, purpose: 'any' },
  { src: 'icon-512.png', size: 512, purpose: 'any' },
  { src: 'icon-maskable-512.png', size: 512, purpose: 'maskable' },
];

// What the service worker keeps: every file of the folder but the worker itself.
export const kCachedFiles = ['index.html', 'manifest.webmanifest', ...kIcons.map((i) => i.src)];

function fail(message) {
  throw new Error(`make_hosting_folder.mjs: ${message}`);
}

function sha256(data, encoding) {
  return crypto.createHash('sha256').update(data).digest(encoding);
}

// The icon on a full-bleed square of its own colour (its first fill), scaled to 80% so that the
// drawing stays inside the centred circle that every system's mask keeps.
function maskableIcon(svg) {
  const background = /fill="(#[0-9a-fA-F]{3,6})"/.exec(svg)?.[1] ?? fail('the icon has no fill');
  const inner = svg.trim().replace(/^<svg\b/, '<svg x="10" y="10" width="80" height="80"');
  return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">' +
    `<rect width="100" height="100" fill="${background}"/>${inner}</svg>\n`;
}

function png(svg, size) {
  return execFileSync('rsvg-convert', ['--width', `${size}`, '--height', `${size}`,
    '--format', 'png'], { input: svg });
}

function manifest() {
  return {
    name: 'Berekening effectmaten',
    short_name: 'Effectmaten',
    lang: 'nl',
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    theme_color: kPageBackground,
    background_color: kPageBackground,
    icons: kIcons.map((i) => ({
      src: i.src, sizes: `${i.size}x${i.size}`, type: 'image/png', purpose: i.purpose,
    })),
  };
}

// The policy of the file, which forbids every request, widened by what the hosted page needs
// from its own folder: the manifest, the service worker and the icons. Inline scripts and styles
// run only when they are these very texts, by their hashes. The files worker is made by the page
// from its own scripts, as a blob.
function policy(html) {
  const scripts = new Set();
  const styles = new Set();
  const inline = /<(script|style)\b([^>]*)>([\s\S]*?)<\/\1>/g;
  for (const [, tag, attributes, text] of html.matchAll(inline)) {
    // A data block (the WebAssembly as base64) is never run.
    if (tag === 'script' && /\btype=/.test(attributes)) continue;
    // An id names a script that the files worker is made from; nothing else may change a text.
    if (attributes.replace(/\bid="[\w-]+"/, '').trim() !== '')
      fail(`an inline <${tag}> has attributes: ${attributes}`);
    // The browser hashes the text after turning CR LF into LF.
    if (text.includes('\r')) fail(`an inline <${tag}> holds a carriage return`);
    (tag === 'script' ? scripts : styles).add(`'sha256-${sha256(text, 'base64')}'`);
  }
  return ["default-src 'none'", `script-src ${[...scripts].join(' ')} 'wasm-unsafe-eval'`,
    `style-src ${[...styles].join(' ')}`, "img-src 'self' data:", "manifest-src 'self'",
    "worker-src 'self' blob:"].join('; ');
}

function insertBefore(html, mark, text) {
  const at = html.indexOf(mark);
  if (at < 0 || html.indexOf(mark, at + 1) >= 0) fail(`the page has not exactly one ${mark}`);
  return html.slice(0, at) + text + html.slice(at);
}

function hostedPage(html) {
  const registration = fs.readFileSync(path.join(here, 'register_service_worker.js'), 'utf8');
  let page = insertBefore(html, '</head>', '<link rel="manifest" href="manifest.webmanifest">\n' +
    `<meta name="theme-color" media="(prefers-color-scheme: light)" content="${kPageBackground}">\n` +
    `<meta name="theme-color" media="(prefers-color-scheme: dark)" content="${kDarkPageBackground}">\n`);
  page = insertBefore(page, '</body>', `<script>\n${registration}</script>\n`);
  const meta = /(<meta http-equiv="Content-Security-Policy" content=")[^"]*(">)/;
  if (!meta.test(page)) fail('the page has no Content-Security-Policy');
  return page.replace(meta, (_, start, end) => `${start}${policy(page)}${end}`);
}

// Writes service-worker.js for the files now in FOLDER, and returns its cache's name: the version
// and a hash of the files, so that any changed file makes a new cache and a new worker.
export function writeServiceWorker(folder, version) {
  if (!/^[0-9A-Za-z.+-]+$/.test(version)) fail(`unusable version "${version}"`);
  const digests = kCachedFiles.map((file) =>
    [file, sha256(fs.readFileSync(path.join(folder, file)), 'hex')]);
  const cacheName = `effectmaten-${version}-${sha256(JSON.stringify(digests), 'hex').slice(0, 16)}`;
  const files = digests.map(([file, digest]) => `\n  '${file}': '${digest}',`).join('') + '\n';
  const template = fs.readFileSync(path.join(here, 'service-worker.js'), 'utf8');
  if (!template.includes('/*@FILES@*/') || !template.includes('@CACHE_NAME@')) {
    fail('service-worker.js lacks its marks');
  }
  const worker = template.replace(' /*@FILES@*/ ', files).replace('@CACHE_NAME@', cacheName);
  fs.writeFileSync(path.join(folder, 'service-worker.js'), worker);
  return cacheName;
}

// Makes FOLDER (emptied first) from the packaged page and the icon's SVG; the same inputs give
// the same bytes.
export function makeHostingFolder({ page, icon, version, folder }) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  fs.writeFileSync(path.join(folder, 'index.html'), hostedPage(fs.readFileSync(page, 'utf8')));
  fs.writeFileSync(path.join(folder, 'manifest.webmanifest'),
    `${JSON.stringify(manifest(), null, 2)}\n`);
  const svg = fs.readFileSync(icon, 'utf8');
  for (const i of kIcons) {
    const drawing = i.purpose === 'maskable' ? maskableIcon(svg) : svg;
    fs.writeFileSync(path.join(folder, i.src), png(drawing, i.size));
  }
  return writeServiceWorker(folder, version);
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const [page, icon, version, folder] = process.argv.slice(2);
  if (folder === undefined) {
    console.error('usage: node make_hosting_folder.mjs PAGE_HTML ICON_SVG VERSION FOLDER');
    process.exit(2);
  }
  try {
    makeHostingFolder({ page, icon, version, folder });
  } catch (error) {
    console.error(error.message);
    process.exit(1);
  }
}
