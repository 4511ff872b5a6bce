// Build step, for inline_page.js: the window's controls as HTML, written into effectmaten.html so
// that the browser builds and lays them out while it reads the page, before the WebAssembly
// runs. They are the controls the program describes (effectmaten_describe_controls, run here in
// node from the module the page inlines), each record as the element the page takes as that
// control, its places as custom properties in a style rule of its own (the hosted page's policy
// allows no style attributes). They stay hidden until the program starts and shows them
// (page.js, finishLayout).
'use strict';
const fs = require('fs');
const vm = require('vm');

// The control records and the content's size, as the module tells them to the page.
function describedControls(moduleJs, wasm) {
  const described = { records: [], contentWidth: null, contentHeight: null };
  const effectmatenPage = {
    addControl(record) {
      described.records.push(record);
    },
    finishLayout(heading, contentWidth, contentHeight) {
      described.contentWidth = contentWidth;
      described.contentHeight = contentHeight;
    },
  };
  const context = vm.createContext({ effectmatenPage, WebAssembly, TextDecoder });
  vm.runInContext(fs.readFileSync(moduleJs, 'utf8'), context);
  // Instantiated at once, the module runs before createEffectmatenModule returns. (Given at
  // once, the exports are also returned: newer emscripten takes them from the return value.)
  const program = {
    instantiateWasm(imports, receive) {
      const instance = new WebAssembly.Instance(new WebAssembly.Module(fs.readFileSync(wasm)),
                                                imports);
      receive(instance);
      return instance.exports;
    },
  };
  context.createEffectmatenModule(program);
  program.ccall('effectmaten_describe_controls', null, [], []);
  if (described.records.length === 0 || described.contentWidth === null)
    throw new Error('controls_html.js: the module described no controls');
  return described;
}

function escapeText(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function element(tag, attributes, content) {
  const written = Object.entries(attributes)
    .filter(([, value]) => value !== undefined)
    .map(([name, value]) => ` ${name}="${escapeText(value).replace(/"/g, '&quot;')}"`).join('');
  if (content === undefined) return `<${tag}${written}>`;
  return `<${tag}${written}>${escapeText(content)}</${tag}>`;
}

// A control's record (page_record.h) as its element: a field for a count or total, an output
// for a result, a span for a caption; style flags as classes, its places as custom properties.
function controlHtml(c) {
  if (!/^[A-Za-z][\w-]*$/.test(c.name)) throw new Error(`controls_html.js: no id for ${c.name}`);
  const classes = ['control'];
  if (c.kind === 'count' || c.kind === 'total') classes.push('edit');
  else if (c.kind === 'result') classes.push('result');
  else classes.push('caption');
  if (c.bold) classes.push('bold');
  if (c.underline) classes.push('underline');
  if (c.rightJustify) classes.push('right-justify');
  const described = c.accessibleName !== undefined;
  const attributes = {
    id: c.name,
    class: classes.join(' '),
    'aria-label': described ? c.accessibleName : undefined,
    'aria-describedby': described ? `${c.name}-beschrijving` : undefined,
  };
  if (c.kind === 'count' || c.kind === 'total') {
    return element('input', {
      ...attributes, type: 'text', value: c.text, autocomplete: 'off', spellcheck: 'false',
      // A total is read-only and out of the tab order; a count asks for a numeric keyboard.
      ...(c.kind === 'total' ? { readonly: '', tabindex: '-1' } : { inputmode: 'numeric' }),
    });
  }
  // Results change with every key; a screen reader reads them when asked, as on the desktop.
  if (c.kind === 'result') return element('output', { ...attributes, 'aria-live': 'off' }, c.text);
  return element('span', attributes, c.text);
}

// A control's places: designed and narrow.
function controlRule(c) {
  const place = {
    '--edge': c.edge, '--top': c.top, '--width': c.width, '--height': c.height,
    '--narrow-row': c.narrowRow, '--narrow-column': c.narrowColumn,
    '--narrow-span': c.narrowSpan,
  };
  return `#${c.name} { ${Object.entries(place).map(([p, value]) => `${p}: ${value};`).join(' ')} }`;
}

// The controls in their bands (a band's column count for the narrow layout is its widest row),
// and the descriptions the fields and results refer to: `html` for the page's body, `css` for its
// style.
function controlsHtml(moduleJs, wasm) {
  const { records, contentWidth, contentHeight } = describedControls(moduleJs, wasm);
  const bands = [];
  for (const c of records) {
    while (bands.length <= c.band) bands.push({ columns: 1, controls: [] });
    const band = bands[c.band];
    band.columns = Math.max(band.columns, c.narrowColumn + c.narrowSpan - 1);
    band.controls.push(controlHtml(c));
  }
  const descriptions = records.filter((c) => c.accessibleName !== undefined)
    .map((c) => element('span', { id: `${c.name}-beschrijving`, class: 'description' },
                        c.accessibleDescription));
  const html = [
    '<div id="Controls">',
    ...bands.map((band) => `<div class="band">${band.controls.join('')}</div>`),
    '</div>',
    `<div id="Descriptions">${descriptions.join('')}</div>`,
  ].join('\n');
  const css = [
    '/* The controls written into the page when it was built (web/controls_html.js). */',
    `#Controls { --content-width: ${contentWidth}; --content-height: ${contentHeight}; ` +
      'visibility: hidden; }',
    ...bands.map((band, i) =>
      `#Controls > .band:nth-child(${i + 1}) { --columns: ${band.columns}; }`),
    ...records.map(controlRule),
  ].join('\n');
  return { html, css };
}

module.exports = { controlsHtml };
