// Build step: makes the one self-contained effectmaten.html from the page template, its style,
// its scripts (the page's with its inflater, the files section's and the files worker's), the
// icon, emscripten's module script and the WebAssembly binary (zlib-compressed, as base64: about
// half the size of the binary's own base64), and the controls the module describes, as HTML
// (controls_html.js).
// Usage: node inline_page.js TEMPLATE CSS INFLATE_JS PAGE_JS FILES_JS FILES_WORKER_JS ICON
//        MODULE_JS WASM OUTPUT
'use strict';
const fs = require('fs');
const zlib = require('zlib');
const { controlsHtml } = require('./controls_html.js');

const [template, css, inflateJs, pageJs, filesJs, filesWorkerJs, icon, moduleJs, wasm, output] =
  process.argv.slice(2);
if (output === undefined) {
  console.error('usage: node inline_page.js TEMPLATE CSS INFLATE_JS PAGE_JS FILES_JS ' +
                'FILES_WORKER_JS ICON MODULE_JS WASM OUTPUT');
  process.exit(2);
}

const controls = controlsHtml(moduleJs, wasm);
const parts = {
  '@ICON_BASE64@': fs.readFileSync(icon).toString('base64'),
  '@PAGE_CSS@': `${fs.readFileSync(css, 'utf8')}\n${controls.css}`,
  '@WASM_BASE64@': zlib.deflateSync(fs.readFileSync(wasm), { level: 9 }).toString('base64')
    .replace(/.{1,120}/g, '$&\n').trimEnd(),
  '@MODULE_JS@': fs.readFileSync(moduleJs, 'utf8'),
  '@INFLATE_JS@': fs.readFileSync(inflateJs, 'utf8'),
  '@PAGE_JS@': fs.readFileSync(pageJs, 'utf8'),
  '@FILES_JS@': fs.readFileSync(filesJs, 'utf8'),
  '@FILES_WORKER_JS@': fs.readFileSync(filesWorkerJs, 'utf8'),
  '@CONTROLS_HTML@': controls.html,
};
// An inlined script or style must not end its own element early.
for (const [mark, text] of Object.entries(parts)) {
  if (/<\/(script|style)/i.test(text)) {
    console.error(`inline_page.js: ${mark} holds a closing tag and cannot be inlined`);
    process.exit(1);
  }
}
let page = fs.readFileSync(template, 'utf8');
for (const [mark, text] of Object.entries(parts)) {
  if (!page.includes(mark)) {
    console.error(`inline_page.js: the template has no ${mark}`);
    process.exit(1);
  }
  page = page.split(mark).join(text);
}
fs.writeFileSync(output, page);
