// Writes a PNG again with the same pixels in fewer bytes: the rows unfiltered, then each way of
// filtering them (one filter for every row, or the best guess row by row) deflated at the
// highest level, keeping the smallest. Pictures in forms it does not read come back as they are.
import { deflateSync, inflateSync } from "node:zlib";

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
// Bytes per pixel of the 8-bit colour types: grey, RGB, grey and alpha, RGBA.
const PIXEL_BYTES = { 0: 1, 2: 3, 4: 2, 6: 4 };

function readChunks(png) {
  const chunks = [];
  for (let at = SIGNATURE.length; at + 12 <= png.length;) {
    const length = png.readUInt32BE(at);
    chunks.push({ type: png.toString("latin1", at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return chunks;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  let crc = 0xffffffff;
  for (const byte of Buffer.concat([head.subarray(4), data])) crc = CRC_TABLE[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE((crc ^ 0xffffffff) >>> 0, 0);
  return Buffer.concat([head, data, tail]);
}

// The value filter `type` predicts from the left (a), upper (b) and upper-left (c) bytes.
function predict(type, a, b, c) {
  if (type === 1) return a;
  if (type === 2) return b;
  if (type === 3) return (a + b) >> 1;
  if (type === 4) {
    const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  }
  return 0;
}

// The same row filtered with `type`, against the row above it (`above`).
function filterRow(type, row, above, pixel) {
  const out = Buffer.alloc(row.length);
  for (let x = 0; x < row.length; ++x) {
    const a = x >= pixel ? row[x - pixel] : 0, c = x >= pixel ? above[x - pixel] : 0;
    out[x] = (row[x] - predict(type, a, above[x], c)) & 0xff;
  }
  return out;
}

function unfilter(raw, width, height, pixel) {
  const stride = width * pixel;
  const rows = [];
  let above = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const start = y * (stride + 1);
    const type = raw[start];
    const row = Buffer.from(raw.subarray(start + 1, start + 1 + stride));
    for (let x = 0; x < stride; ++x) {
      const a = x >= pixel ? row[x - pixel] : 0, c = x >= pixel ? above[x - pixel] : 0;
      row[x] = (row[x] + predict(type, a, above[x], c)) & 0xff;
    }
    rows.push(row);
    above = row;
  }
  return rows;
}

// The rows filtered with filter `type`, or, when it is null, each with the one whose bytes are
// smallest as signed numbers (the usual guess).
function filtered(rows, pixel, type) {
  const parts = [];
  let above = Buffer.alloc(rows[0].length);
  rows.forEach((row, y) => {
    let best = null;
    for (const tried of type === null ? [0, 1, 2, 3, 4] : [type]) {
      const bytes = filterRow(tried, row, above, pixel);
      let cost = 0;
      for (const byte of bytes) cost += byte < 128 ? byte : 256 - byte;
      if (!best || cost < best.cost) best = { tried, bytes, cost };
    }
    parts.push(Buffer.from([best.tried]), best.bytes);
    above = row;
  });
  return Buffer.concat(parts);
}

// `png` with the same pixels in as few bytes as this finds, or itself when that is no smaller.
export function packPng(png) {
  if (!png.subarray(0, 8).equals(SIGNATURE)) return png;
  const chunks = readChunks(png);
  const header = chunks.find((c) => c.type === "IHDR")?.data;
  if (!header) return png;
  const [width, height, depth, colourType, interlace] =
      [header.readUInt32BE(0), header.readUInt32BE(4), header[8], header[9], header[12]];
  const pixel = PIXEL_BYTES[colourType];
  if (depth !== 8 || interlace !== 0 || !pixel || width === 0 || height === 0) return png;
  const rows = unfilter(inflateSync(Buffer.concat(chunks.filter((c) => c.type === "IDAT").map((c) => c.data))),
                        width, height, pixel);
  let smallest = null;
  for (const type of [0, 1, 2, 3, 4, null]) {
    const packed = deflateSync(filtered(rows, pixel, type), { level: 9, memLevel: 9 });
    if (!smallest || packed.length < smallest.length) smallest = packed;
  }
  const others = chunks.filter((c) => c.type !== "IDAT" && c.type !== "IEND");
  const again = Buffer.concat([SIGNATURE, ...others.map((c) => chunk(c.type, c.data)), chunk("IDAT", smallest),
                               chunk("IEND", Buffer.alloc(0))]);
  return again.length < png.length ? again : png;
}
