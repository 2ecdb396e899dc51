// The web build in a real browser: the built site served on 127.0.0.1, played in headless
// Chromium on a phone's screen through real touch, mouse and key events.
//   node tests/web/browser_suite.mjs [SITE_DIR]
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { serveSite } from "../../web/serve.mjs";
import { launchBrowser, PHONE } from "./browser.mjs";
import { centreOf, gameStatus, touchDrag, touchSession, touchTap, waitForSettledGame, waitForStatus } from "./game_page.mjs";

const SITE = process.argv[2] || "build/web/site";
const SHOTS = path.join(path.dirname(SITE), "test-screenshots");
// Level 1 is won by a path on this cell, between the mill and the city.
const WINNING_CELL = 37;

let server, address, port, browser, closeBrowser, page;

before(async () => {
  ({ server, address } = await serveSite(SITE));
  port = server.address().port;
  ({ browser, close: closeBrowser } = await launchBrowser());
  mkdirSync(SHOTS, { recursive: true });
});

after(async () => {
  await closeBrowser?.();
  server?.closeAllConnections();
  server?.close();
});

// A page in a fresh browser context (its own storage), or in `context` when given, on the
// phone's screen.
async function freshPage(query = "", context = null) {
  const fresh = await (context || await browser.createBrowserContext()).newPage();
  await fresh.setViewport(PHONE);
  fresh.on("pageerror", (error) => console.log("page error:", error.message));
  await fresh.goto(address + query);
  return fresh;
}

// The colours of the screenshot `png` at CSS points `points` (the page's device scale applied).
async function coloursAt(png, points, scale) {
  const scratch = await browser.newPage();
  try {
    return await scratch.evaluate(async (base64, points, scale) => {
      const image = new Image();
      image.src = "data:image/png;base64," + base64;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return points.map(([x, y]) => Array.from(context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data.slice(0, 3)));
    }, Buffer.from(png).toString("base64"), points, scale);
  } finally {
    await scratch.close();
  }
}

const showsCard = (s) => s.interface.some(([name]) => name === "Tutorial Panel");
// The level's start, once its tutorial card has come up (two seconds in).
const waitForCard = (on) => waitForStatus(on, showsCard, "the tutorial card");
// Closes the tutorial card with its control, by touch or with the mouse.
async function closeCard(on, withMouse = false) {
  const status = await waitForCard(on);
  if (withMouse) await on.mouse.click(...centreOf(status, "Close"));
  else await touchTap(on, centreOf(status, "Close"));
  await waitForStatus(on, (s) => !showsCard(s), "the card to close");
  return waitForSettledGame(on);
}

// Whether the save folder's copy in IndexedDB (one database per folder, one record per file)
// holds a preferences file containing `line`; runs in the page.
function savedInStorage(line) {
  return new Promise((resolve) => {
    const open = indexedDB.open("/save");
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); resolve(false); return; }
      const read = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/save/preferences.txt");
      read.onerror = () => { db.close(); resolve(false); };
      read.onsuccess = () => {
        db.close();
        const contents = read.result && read.result.contents;
        resolve(Boolean(contents) && new TextDecoder().decode(contents).split("\n").includes(line));
      };
    };
  });
}

const difference = (a, b) => a.reduce((sum, value, i) => sum + Math.abs(value - b[i]), 0);
const brightness = (c) => (c[0] + c[1] + c[2]) / 3;

// A point of open sea: the left edge, halfway down the screen.
const seaPoint = (status) => [6, status.cssSize[1] * 0.45];

function assertInterfaceOnScreen(status) {
  const [width, height] = status.cssSize;
  for (const [name, x, y, w, h] of status.interface) {
    assert.ok(x >= -1 && y >= -1 && x + w <= width + 1 && y + h <= height + 1,
              `${name} at ${x},${y} ${w}x${h} lies off the ${width}x${height} screen`);
  }
}

test("1. the page loads and draws level 1 with its tutorial card and the board", async () => {
  const context = browser.defaultBrowserContext();
  page = await context.newPage();
  await page.setViewport(PHONE);
  page.on("pageerror", (error) => console.log("page error:", error.message));
  await page.goto(address);
  await waitForSettledGame(page);
  const status = await waitForCard(page);
  assert.equal(status.level, 0);
  assert.deepEqual(status.cssSize, [PHONE.width, PHONE.height]);
  // Device scale 3 is capped at 2 pixels per CSS pixel.
  assert.deepEqual(status.canvasSize, [PHONE.width * 2, PHONE.height * 2]);
  assert.ok(status.islands.length >= 2, "the level's islands stand on the board");
  assertInterfaceOnScreen(status);

  const png = await page.screenshot({ path: path.join(SHOTS, "1-level-1.png") });
  const card = status.interface.find(([name]) => name === "Tutorial Panel");
  const cardRim = [card[1] + 8, card[2] + card[4] - 8];
  const [sea, rim, pathPalette] = await coloursAt(png, [seaPoint(status), cardRim, status.palettes.path], PHONE.deviceScaleFactor);
  assert.ok(brightness(sea) > 60, `the sea is drawn (${sea})`);
  assert.ok(brightness(rim) < 60, `the card is drawn dark over the sea (${rim})`);
  assert.ok(difference(pathPalette, sea) > 60, `the path palette's island is drawn (${pathPalette} on ${sea})`);
});

test("2. a touch drag from the path palette to the cell between mill and city wins level 1 and saves level 2", async () => {
  let status = await closeCard(page);
  // The lifted finger of the tap let the sound start.
  assert.ok(await page.evaluate(() => Module.tidelandsSoundRunning()), "the sound runs after the first tap");
  const png = await page.screenshot({ path: path.join(SHOTS, "2-board.png") });
  const islandPoints = status.islands.map(([cell]) => status.cells[cell]);
  const [sea, ...islands] = await coloursAt(png, [seaPoint(status), ...islandPoints], PHONE.deviceScaleFactor);
  islands.forEach((colour, i) => assert.ok(difference(colour, sea) > 60, `island ${status.islands[i]} is drawn (${colour} on ${sea})`));

  await touchDrag(page, status.palettes.path, status.cells[WINNING_CELL]);
  status = await waitForStatus(page, (s) => s.levelEnding, "level 1 to be won");
  assert.ok(status.islands.some(([cell, type]) => cell === WINNING_CELL && type === "path"));
  status = await waitForStatus(page, (s) => s.storedLevel === 1, "level 2 to be saved");
  await page.screenshot({ path: path.join(SHOTS, "2-won.png") });
  // The save reached the browser's lasting storage by itself, with the page still open.
  await page.waitForFunction(savedInStorage, { timeout: 10000, polling: 200 }, "levelNb=1");
});

test("3a. reloading the page starts level 2: the save lasted", async () => {
  await new Promise((resolve) => setTimeout(resolve, 500));  // the copy to IndexedDB is asynchronous
  await page.reload();
  const status = await waitForSettledGame(page);
  assert.equal(status.level, 1);
});

test("4. with the service worker active and the server stopped, a reload still starts the saved level", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  try {
    const response = await page.reload();
    assert.ok(response.fromServiceWorker(), "the page came from the service worker");
    const status = await waitForSettledGame(page);
    assert.equal(status.level, 1);
  } finally {
    ({ server, address } = await serveSite(SITE, port));
  }
});

test("3b. with the storage cleared the game starts at level 1", async () => {
  const cdp = await page.createCDPSession();
  await cdp.send("Storage.clearDataForOrigin", { origin: address.replace(/\/$/, ""), storageTypes: "indexeddb" });
  await cdp.detach();
  await page.reload();
  const status = await waitForSettledGame(page);
  assert.equal(status.level, 0);
  assert.equal(status.storedLevel, null);
});

test("3c. with the browser's storage blocked the game starts at level 1 and plays from memory", async () => {
  const context = await browser.createBrowserContext();
  const blocked = await context.newPage();
  await blocked.evaluateOnNewDocument(() => {
    indexedDB.open = () => { throw new DOMException("blocked for the test", "SecurityError"); };
  });
  await blocked.setViewport(PHONE);
  await blocked.goto(address + "?mute");
  const status = await waitForSettledGame(blocked);
  assert.equal(status.level, 0);
  await context.close();
});

test("5a. a mouse drag wins level 1 too", async () => {
  const mousePage = await freshPage("?level=0&mute");
  await waitForSettledGame(mousePage);
  const status = await closeCard(mousePage, true);
  const [from, to] = [status.palettes.path, status.cells[WINNING_CELL]];
  // A player's drag spans many frames: the moves come a frame or so apart.
  const frame = () => new Promise((resolve) => setTimeout(resolve, 20));
  await mousePage.mouse.move(...from);
  await mousePage.mouse.down();
  await frame();
  for (let i = 1; i <= 20; ++i) {
    await mousePage.mouse.move(from[0] + (to[0] - from[0]) * i / 20, from[1] + (to[1] - from[1]) * i / 20);
    await frame();
  }
  await mousePage.mouse.up();
  await waitForStatus(mousePage, (s) => s.levelEnding, "level 1 to be won by mouse");
  await mousePage.browserContext().close();
});

test("5b. a second finger during a drag changes nothing", async () => {
  const touchPage = await freshPage();
  await waitForSettledGame(touchPage);
  let status = await closeCard(touchPage);
  const before = status.islands;
  const free = status.cells.findIndex((_, cell) => cell !== WINNING_CELL && !before.some(([taken]) => taken === cell));
  const [from, to] = [status.palettes.path, status.cells[WINNING_CELL]];
  // The second finger lands on the river palette and drags its island to a free cell.
  const second = status.palettes.river;
  const touch = await touchSession(touchPage);
  const first = (t) => ({ id: 1, x: from[0] + (to[0] - from[0]) * t, y: from[1] + (to[1] - from[1]) * t });
  await touch.start([first(0)]);
  for (let i = 1; i <= 5; ++i) await touch.move([first(i / 20)]);
  await touch.start([first(0.25), { id: 2, x: second[0], y: second[1] }]);
  for (let i = 1; i <= 10; ++i) {
    const t = i / 10;
    const other = { id: 2, x: second[0] + (status.cells[free][0] - second[0]) * t, y: second[1] + (status.cells[free][1] - second[1]) * t };
    await touch.move([first(0.25 + 0.25 * t), other]);
  }
  // The second finger stays down on the free cell while the first one finishes its drag.
  const resting = { id: 2, x: status.cells[free][0], y: status.cells[free][1] };
  for (let i = 11; i <= 20; ++i) await touch.move([first(i / 20), resting]);
  await touch.end();
  await touch.detach();
  status = await waitForStatus(touchPage, (s) => s.levelEnding, "level 1 to be won with a second finger down");
  const added = status.islands.filter((island) => !before.some((old) => old[0] === island[0] && old[1] === island[1]));
  assert.deepEqual(added, [[WINNING_CELL, "path"]], "only the first finger's island was placed");
  await touchPage.browserContext().close();
});

test("6. hiding the page stops the level clock; showing it resumes", async () => {
  await waitForSettledGame(page);
  const other = await browser.defaultBrowserContext().newPage();
  await other.bringToFront();
  await waitForStatus(page, (s) => s.hidden, "the game to see the page hidden", 5000);
  const hiddenAt = (await gameStatus(page)).time;
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.ok((await gameStatus(page)).time - hiddenAt < 0.05, "no game time passes while hidden");
  await page.bringToFront();
  await other.close();
  const shownAt = (await waitForStatus(page, (s) => !s.hidden, "the game to see the page again", 5000)).time;
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.ok((await gameStatus(page)).time - shownAt > 0.3, "game time runs again once shown");
});

test("7. rotating to landscape re-lays the interface, nothing off screen", async () => {
  const portrait = await gameStatus(page);
  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
  const landscape = await waitForStatus(page, (s) => s.cssSize[0] === PHONE.height && s.frames > portrait.frames + 2, "the landscape layout");
  assert.deepEqual(landscape.canvasSize, [PHONE.height * 2, PHONE.width * 2]);
  assertInterfaceOnScreen(landscape);
  const level = (s) => s.interface.find(([name]) => name === "LevelText");
  assert.notDeepEqual(level(landscape), level(portrait), "the interface was laid out anew");
  await page.screenshot({ path: path.join(SHOTS, "7-landscape.png") });
  await page.setViewport(PHONE);
});

test("8. without WebGL 2, or when the game's files cannot be loaded, the page says so in one sentence", async () => {
  const problemOf = async (prepare) => {
    const context = await browser.createBrowserContext();
    const failing = await context.newPage();
    await prepare(failing);
    await failing.setViewport(PHONE);
    await failing.goto(address);
    await failing.waitForSelector("#problem:not([hidden])", { timeout: 20000 });
    const sentence = await failing.$eval("#problem", (element) => element.textContent);
    await context.close();
    return sentence;
  };
  const noWebGl2 = await problemOf((on) => on.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
    };
  }));
  assert.match(noWebGl2, /^Tidelands needs a browser that can draw with WebGL 2[^.]*\.$/);
  const noGame = await problemOf(async (on) => {
    await on.setRequestInterception(true);
    on.on("request", (request) => (request.url().endsWith(".wasm") ? request.abort() : request.continue()));
  });
  assert.match(noGame, /^Tidelands could not be loaded\. Check the connection and reload the page\.$/);
});

test("9. the page's generator makes the same level codes as the desktop program for the same seeds", async () => {
  const native = path.join("build", process.env.TIDELANDS_NATIVE_PRESET || "debug", "src", "app", "tidelands");
  const cases = [[1, "easy"], [7, "normal"], [20261225, "hard"], [3, "expert"], [4294967301, "normal"]];
  const difficulties = ["easy", "normal", "hard", "expert"];
  const generator = await freshPage("?mute");
  await waitForStatus(generator, (s) => s !== null, "the game to start");
  for (const [seed, difficulty] of cases) {
    const expected = execFileSync(native, ["generate", "--seed", String(seed), "--difficulty", difficulty]).toString().trim();
    const high = Math.floor(seed / 2 ** 32);
    const low = seed % 2 ** 32;
    const made = await generator.evaluate((high, low, d) => Module.UTF8ToString(Module._tidelands_generate(high, low, d)),
      high, low, difficulties.indexOf(difficulty));
    assert.equal(made, expected, `seed ${seed}, ${difficulty}`);
  }
  await generator.browserContext().close();
});

// The controls on show that are smaller than a finger needs (44 by 44 CSS pixels), as text.
const MIN_TOUCH = 44;
const smallControls = (status) => status.controls
  .filter(([, , , w, h]) => w < MIN_TOUCH || h < MIN_TOUCH)
  .map(([name, , , w, h]) => `${name} ${w.toFixed(1)}x${h.toFixed(1)}`);

test("10. every control a finger presses is at least 44 by 44 CSS pixels, upright and on its side", async () => {
  const shapes = { portrait: PHONE, landscape: { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true } };
  for (const [shape, viewport] of Object.entries(shapes)) {
    const context = await browser.createBrowserContext();
    const phone = await context.newPage();
    await phone.setViewport(viewport);
    await phone.goto(address + "?level=0&mute");
    const seen = new Set();
    const check = (status, screen) => {
      assert.ok(status.controls.length > 0, `${shape}, ${screen}: controls are reported`);
      status.controls.forEach(([name]) => seen.add(name));
      assert.deepEqual(smallControls(status), [], `${shape}, ${screen}: controls too small for a finger`);
    };
    const tapAndWait = async (name, holds, what) => {
      await touchTap(phone, centreOf(await gameStatus(phone), name));
      return waitForStatus(phone, holds, what);
    };
    const shows = (name) => (s) => s.interface.some(([shown]) => shown === name);
    const hides = (name) => (s) => !shows(name)(s);

    await waitForSettledGame(phone);
    check(await waitForCard(phone), "the tutorial card");
    let status = await closeCard(phone);
    check(status, "the board");
    // A path on another free cell first, so restarting has a move to lose.
    const free = status.cells.findIndex((_, cell) => cell !== WINNING_CELL && !status.islands.some(([taken]) => taken === cell));
    await touchDrag(phone, status.palettes.path, status.cells[free]);
    await waitForStatus(phone, (s) => s.islands.some(([cell]) => cell === free), "the path on its cell");

    check(await tapAndWait("PauseButton", shows("PauseMenu"), "the pause menu"), "the pause menu");
    check(await tapAndWait("Restart", shows("RestartQuestion"), "the restart question"), "the restart question");
    // The settings card shares its name with the pause menu's button: its rows tell it apart.
    await tapAndWait("Cancel", hides("RestartQuestion"), "the pause menu again");
    check(await tapAndWait("Levels", shows("LevelSelect"), "the level select"), "the level select");
    await tapAndWait("Back", hides("LevelSelect"), "the pause menu after the levels");
    check(await tapAndWait("Settings", shows("Music Up"), "the settings"), "the settings");
    check(await tapAndWait("Language Toggle", shows("Languages"), "the languages"), "the languages");
    await tapAndWait("Back", hides("Languages"), "the settings after the languages");
    await tapAndWait("Back", hides("Music Up"), "the pause menu after the settings");
    status = await tapAndWait("Resume", hides("PauseMenu"), "the board again");

    // Moving the path onto the winning cell ends the level and brings up its panel.
    await touchDrag(phone, status.cells[free], status.cells[WINNING_CELL]);
    check(await waitForStatus(phone, shows("LevelComplete"), "the level-complete panel", 30000), "the level-complete panel");
    for (const name of ["Close", "PauseButton", "HintButton", "Resume", "Cancel", "Level 50", "Music Up", "Mute Toggle", "Next"])
      assert.ok(seen.has(name), `${shape}: ${name} was among the controls checked`);
    await context.close();
  }
});

test("11. two pages on one storage keep both's progress: a win in one outlives a later save in the other", async () => {
  const context = await browser.createBrowserContext();
  const open = async (query) => {
    const tab = await freshPage(query, context);
    await waitForSettledGame(tab);
    return tab;
  };
  try {
    // Both pages start before either saves, so the second one's values know nothing of the win.
    const first = await open("");
    const second = await open("?level=1");
    await first.bringToFront();
    let status = await closeCard(first);
    await touchDrag(first, status.palettes.path, status.cells[WINNING_CELL]);
    await waitForStatus(first, (s) => s.storedLevel === 1, "level 2 to be saved");
    await first.waitForFunction(savedInStorage, { timeout: 10000, polling: 200 }, 'wonLevels="0"');

    await second.bringToFront();
    status = await closeCard(second);
    await touchDrag(second, status.palettes.river, status.cells[27]);
    await second.waitForFunction(savedInStorage, { timeout: 10000, polling: 200 }, "resumeLevel=1");
    for (const line of ['wonLevels="0"', "furthestLevel=1", "levelNb=1"])
      assert.ok(await second.evaluate(savedInStorage, line), `the stored file holds ${line}`);
  } finally {
    await context.close();
  }
});

test("15. ?lang= shows that language and fetches its files alone; the settings' choice is kept; an unknown code plays in English", async () => {
  const cases = [
    { query: "?lang=de", tag: "de", title: "Level 1 von 50", files: ["locale/de.mo"] },
    { query: "?lang=pt-BR", tag: "pt-BR", title: "Nível 1 de 50", files: ["locale/pt_BR.mo"] },
    { query: "?lang=ja", tag: "ja", title: "レベル 1 / 50", files: ["fonts/TidelandsCJK.otf", "locale/ja.mo"] },
    { query: "?lang=xx", tag: "en", title: "Level 1 of 50", files: [], warning: /\?lang wants one of/ },
  ];
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    try {
      const tab = await context.newPage();
      await tab.setViewport(PHONE);
      const fetched = [];
      const warnings = [];
      tab.on("request", (request) => {
        const match = /\/game-[0-9a-f]+\/((locale|fonts)\/.*)$/.exec(new URL(request.url()).pathname);
        if (match) fetched.push(match[1]);
      });
      tab.on("console", (message) => warnings.push(message.text()));
      await tab.goto(address + c.query);
      const status = await waitForSettledGame(tab);
      assert.equal(status.title, c.title, c.query);
      assert.equal(await tab.evaluate(() => document.documentElement.lang), c.tag, c.query);
      assert.deepEqual(fetched.sort(), c.files, c.query);
      if (c.warning) assert.ok(warnings.some((line) => c.warning.test(line)), `${c.query} warns: ${warnings}`);
      if (c.tag === "ja") await tab.screenshot({ path: path.join(SHOTS, "12-japanese.png") });
    } finally {
      await context.close();
    }
  }

  // Choosing French in the settings loads the page again in French, and the next visit keeps it.
  const context = await browser.createBrowserContext();
  try {
    const tab = await freshPage("?mute", context);
    await waitForSettledGame(tab);
    await closeCard(tab);
    const tapAndWait = async (name, holds, what) => {
      await touchTap(tab, centreOf(await gameStatus(tab), name));
      return waitForStatus(tab, holds, what);
    };
    const shows = (name) => (s) => s.interface.some(([shown]) => shown === name);
    await tapAndWait("PauseButton", shows("PauseMenu"), "the pause menu");
    await tapAndWait("Settings", shows("Music Up"), "the settings");
    await tapAndWait("Language Toggle", shows("Languages"), "the languages");
    const reloaded = tab.waitForNavigation();
    await touchTap(tab, centreOf(await gameStatus(tab), "fr"));
    await reloaded;
    let status = await waitForSettledGame(tab);
    assert.equal(status.title, "Niveau 1 sur 50");
    assert.equal(await tab.evaluate(() => document.documentElement.lang), "fr");
    await tab.goto(address + "?mute");
    status = await waitForSettledGame(tab);
    assert.equal(status.title, "Niveau 1 sur 50", "the next visit keeps French");
  } finally {
    await context.close();
  }
});

// The winning lists `solve --all` prints, as the outputs check records them.
const SOLVED = JSON.parse(readFileSync("tests/app/fixtures/outputs/solve_all.txt", "utf8").split("\n")[1]).levels;
const PALETTE_KEYS = { forest: "1", path: "2", river: "3", village: "4" };

// Walks the board cursor to `cell` with the arrow keys: across the columns while the cell lies
// in another one, then along its column, reading the cursor and the cells' points from the page.
async function walkTo(on, cell) {
  for (let step = 0; step < 40; ++step) {
    const status = await gameStatus(on);
    if (status.cursor === cell) return;
    const [x, y] = status.cells[status.cursor];
    const [tx, ty] = status.cells[cell];
    // Half the way to the next column: neighbouring cells stand about 1.5 cell radii across.
    const column = Math.min(...status.cells.map(([cx]) => Math.abs(cx - x)).filter((dx) => dx > 1));
    const key = Math.abs(tx - x) > column / 2 ? (tx > x ? "ArrowRight" : "ArrowLeft")
                                              : (ty > y ? "ArrowDown" : "ArrowUp");
    await on.keyboard.press(key);
    await waitForStatus(on, (s) => s.cursor !== status.cursor, `the cursor to leave ${status.cursor}`, 5000);
  }
  assert.equal((await gameStatus(on)).cursor, cell, `the arrows did not reach cell ${cell}`);
}

// Once the opening zoom has ended, a level's tutorial card comes up at once: Enter closes it.
async function closeAnyCardByKeys(on) {
  await waitForSettledGame(on);
  await new Promise((resolve) => setTimeout(resolve, 500));
  if (!showsCard(await gameStatus(on))) return;
  await on.keyboard.press("Enter");
  await waitForStatus(on, (s) => !showsCard(s), "Enter to close the card");
}

// Plays `moves` (the `play --moves` form) by keys and waits for the level to end.
async function winByKeys(on, moves) {
  for (const move of moves.split(";")) {
    const [from, to] = move.split(">");
    const before = (await gameStatus(on)).moves;
    if (from in PALETTE_KEYS) await on.keyboard.press(PALETTE_KEYS[from]);
    else { await walkTo(on, Number(from)); await on.keyboard.press("Space"); }
    await walkTo(on, Number(to));
    await on.keyboard.press("Space");
    await waitForStatus(on, (s) => s.moves === (before ? before + ";" : "") + move, `the move ${move}`, 5000);
  }
  return waitForStatus(on, (s) => s.levelEnding, "the level to be won by keys");
}

test("12. the keys win level 1 by 2, Down and Space, go on with Enter and win levels 2 and 7", async () => {
  const context = await browser.createBrowserContext();
  try {
    const keys = await freshPage("?level=0&mute", context);
    await waitForCard(keys);
    // The card's OK has the focus: Enter closes it.
    await keys.keyboard.press("Enter");
    await waitForStatus(keys, (s) => !showsCard(s), "Enter to close the card");
    let status = await waitForSettledGame(keys);
    assert.equal(status.cursor, 36, "the cursor starts on the city");
    await keys.keyboard.press("2");
    await keys.keyboard.press("ArrowDown");
    await keys.keyboard.press("Space");
    status = await waitForStatus(keys, (s) => s.levelEnding, "level 1 to be won by keys");
    assert.equal(status.moves, "path>37");
    await waitForStatus(keys, (s) => s.focus === "Next", "the focus on Next Level", 30000);
    await keys.keyboard.press("Enter");
    await waitForStatus(keys, (s) => s.level === 1 && !s.levelEnding, "level 2 to start");
    await closeAnyCardByKeys(keys);
    status = await winByKeys(keys, SOLVED[1].moves);
    assert.equal(status.moves, SOLVED[1].moves);

    const seventh = await freshPage("?level=6&mute", context);
    await closeAnyCardByKeys(seventh);
    status = await winByKeys(seventh, SOLVED[6].moves);
    assert.equal(status.moves, SOLVED[6].moves, "a move from the board to the board by keys too");
  } finally {
    await context.close();
  }
});

test("13. with the system asking for less motion the board is framed at once, and a change of the wish while open is followed", async () => {
  const context = await browser.createBrowserContext();
  try {
    const reduced = await context.newPage();
    await reduced.setViewport(PHONE);
    await reduced.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await reduced.goto(address);
    const first = await waitForStatus(reduced, (s) => s.frames > 2, "the first frames");
    assert.ok(first.time < 2, `the status came ${first.time} s in, before the zoom would begin`);
    assert.equal(first.reducedMotion, true);
    assert.equal(first.openingOver, true, "no opening zoom");
    await reduced.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "no-preference" }]);
    await waitForStatus(reduced, (s) => s.reducedMotion === false, "the game to follow the new wish", 5000);
  } finally {
    await context.close();
  }
});

test("14. where the browser can vibrate, a drop buzzes the phone briefly and the win longer", async () => {
  const context = await browser.createBrowserContext();
  try {
    const tab = await context.newPage();
    await tab.setViewport(PHONE);
    await tab.evaluateOnNewDocument(() => {
      window.buzzes = [];
      Object.defineProperty(navigator, "vibrate", {
        value: (pattern) => { window.buzzes.push(pattern); return true; },
        configurable: true,
      });
    });
    await tab.goto(address);
    const status = await closeCard(tab);
    await touchDrag(tab, status.palettes.path, status.cells[WINNING_CELL]);
    await waitForStatus(tab, (s) => s.storedLevel === 1, "level 2 to be saved");
    assert.deepEqual(await tab.evaluate(() => window.buzzes), [20, 250]);
  } finally {
    await context.close();
  }
});
