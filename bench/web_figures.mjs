// The web build's figures, measured by hand (not a test): the download, the time from page start
// to the first frame, the game's own work per frame on level 47 with its board nearly solved and
// carts on the roads, and frames per second at device scales 1, 2 and 3.
//   node bench/web_figures.mjs [SITE_DIR] [TIDELANDS_BINARY]
import { execFileSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import path from "node:path";

import { serveSite } from "../web/serve.mjs";
import { launchBrowser, PHONE } from "../tests/web/browser.mjs";
import { gameStatus, touchDrag, touchTap, waitForSettledGame, waitForStatus } from "../tests/web/game_page.mjs";

const SITE = process.argv[2] || "build/web/site";
const BINARY = process.argv[3] || "build/release/src/app/tidelands";
// Level 47 as the game shows it.
const LEVEL_INDEX = 46;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every file the service worker keeps, and the worker, as they travel compressed.
function downloadBytes() {
  const worker = readFileSync(path.join(SITE, "sw.js"), "utf8");
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1]).map((file) => (file === "./" ? "index.html" : file));
  files.push("sw.js");
  return files.map((file) => ({ file, bytes: statSync(path.join(SITE, file + ".gz")).size }));
}

async function pageOn(browser, address, viewport, query) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(address + query);
  return page;
}

async function startTimes(browser, address, runs = 5) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const page = await pageOn(browser, address, PHONE, "?mute");
    await page.waitForFunction(() => window.tidelandsFirstFrameAt, { timeout: 30000 });
    times.push(await page.evaluate(() => window.tidelandsFirstFrameAt));
    await page.browserContext().close();
  }
  return times;
}

// Plays the solver's moves for the level but the last, as touch drags.
async function playMoves(page, moves) {
  for (const move of moves) {
    const [from, to] = move.split(">");
    const status = await gameStatus(page);
    const start = /^\d+$/.test(from) ? status.cells[Number(from)] : status.palettes[from];
    await touchDrag(page, start, status.cells[Number(to)], 12);
    await pause(400);
  }
}

async function levelWork(browser, address) {
  const solution = execFileSync(BINARY, ["solve", "--level", String(LEVEL_INDEX)], { encoding: "utf8" });
  const moves = /moves (\S+)/.exec(solution)[1].split(";").filter(Boolean).slice(0, -1);
  const page = await pageOn(browser, address, PHONE, `?level=${LEVEL_INDEX}&mute`);
  await waitForSettledGame(page);
  const card = await gameStatus(page).then((s) => s.interface.find(([name]) => name === "Close"));
  if (card) await touchTap(page, [card[1] + card[3] / 2, card[2] + card[4] / 2]);
  await playMoves(page, moves);
  await pause(6000);  // the carts set out
  const work = [];
  for (let i = 0; i < 3; ++i) {
    await pause(2500);
    work.push(...(await gameStatus(page)).frameWorkMs);
  }
  const status = await gameStatus(page);
  await page.browserContext().close();
  return { movesPlayed: moves.length, onBoard: status.islands.length, work };
}

async function framesPerSecond(browser, address, scale) {
  const page = await pageOn(browser, address, { ...PHONE, deviceScaleFactor: scale }, "?mute");
  await waitForSettledGame(page);
  const first = await gameStatus(page);
  const startedAt = Date.now();
  await pause(5000);
  const last = await gameStatus(page);
  await page.browserContext().close();
  return { canvas: last.canvasSize, fps: ((last.frames - first.frames) * 1000) / (Date.now() - startedAt) };
}

const { server, address } = await serveSite(SITE);
const { browser, close } = await launchBrowser();
try {
  const files = downloadBytes();
  const total = files.reduce((sum, { bytes }) => sum + bytes, 0);
  console.log(`download, compressed: ${(total / 1024).toFixed(1)} KB in ${files.length} files`);
  for (const { file, bytes } of files) console.log(`  ${file}: ${(bytes / 1024).toFixed(1)} KB`);

  const starts = await startTimes(browser, address);
  console.log(`page start to first frame: median ${median(starts).toFixed(0)} ms (${starts.map((t) => t.toFixed(0)).join(", ")})`);

  const level = await levelWork(browser, address);
  console.log(`level 47, ${level.movesPlayed} moves played, ${level.onBoard} islands: game work per frame median ` +
              `${median(level.work).toFixed(2)} ms, 90th percentile ${[...level.work].sort((a, b) => a - b)[Math.floor(level.work.length * 0.9)].toFixed(2)} ms over ${level.work.length} frames`);

  for (const scale of [1, 2, 3]) {
    const { canvas, fps } = await framesPerSecond(browser, address, scale);
    console.log(`device scale ${scale}: canvas ${canvas[0]}x${canvas[1]}, ${fps.toFixed(1)} frames per second`);
  }
} finally {
  await close();
  server.closeAllConnections();
  server.close();
}
