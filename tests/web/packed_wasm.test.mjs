// The page carries its WebAssembly zlib-compressed. Its own inflater (for browsers without
// DecompressionStream) against zlib, on the kinds of blocks zlib writes: stored, fixed and
// dynamic codes, long and overlapping copies; and the page started both ways.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import test from 'node:test';
import vm from 'node:vm';
import zlib from 'node:zlib';
import { batchResults, openPage, pageState } from './page_session.mjs';

const source = fs.readFileSync(new URL('../../web/page/inflate.js', import.meta.url), 'utf8');
const context = {};
vm.runInNewContext(`${source}\nthis.inflate = effectmatenInflate;`, context);
const { inflate } = context;

function bytes(size, seed) {
  const out = Buffer.alloc(size);
  let block = Buffer.alloc(0);
  for (let i = 0; i < size; ++i) {
    if (i % 32 === 0) block = crypto.createHash('sha256').update(`${seed}:${i}`).digest();
    out[i] = block[i % 32];
  }
  return out;
}

const inputs = {
  empty: Buffer.alloc(0),
  'one byte': Buffer.from('a'),
  'random (stored blocks)': bytes(100000, 'random'),
  'one repeated run (overlapping copies)': Buffer.from('abc'.repeat(50000)),
  'text with long distances': Buffer.from(Array.from({ length: 4000 }, (_, i) =>
    `${i % 97} ${(i * 7) % 89} ${(i * 13) % 83} ${(i * 31) % 79}\n`).join('')),
};
const strategies = { default: zlib.constants.Z_DEFAULT_STRATEGY, fixed: zlib.constants.Z_FIXED,
  'huffman only': zlib.constants.Z_HUFFMAN_ONLY };

test('inflates what zlib deflates, at every level and strategy', () => {
  for (const [name, input] of Object.entries(inputs)) {
    for (const level of [0, 1, 6, 9]) {
      for (const [strategyName, strategy] of Object.entries(strategies)) {
        const out = inflate(zlib.deflateSync(input, { level, strategy }));
        assert.ok(Buffer.from(out).equals(input), `${name}, level ${level}, ${strategyName}`);
      }
    }
  }
});

test('cut-off or damaged data is an error, not a wrong result or a hang', () => {
  const packed = zlib.deflateSync(inputs['text with long distances'], { level: 9 });
  assert.throws(() => inflate(packed.subarray(0, packed.length >> 1)), /beschadigd/);
  const damaged = Buffer.from(packed);
  damaged[2] |= 0x06;  // block type 3, which does not exist
  assert.throws(() => inflate(damaged), /beschadigd/);
});

test('the page starts and computes with the browser\'s inflater and with its own', async () => {
  const expected = batchResults([[10, 90, 20, 80]])[0];
  for (const withoutDecompressionStream of [false, true]) {
    const session = await openPage({
      fragment: '#10-90-20-80',
      beforeLoad: withoutDecompressionStream
        ? (page) => page.evaluateOnNewDocument(() => { delete window.DecompressionStream; })
        : undefined,
    });
    try {
      const state = await pageState(session.page);
      assert.deepEqual(state.results, expected, `without DecompressionStream: ${withoutDecompressionStream}`);
      assert.equal(await session.page.evaluate(() => typeof DecompressionStream),
                   withoutDecompressionStream ? 'undefined' : 'function');
    } finally {
      await session.close();
    }
  }
});
