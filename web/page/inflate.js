// Inflates zlib data (RFC 1950 around RFC 1951), for browsers without DecompressionStream: the
// page carries its WebAssembly compressed. Canonical Huffman decoding, one bit at a time; the
// checksum is left to WebAssembly's own validation of what comes out.
'use strict';

function effectmatenInflate(data) {
  const kLengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67,
    83, 99, 115, 131, 163, 195, 227, 258];
  const kLengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5,
    5, 5, 5, 0];
  const kDistanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513,
    769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const kDistanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10,
    11, 11, 12, 12, 13, 13];
  const kCodeLengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  const broken = () => new Error('De ingebouwde WebAssembly is beschadigd.');
  let at = 2;  // past the zlib header
  let bitBuffer = 0;
  let bitCount = 0;
  let out = new Uint8Array(data.length * 3);
  let length = 0;

  function bits(n) {
    while (bitCount < n) {
      if (at >= data.length) throw broken();
      bitBuffer |= data[at++] << bitCount;
      bitCount += 8;
    }
    const value = bitBuffer & ((1 << n) - 1);
    bitBuffer >>>= n;
    bitCount -= n;
    return value;
  }

  function room(n) {
    if (length + n <= out.length) return;
    const larger = new Uint8Array(Math.max(2 * out.length, length + n));
    larger.set(out.subarray(0, length));
    out = larger;
  }

  // A code from its symbols' code lengths: how many codes of each length, and the symbols in
  // code order.
  function huffman(lengths) {
    const counts = new Uint16Array(16);
    for (const l of lengths) ++counts[l];
    counts[0] = 0;
    const next = new Uint16Array(16);
    for (let l = 1; l < 16; ++l) next[l] = next[l - 1] + counts[l - 1];
    const symbols = new Uint16Array(lengths.length);
    lengths.forEach((l, symbol) => { if (l !== 0) symbols[next[l]++] = symbol; });
    return { counts, symbols };
  }

  function decode(code) {
    let value = 0;
    let first = 0;
    let index = 0;
    for (let l = 1; l < 16; ++l) {
      value |= bits(1);
      const count = code.counts[l];
      if (value - first < count) return code.symbols[index + value - first];
      index += count;
      first = (first + count) << 1;
      value <<= 1;
    }
    throw broken();
  }

  function fixedCodes() {
    const lengths = [];
    for (let s = 0; s < 288; ++s) lengths.push(s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8);
    return [huffman(lengths), huffman(new Array(30).fill(5))];
  }

  function dynamicCodes() {
    const literalCount = bits(5) + 257;
    const distanceCount = bits(5) + 1;
    const lengthCodeCount = bits(4) + 4;
    const codeLengths = new Array(19).fill(0);
    for (let i = 0; i < lengthCodeCount; ++i) codeLengths[kCodeLengthOrder[i]] = bits(3);
    const lengthCode = huffman(codeLengths);
    const lengths = [];
    while (lengths.length < literalCount + distanceCount) {
      const symbol = decode(lengthCode);
      if (symbol < 16) {
        lengths.push(symbol);
        continue;
      }
      if (symbol === 16 && lengths.length === 0) throw broken();
      const value = symbol === 16 ? lengths[lengths.length - 1] : 0;
      const repeat = symbol === 16 ? 3 + bits(2) : symbol === 17 ? 3 + bits(3) : 11 + bits(7);
      for (let i = 0; i < repeat; ++i) lengths.push(value);
    }
    return [huffman(lengths.slice(0, literalCount)), huffman(lengths.slice(literalCount))];
  }

  let last = 0;
  while (!last) {
    last = bits(1);
    const type = bits(2);
    if (type === 0) {
      bitBuffer = 0;  // a stored block starts at the next byte
      bitCount = 0;
      const size = data[at] | (data[at + 1] << 8);
      at += 4;
      if (at + size > data.length) throw broken();
      room(size);
      out.set(data.subarray(at, at + size), length);
      length += size;
      at += size;
      continue;
    }
    if (type === 3) throw broken();
    const [literals, distances] = type === 1 ? fixedCodes() : dynamicCodes();
    for (;;) {
      const symbol = decode(literals);
      if (symbol < 256) {
        room(1);
        out[length++] = symbol;
      } else if (symbol === 256) {
        break;
      } else {
        const i = symbol - 257;
        if (i >= kLengthBase.length) throw broken();
        const size = kLengthBase[i] + bits(kLengthExtra[i]);
        const d = decode(distances);
        if (d >= kDistanceBase.length) throw broken();
        const distance = kDistanceBase[d] + bits(kDistanceExtra[d]);
        if (distance > length) throw broken();
        room(size);
        for (let k = 0; k < size; ++k, ++length) out[length] = out[length - distance];
      }
    }
  }
  return out.subarray(0, length);
}
