// The web build's figures, measured by hand (not a test): the download, the time from page start
// to the first frame, the game's own work per frame on level 47 with its board nearly solved and
// carts on the roads, frames drawn, animation frames asked for and the page's main-thread work on
// an idle board, with the pause menu open, during a drag, under the level-complete panel once its
// fireworks are over and on a hidden page, the page's long tasks while endless levels are made,
// and frames per second at device scales 1, 2 and 3.
// Finishes in a few minutes: level 47's board is set up by resuming a saved level in progress.
//   node bench/web_figures.mjs [SITE_DIR] [TIDELANDS_BINARY]
import { execFileSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import path from "node:path";

import { serveSite } from "../web/serve.mjs";
import { launchBrowser, PHONE } from "../tests/web/browser.mjs";
import { gameStatus, touchDrag, touchTap, waitForSettledGame, waitForStatus } from "../tests/web/game_page.mjs";

const SITE = process.argv[2] || "build/web/site";
const BINARY = process.argv[3] || ["build/release/src/app/tidelands", "build/debug/src/app/tidelands"].find((file) => {
  try {
    return statSync(file).isFile();
  } catch {
    return false;
  }
});
// Level 47 as the game shows it.
const LEVEL_INDEX = 46;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every file the service worker keeps, and the worker, as they travel compressed: gzipped, and
// with Brotli for the browsers and servers that use it.
function downloadBytes() {
  const worker = readFileSync(path.join(SITE, "sw.js"), "utf8");
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1]).map((file) => (file === "./" ? "index.html" : file));
  files.push("sw.js");
  const size = (file) => statSync(file, { throwIfNoEntry: false })?.size ?? 0;
  return files.map((file) => ({ file, bytes: size(path.join(SITE, file + ".gz")), brotli: size(path.join(SITE, file + ".br")) }));
}

// A new page of `context` that counts the animation frames it asks the browser for.
async function countingPage(context, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(() => {
    window.animationFramesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      ++window.animationFramesAsked;
      return ask(callback);
    };
  });
  return page;
}

async function pageOn(browser, address, viewport, query) {
  const context = await browser.createBrowserContext();
  const page = await countingPage(context, viewport);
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

// A page whose game starts from the saved `lines` (in the form the game's save folder keeps
// them), as a player coming back would find it: they are put in the browser's storage before the
// game starts.
async function savedPage(browser, address, viewport, lines) {
  const context = await browser.createBrowserContext();
  const page = await countingPage(context, viewport);
  // Any page of the site will do to reach its storage; the game's own page must not run yet.
  await page.goto(address + "manifest.webmanifest");
  await page.evaluate((text) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/save", 21);
    open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const store = db.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
      store.put({ timestamp: new Date(), mode: 16877 }, "/save");
      store.put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) }, "/save/preferences.txt");
      store.transaction.oncomplete = () => { db.close(); resolve(); };
      store.transaction.onerror = () => reject(store.transaction.error);
    };
  }), [...lines, ""].join("\n"));
  await page.goto(address + "?mute");
  return page;
}

// A page whose game resumes level `level` with `moves` already made (and its tutorial closed).
function resumedPage(browser, address, viewport, level, moves) {
  return savedPage(browser, address, viewport, [`levelNb=${level}`, `furthestLevel=${level}`, `resumeLevel=${level}`,
                                                `resumeMoves="${moves.join(";")}"`, "resumeTutorialClosed=1"]);
}

async function levelWork(browser, address) {
  const solution = execFileSync(BINARY, ["solve", "--level", String(LEVEL_INDEX)], { encoding: "utf8" });
  const moves = /moves (\S+)/.exec(solution)[1].split(";").filter(Boolean).slice(0, -1);
  const page = await resumedPage(browser, address, PHONE, LEVEL_INDEX, moves);
  const resumed = await waitForSettledGame(page);
  if (resumed.level !== LEVEL_INDEX) throw new Error(`the page did not resume level ${LEVEL_INDEX + 1}`);
  await pause(6000);  // the carts set out
  const work = [];
  for (let i = 0; i < 3; ++i) {
    await pause(2500);
    work.push(...(await gameStatus(page)).frameWorkMs);
  }
  const status = await gameStatus(page);
  // The screen-reader mirror's own work in the page: its latest update and its longest.
  const mirror = await page.evaluate(() => window.tidelandsMirrorWork);
  await page.browserContext().close();
  return { movesPlayed: moves.length, onBoard: status.islands.length, work, mirror };
}

// The page's tasks of over 50 ms (the longest and how many) while `during` runs.
async function longTasksOver(page, during) {
  await page.evaluate(() => {
    window.longTasks = [];
    window.longTaskWatch = new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration)));
    window.longTaskWatch.observe({ type: "longtask" });
  });
  const startedAt = Date.now();
  await during();
  const seconds = (Date.now() - startedAt) / 1000;
  const tasks = await page.evaluate(() => { window.longTaskWatch.disconnect(); return window.longTasks; });
  return { seconds, count: tasks.length, longest: tasks.length ? Math.max(...tasks) : 0 };
}

// A stored level opened from the level select: the page's long tasks from the tap to the settled
// level, the same span the making figures cover, without a level being made.
async function levelChangeFigures(browser, address) {
  const page = await savedPage(browser, address, PHONE, ["levelNb=3", "furthestLevel=9"]);
  await waitForSettledGame(page);
  const change = await longTasksOver(page, async () => {
    await touchTap(page, controlCentre(await gameStatus(page), "PauseButton"));
    await waitForStatus(page, (s) => s.controls.some(([name]) => name === "Levels"), "the pause menu");
    await touchTap(page, controlCentre(await gameStatus(page), "Levels"));
    await waitForStatus(page, (s) => s.controls.some(([name]) => name === "Level 6"), "the level select");
    await touchTap(page, controlCentre(await gameStatus(page), "Level 6"));
    await waitForStatus(page, (s) => s.level === 5 && s.openingOver, "level 6", 60000);
  });
  await page.browserContext().close();
  return change;
}

// Endless levels made at each difficulty behind "Making a new level…", the maker working in
// slices inside frames: the page's long tasks while it works, beside those of the same page's
// idle board for as long. Each page starts the run at another level, so every making is new.
async function makingFigures(browser, address) {
  const figures = [];
  let page = null;
  const shown = (name) => (s) => s.controls.some(([shownName]) => shownName === name);
  const tap = async (name, next, what) => {
    await touchTap(page, controlCentre(await gameStatus(page), name));
    await waitForStatus(page, shown(next), what);
  };
  for (const first of [0, 5, 10]) {
    page = await savedPage(browser, address, PHONE, ["levelNb=3", "furthestLevel=9", `endlessLevel=${first}`]);
    await waitForSettledGame(page);
    for (const name of ["easy", "normal", "hard", "expert"]) {
      const label = name[0].toUpperCase() + name.slice(1);
      const made = await longTasksOver(page, async () => {
        await tap("PauseButton", "Levels", "the pause menu");
        await tap("Levels", "Endless", "the level select");
        await tap("Endless", label, "the endless screen");
        await touchTap(page, controlCentre(await gameStatus(page), label));
        await waitForStatus(page, (s) => s.title === `Endless ${first + 1}, ${name}` && s.openingOver,
                            `endless level ${first + 1}, ${name}`, 60000);
      });
      const idle = await longTasksOver(page, () => pause(made.seconds * 1000));
      figures.push({ name, level: first + 1, made, idle });
    }
    await page.browserContext().close();
  }
  return figures;
}

// Frames drawn per second and the page's main-thread work (milliseconds per second) over `ms`
// while `during` runs (or the page is left alone).
async function drawingOver(page, ms, during = () => pause(ms)) {
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const taskSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const asked = () => page.evaluate(() => window.animationFramesAsked);
  const [firstStatus, firstTasks, firstAsked, startedAt] = [await gameStatus(page), await taskSeconds(), await asked(), Date.now()];
  await during();
  const [lastStatus, lastTasks, lastAsked, seconds] = [await gameStatus(page), await taskSeconds(), await asked(), (Date.now() - startedAt) / 1000];
  await cdp.detach();
  return { fps: (lastStatus.frames - firstStatus.frames) / seconds, asked: (lastAsked - firstAsked) / seconds,
           workMsPerSecond: ((lastTasks - firstTasks) * 1000) / seconds };
}

// Level 1 won by its one move: under the level-complete panel while the fireworks go up, and once
// they are over; then the same page hidden behind another tab.
async function wonFigures(browser, address) {
  const page = await savedPage(browser, address, PHONE, ["levelNb=0", "resumeLevel=0", "resumeTutorialClosed=1"]);
  const status = await waitForSettledGame(page);
  await touchDrag(page, status.palettes.path, status.cells[37], 20);
  await waitForStatus(page, (s) => s.interface.some(([name]) => name === "LevelComplete"), "the level-complete panel");
  const fireworks = await drawingOver(page, 3000);
  await pause(15000);
  const won = await drawingOver(page, 5000);
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await waitForStatus(page, (s) => s.hidden, "the page hidden");
  const hidden = await drawingOver(page, 5000);
  await page.browserContext().close();
  return { "level-complete panel, fireworks": fireworks, "level-complete panel, 15 s later": won, "hidden page": hidden };
}

// The middle of the control `name` on show.
function controlCentre(status, name) {
  const [, x, y, w, h] = status.controls.find(([shown]) => shown === name);
  return [x + w / 2, y + h / 2];
}

// Level 4 (no tutorial): an idle board, the pause menu open, and a drag back and forth.
async function idleFigures(browser, address) {
  const page = await pageOn(browser, address, PHONE, "?level=3&mute");
  let status = await waitForSettledGame(page);
  const idle = await drawingOver(page, 5000);
  await touchTap(page, controlCentre(status, "PauseButton"));
  await waitForStatus(page, (s) => s.interface.some(([name]) => name === "PauseMenu"), "the pause menu");
  const paused = await drawingOver(page, 5000);
  await touchTap(page, controlCentre(await gameStatus(page), "Resume"));
  status = await waitForStatus(page, (s) => !s.interface.some(([name]) => name === "PauseMenu"), "the board again");
  const [from, to] = [status.palettes.path, status.cells[status.cells.length >> 1]];
  const drag = await drawingOver(page, 0, async () => {
    for (let i = 0; i < 4; ++i) await touchDrag(page, i % 2 ? to : from, i % 2 ? from : to, 60);
  });
  await page.browserContext().close();
  return { idle, paused, drag };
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
  const brotli = files.reduce((sum, { brotli }) => sum + brotli, 0);
  console.log(`download, compressed: ${(total / 1024).toFixed(1)} KB in ${files.length} files gzipped, ` +
              `${(brotli / 1024).toFixed(1)} KB with Brotli`);
  for (const { file, bytes, brotli } of files)
    console.log(`  ${file}: ${(bytes / 1024).toFixed(1)} KB (Brotli ${(brotli / 1024).toFixed(1)} KB)`);

  const starts = await startTimes(browser, address);
  console.log(`page start to first frame: median ${median(starts).toFixed(0)} ms (${starts.map((t) => t.toFixed(0)).join(", ")})`);

  const level = await levelWork(browser, address);
  console.log(`level 47, ${level.movesPlayed} moves played, ${level.onBoard} islands: game work per frame median ` +
              `${median(level.work).toFixed(2)} ms, 90th percentile ${[...level.work].sort((a, b) => a - b)[Math.floor(level.work.length * 0.9)].toFixed(2)} ms over ${level.work.length} frames`);

  console.log(`level 47, the screen-reader mirror's page work: latest update ${level.mirror.last.toFixed(2)} ms, ` +
              `longest (its first, building the grid) ${level.mirror.most.toFixed(2)} ms`);

  const idle = { ...(await idleFigures(browser, address)), ...(await wonFigures(browser, address)) };
  for (const [what, figures] of Object.entries(idle))
    console.log(`${what}: ${figures.fps.toFixed(1)} frames drawn and ${figures.asked.toFixed(1)} animation frames asked for ` +
                `per second, main-thread work ${figures.workMsPerSecond.toFixed(0)} ms per second`);

  const change = await levelChangeFigures(browser, address);
  console.log(`level 6 opened from the level select: ${change.seconds.toFixed(1)} s from the tap to the settled level, ` +
              `${change.count} tasks over 50 ms (longest ${change.longest.toFixed(0)} ms)`);
  for (const { name, level, made, idle } of await makingFigures(browser, address))
    console.log(`making endless ${level}, ${name}: ${made.seconds.toFixed(1)} s from the tap to the settled level, ` +
                `${made.count} tasks over 50 ms (longest ${made.longest.toFixed(0)} ms); idle board as long: ` +
                `${idle.count} (longest ${idle.longest.toFixed(0)} ms)`);

  for (const scale of [1, 2, 3]) {
    const { canvas, fps } = await framesPerSecond(browser, address, scale);
    console.log(`device scale ${scale}: canvas ${canvas[0]}x${canvas[1]}, ${fps.toFixed(1)} frames per second`);
  }
} finally {
  await close();
  server.closeAllConnections();
  server.close();
}
