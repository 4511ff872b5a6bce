// Measures the page's files section against the batch tool on the same file, in one run: a million
// random tables through effectmaten.html in Debian's Chromium (the file chosen in #BestandKiezen,
// Verwerken pressed, timed until Opslaan is enabled) and through the native effectmaten-batch,
// in turn, with the page's memory sampled meanwhile and its download compared with the tool's
// output byte for byte.
// Usage: node files.mjs EFFECTMATEN_HTML EFFECTMATEN_BATCH WORK_FOLDER
// RUNS (default 3) sets the runs of each, TABLES (default 1,000,000) the file's tables.
// PROFILE=FILE.cpuprofile instead makes one page run with the worker under the CPU profiler and
// prints where its time goes (self time by function).
import { execFileSync, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [html, batchTool, work] = process.argv.slice(2);
const kRuns = Number(process.env.RUNS || 3);
const kTables = Number(process.env.TABLES || 1000000);
const kProfile = process.env.PROFILE || '';
const kSeed = 20261218;
const kSampleInterval = 100;  // milliseconds between two memory samples
const kMiB = 1024 * 1024;
const kTicksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// --- The input and the tool's output -----------------------------------------------------------

// mulberry32: a small generator, so that the same seed gives the same file everywhere.
function randomSource(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A table a line: four counts from 0 to 999, separated by spaces.
function writeTables(file, tables) {
  const random = randomSource(kSeed);
  const count = () => Math.floor(random() * 1000);
  const out = fs.openSync(file, 'w');
  const kLinesAtOnce = 10000;
  for (let done = 0; done < tables; done += kLinesAtOnce) {
    const lines = [];
    for (let i = 0; i < Math.min(kLinesAtOnce, tables - done); ++i)
      lines.push(`${count()} ${count()} ${count()} ${count()}\n`);
    fs.writeSync(out, lines.join(''));
  }
  fs.closeSync(out);
}

function sha256(file) {
  return crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
}

// The C locale's decimal point, as the page's in en-US.
const toolEnvironment = { ...process.env, LC_ALL: 'C.UTF-8' };

function runTool(input, output) {
  const out = fs.openSync(output, 'w');
  const run = spawnSync('/usr/bin/time', ['-f', '%e %U %S %M', batchTool, input],
                        { stdio: ['ignore', out, 'pipe'], env: toolEnvironment, encoding: 'utf8' });
  fs.closeSync(out);
  if (run.status !== 0) throw new Error(`${batchTool} failed: ${run.stderr}`);
  const [wall, user, system, peakKiB] = run.stderr.trim().split('\n').pop().split(' ').map(Number);
  return { wall: wall, cpu: user + system, peakKiB: peakKiB };
}

// --- Chromium's processes ------------------------------------------------------------------

function statFields(file) {
  const stat = fs.readFileSync(file, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

function descendants(pid) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      parents.set(Number(entry), Number(statFields(`/proc/${entry}/stat`)[1]));
    } catch {
      // gone meanwhile
    }
  }
  const all = [];
  for (let next = [pid]; next.length > 0;) {
    const found = [...parents].filter(([, parent]) => next.includes(parent)).map(([child]) => child);
    all.push(...found);
    next = found;
  }
  return all;
}

function isRenderer(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
  } catch {
    return false;
  }
}

// Resident memory in bytes: VmRSS, which counts what the process shares with the others
// (Chromium's code, shared memory), and its private part; null once the process is gone.
function residentMemory(pid) {
  try {
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const kib = (text, name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)[1]);
    return {
      rss: kib(status, 'VmRSS') * 1024,
      private: (kib(rollup, 'Private_Clean') + kib(rollup, 'Private_Dirty')) * 1024,
    };
  } catch {
    return null;
  }
}

// User and system time of a process or thread, in seconds.
function cpuSeconds(statFile) {
  try {
    const fields = statFields(statFile);
    return (Number(fields[11]) + Number(fields[12])) / kTicksPerSecond;
  } catch {
    return 0;
  }
}

// CPU seconds of each of a process's threads now, by thread id, with their names.
function threadSeconds(pid) {
  const threads = new Map();
  try {
    for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
      const name = fs.readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8').trim();
      threads.set(task, { name: name, seconds: cpuSeconds(`/proc/${pid}/task/${task}/stat`) });
    }
  } catch {
    // gone meanwhile
  }
  return threads;
}

// --- What the benchmark adds to the page ---------------------------------------------------

// Set before the page's scripts run. The worker's script, which the page builds as a Blob of
// script text, gets a prelude that sends the size of its WebAssembly memory ahead of each of its
// messages (its module keeps the memory to itself, and the worker, busy in one call for the whole
// run, answers the DevTools protocol's Runtime.evaluate only after it). The page keeps the
// largest size seen; the page's own handler ignores these messages. In a profiled run the
// worker is ended 3 s after the page asks, so that the profiler can still be stopped.
const kPageHooks = `(() => {
  const prelude = ${JSON.stringify(`(() => {
    let memory = null;
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (...args) {
      return instantiate.apply(this, args).then((result) => {
        const instance = result instanceof WebAssembly.Instance ? result : result.instance;
        memory = Object.values(instance.exports).find((e) => e instanceof WebAssembly.Memory);
        return result;
      });
    };
    const post = self.postMessage.bind(self);
    self.postMessage = (message, ...rest) => {
      if (memory) post({ benchWasmBytes: memory.buffer.byteLength });
      return post(message, ...rest);
    };
  })();\n`)};
  window.benchWasmBytes = 0;
  window.benchTerminateDelay = 0;
  const PageBlob = Blob;
  window.Blob = class extends PageBlob {
    constructor(parts = [], options = undefined) {
      super(options && options.type === 'text/javascript' ? [prelude, ...parts] : parts, options);
    }
  };
  const PageWorker = Worker;
  window.Worker = class extends PageWorker {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', (event) => {
        if (event.data && event.data.benchWasmBytes)
          window.benchWasmBytes = Math.max(window.benchWasmBytes, event.data.benchWasmBytes);
      });
    }
    terminate() {
      if (window.benchTerminateDelay > 0) setTimeout(() => super.terminate(), window.benchTerminateDelay);
      else super.terminate();
    }
  };
})();`;

// --- One run through the page --------------------------------------------------------------

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--lang=en-US', '--accept-lang=en-US'],
  defaultViewport: { width: 1024, height: 600 },
});
const browserPid = browser.process().pid;
const browserSession = await browser.target().createCDPSession();

async function download(page, folder) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  await browserSession.send('Browser.setDownloadBehavior',
                            { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const finished = new Promise((resolve, reject) => {
    const listener = (event) => {
      if (event.state === 'inProgress') return;
      browserSession.off('Browser.downloadProgress', listener);
      if (event.state === 'completed') resolve();
      else reject(new Error(`download ${event.state}`));
    };
    browserSession.on('Browser.downloadProgress', listener);
  });
  await page.click('#Opslaan');
  await finished;
  const [name] = fs.readdirSync(folder);
  const file = path.join(folder, name);
  const result = { name: name, bytes: fs.statSync(file).size, sha256: sha256(file) };
  fs.rmSync(folder, { recursive: true, force: true });
  return result;
}

async function pageRun(input, runIndex) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(kPageHooks);
  const pageSession = await page.createCDPSession();
  let workerSession = null;
  page.on('workercreated', (worker) => {
    workerSession = worker.client;
    // Sent before puppeteer lets the waiting worker run, so the profile covers all of it.
    if (kProfile) {
      workerSession.send('Profiler.enable');
      workerSession.send('Profiler.start');
    }
  });
  await page.goto(pathToFileURL(path.resolve(html)).href);
  await page.waitForFunction(() => performance.getEntriesByName('effectmaten-drawn').length > 0);
  if (kProfile) await page.evaluate(() => { window.benchTerminateDelay = 3000; });

  await (await page.$('#BestandKiezen')).uploadFile(input);
  await page.waitForFunction(() => !document.getElementById('Verwerken').disabled);
  // Timed in the page: from the press of Verwerken to Opslaan enabled.
  await page.evaluate(() => {
    const save = document.getElementById('Opslaan');
    document.getElementById('Verwerken').addEventListener('click', () => {
      window.benchStart = performance.now();
    }, { capture: true, once: true });
    new MutationObserver((changes, observer) => {
      if (save.disabled) return;
      window.benchEnd = performance.now();
      observer.disconnect();
    }).observe(save, { attributes: true, attributeFilter: ['disabled'] });
  });

  // Each renderer's memory and CPU time; the page's renderer, which runs the worker too, is the
  // one that spent the most CPU time over the run. The rest of Chromium (the browser process,
  // which keeps the blobs and reads the file, and its helpers) is counted apart.
  // A renderer's threads are followed too (the worker's ends with the run): their time is the
  // last seen less the first seen, or all of it for a thread that started during the run.
  const renderers = new Map();  // pid → { cpu, before, rss, private, threads }
  const others = new Map();     // pid → CPU seconds at the start
  let first = true;
  const watchProcesses = () => {
    for (const pid of [browserPid, ...descendants(browserPid)]) {
      if (!isRenderer(pid)) {
        if (!others.has(pid)) others.set(pid, cpuSeconds(`/proc/${pid}/stat`));
        const m = pid === browserPid ? residentMemory(pid) : null;
        if (m !== null) {
          if (peak.browserBefore === 0) peak.browserBefore = m.private;
          peak.browserPrivate = Math.max(peak.browserPrivate, m.private);
        }
        continue;
      }
      const m = residentMemory(pid);
      if (m === null) continue;
      if (!renderers.has(pid)) {
        renderers.set(pid, { cpu: cpuSeconds(`/proc/${pid}/stat`), before: m, rss: 0, private: 0,
                             threads: new Map() });
      }
      const r = renderers.get(pid);
      r.rss = Math.max(r.rss, m.rss);
      r.private = Math.max(r.private, m.private);
      for (const [tid, t] of threadSeconds(pid)) {
        if (!r.threads.has(tid)) r.threads.set(tid, { name: t.name, start: first ? t.seconds : 0 });
        r.threads.get(tid).last = t.seconds;
      }
    }
    first = false;
  };
  const peak = { pageHeap: 0, workerHeap: 0, heaps: 0, buffers: 0, browserBefore: 0,
                 browserPrivate: 0, samples: 0 };
  watchProcesses();
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      const next = Date.now() + kSampleInterval;
      const pageHeap = await pageSession.send('Runtime.getHeapUsage');
      let workerHeap = { usedSize: 0, backingStorageSize: 0 };
      if (workerSession !== null) {
        try {
          workerHeap = await workerSession.send('Runtime.getHeapUsage');
        } catch {
          // the worker ended meanwhile
        }
      }
      peak.pageHeap = Math.max(peak.pageHeap, pageHeap.usedSize);
      peak.workerHeap = Math.max(peak.workerHeap, workerHeap.usedSize);
      peak.heaps = Math.max(peak.heaps, pageHeap.usedSize + workerHeap.usedSize);
      // Array buffers and external strings, outside the JS heaps.
      peak.buffers = Math.max(peak.buffers, (pageHeap.backingStorageSize || 0) +
                                            (workerHeap.backingStorageSize || 0));
      watchProcesses();
      ++peak.samples;
      await new Promise((r) => setTimeout(r, Math.max(0, next - Date.now())));
    }
  })();

  await page.click('#Verwerken');
  await page.waitForFunction(() => window.benchEnd !== undefined, { timeout: 0, polling: 50 });
  sampling = false;
  await sampler;
  let busiest = 0;
  for (const [pid, r] of renderers) {
    r.spent = cpuSeconds(`/proc/${pid}/stat`) - r.cpu;
    if (busiest === 0 || r.spent > renderers.get(busiest).spent) busiest = pid;
  }
  const renderer = renderers.get(busiest);
  let othersSpent = 0;
  for (const [pid, atStart] of others) othersSpent += cpuSeconds(`/proc/${pid}/stat`) - atStart;
  const { seconds, status, wasmBytes } = await page.evaluate(() => ({
    seconds: (window.benchEnd - window.benchStart) / 1000,
    status: document.getElementById('BestandenStatus').textContent,
    wasmBytes: window.benchWasmBytes,
  }));
  Object.assign(peak, { wasm: wasmBytes, rss: renderer.rss, private: renderer.private });
  for (const [tid, t] of renderer.threads)
    t.last = Math.max(t.last, cpuSeconds(`/proc/${busiest}/task/${tid}/stat`));
  const byThread = new Map();
  for (const t of renderer.threads.values())
    byThread.set(t.name, (byThread.get(t.name) || 0) + t.last - t.start);
  const cpu = { renderer: renderer.spent, worker: byThread.get('DedicatedWorker') || 0,
                rest: othersSpent, byThread: byThread };

  let profile = null;
  if (kProfile) profile = (await workerSession.send('Profiler.stop')).profile;
  const saved = await download(page, path.join(work, `downloads-${runIndex}`));
  await page.close();
  return { seconds, status, peak, before: renderer.before, cpu, download: saved, profile };
}

// Self time by function, largest first, from a DevTools CPU profile.
function selfTimes(profile) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const intervals = profile.timeDeltas;
  const self = new Map();
  let total = 0;
  profile.samples.forEach((id, i) => {
    const frame = byId.get(id).callFrame;
    const name = frame.functionName || '(anonymous)';
    const where = frame.url ? ` ${frame.url.startsWith('wasm') ? 'wasm' : 'js'}` : '';
    const key = `${name}${where}`;
    const delta = intervals[i + 1] || 0;
    self.set(key, (self.get(key) || 0) + delta);
    total += delta;
  });
  return { total, rows: [...self].sort((a, b) => b[1] - a[1]) };
}

// --- The run -------------------------------------------------------------------------------

fs.mkdirSync(work, { recursive: true });
const input = path.join(work, `tables-${kTables}.txt`);
writeTables(input, kTables);
const inputBytes = fs.statSync(input).size;
const toolOutput = path.join(work, 'batch-output.txt');
runTool(input, toolOutput);
const toolBytes = fs.statSync(toolOutput).size;
const toolHash = sha256(toolOutput);
fs.rmSync(toolOutput);

const mib = (n) => (n / kMiB).toFixed(1);
const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`Input: ${kTables} tables, ${inputBytes} bytes (seed ${kSeed}); ` +
            `the tool's output: ${toolBytes} bytes. Load average before: ${load()}`);

if (kProfile) {
  const p = await pageRun(input, 0);
  await browser.close();
  fs.writeFileSync(kProfile, JSON.stringify(p.profile));
  const { total, rows } = selfTimes(p.profile);
  console.log(`One page run with the worker profiled: ${p.seconds.toFixed(2)} s; ` +
              `${(total / 1e6).toFixed(2)} s of samples; ${p.status}`);
  console.log('| function (self time) | ms | share |\n| --- | ---: | ---: |');
  for (const [name, micros] of rows.slice(0, 40))
    console.log(`| ${name} | ${(micros / 1000).toFixed(0)} | ${(100 * micros / total).toFixed(1)}% |`);
  console.log(`Profile written to ${kProfile} (load average after: ${load()}).`);
  process.exit(0);
}

console.log('run | page s | page CPU s: renderer (its worker thread) + rest of Chromium | ' +
            'tool wall s | tool CPU s | tool peak KiB | page peaks MiB: page heap / worker heap / ' +
            'both / array buffers / WebAssembly / renderer private / renderer VmRSS | download');
const pageRuns = [];
const toolRuns = [];
for (let i = 0; i < kRuns; ++i) {
  const p = await pageRun(input, i);
  const t = runTool(input, '/dev/null');
  pageRuns.push(p);
  toolRuns.push(t);
  const same = p.download.bytes === toolBytes && p.download.sha256 === toolHash;
  console.log(`${i + 1} | ${p.seconds.toFixed(2)} | ${p.cpu.renderer.toFixed(2)} ` +
              `(${p.cpu.worker.toFixed(2)}) + ${p.cpu.rest.toFixed(2)} | ` +
              `${t.wall.toFixed(2)} | ${t.cpu.toFixed(2)} | ${t.peakKiB} | ` +
              `${mib(p.peak.pageHeap)} / ${mib(p.peak.workerHeap)} / ${mib(p.peak.heaps)} / ` +
              `${mib(p.peak.buffers)} / ${mib(p.peak.wasm)} / ${mib(p.peak.private)} / ` +
              `${mib(p.peak.rss)} (before the run: ${mib(p.before.private)} / ` +
              `${mib(p.before.rss)}; the browser process's private memory ` +
              `${mib(p.peak.browserBefore)} before, ${mib(p.peak.browserPrivate)} at most; ` +
              `${p.peak.samples} samples) | ` +
              `${p.download.bytes} bytes, ${same ? 'the same bytes as the tool' : 'DIFFERENT from the tool'}`);
  const threads = [...p.cpu.byThread].filter(([, seconds]) => seconds >= 0.05)
    .sort((a, b) => b[1] - a[1]).map(([name, seconds]) => `${name} ${seconds.toFixed(2)}`);
  console.log(`  the renderer's threads, CPU s: ${threads.join(', ')}`);
  console.log(`  page's status: ${p.status}`);
}
await browser.close();
console.log(`Load average after: ${load()}`);

const perSecond = (seconds) => kTables / seconds;
const pageSeconds = median(pageRuns.map((p) => p.seconds));
const pageCpu = median(pageRuns.map((p) => p.cpu.renderer + p.cpu.rest));
const workerCpu = median(pageRuns.map((p) => p.cpu.worker));
const toolWall = median(toolRuns.map((t) => t.wall));
const toolCpu = median(toolRuns.map((t) => t.cpu));
const ratioWall = median(pageRuns.map((p, i) => toolRuns[i].wall / p.seconds));
const ratioCpu = median(pageRuns.map((p, i) => toolRuns[i].cpu / (p.cpu.renderer + p.cpu.rest)));
const ratioToolCpu = median(pageRuns.map((p, i) => toolRuns[i].cpu / p.seconds));
const peakOf = (key) => Math.max(...pageRuns.map((p) => p.peak[key]));
const fmt = (n) => Math.round(n).toLocaleString('en-US');
const allSame = pageRuns.every((p) => p.download.bytes === toolBytes && p.download.sha256 === toolHash);

console.log(`\n| measure (median of ${kRuns}) | tables/s | seconds |`);
console.log('| --- | ---: | ---: |');
console.log(`| page, Verwerken to Opslaan enabled | ${fmt(perSecond(pageSeconds))} | ${pageSeconds.toFixed(2)} |`);
console.log(`| page, CPU time of Chromium's processes | ${fmt(perSecond(pageCpu))} | ${pageCpu.toFixed(2)} |`);
console.log(`| page, CPU time of the worker's thread | ${fmt(perSecond(workerCpu))} | ${workerCpu.toFixed(2)} |`);
console.log(`| effectmaten-batch, wall time | ${fmt(perSecond(toolWall))} | ${toolWall.toFixed(2)} |`);
console.log(`| effectmaten-batch, CPU time | ${fmt(perSecond(toolCpu))} | ${toolCpu.toFixed(2)} |`);
console.log(`\n| goal | measured (median of the per-run ratios) | verdict |`);
console.log('| --- | --- | --- |');
console.log(`| page ≥ 0.3 × the tool's tables/s | ${ratioWall.toFixed(2)} × in wall time; ` +
            `${ratioCpu.toFixed(2)} × in CPU time; the page's wall time against the tool's CPU ` +
            `time ${ratioToolCpu.toFixed(2)} × | ${ratioWall >= 0.3 ? 'met' : '**missed**'} |`);
console.log(`| page's memory ≤ 150 MB | JS heaps ${mib(peakOf('heaps'))} MiB ` +
            `(page ${mib(peakOf('pageHeap'))}, worker ${mib(peakOf('workerHeap'))}), array buffers ` +
            `${mib(peakOf('buffers'))} MiB, WebAssembly memory ${mib(peakOf('wasm'))} MiB; ` +
            `the renderer's private memory ${mib(peakOf('private'))} MiB ` +
            `(VmRSS ${mib(peakOf('rss'))} MiB); the browser process, which keeps the output's ` +
            `blobs, ${mib(peakOf('browserPrivate'))} MiB private | ` +
            `${peakOf('private') <= 150 * 1e6 ? 'met' : '**missed**'} |`);
console.log(`| download = the tool's output | ${toolBytes} bytes | ` +
            `${allSame ? 'met, byte for byte' : '**missed**'} |`);
