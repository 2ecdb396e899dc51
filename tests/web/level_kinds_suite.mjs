// The other kinds of level in a real browser: a `?code=` link played and won by touch and
// resumed after a reload, a code typed into the page's own input, and sharing through the share
// sheet or the clipboard.
//   node tests/web/level_kinds_suite.mjs [SITE_DIR]
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { serveSite } from "../../web/serve.mjs";
import { launchBrowser, PHONE } from "./browser.mjs";
import { centreOf, gameStatus, touchDrag, touchTap, waitForSettledGame, waitForStatus } from "./game_page.mjs";

const SITE = process.argv[2] || "build/web/site";
// Level 1 is won by its path on this cell; a cell off to the side takes it without winning.
const WINNING_CELL = 37;
const OTHER_CELL = 29;

let server, address, browser, closeBrowser;

before(async () => {
  ({ server, address } = await serveSite(SITE));
  ({ browser, close: closeBrowser } = await launchBrowser());
});

after(async () => {
  await closeBrowser?.();
  server?.closeAllConnections();
  server?.close();
});

// A page in a fresh browser context (its own storage), on the phone's screen; `prepare` runs in
// the page before its scripts.
async function freshPage(query = "", prepare = null, permissions = []) {
  const context = await browser.createBrowserContext();
  if (permissions.length) await context.overridePermissions(address, permissions);
  const page = await context.newPage();
  await page.setViewport(PHONE);
  page.on("pageerror", (error) => console.log("page error:", error.message));
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(address + query);
  return page;
}

// Taps the shown control `name` and waits for `holds` to be true of the game afterwards.
async function tapControl(page, name, holds, what) {
  const status = await gameStatus(page);
  await touchTap(page, centreOf(status, name));
  return waitForStatus(page, holds, what);
}

const shows = (name) => (s) => s.interface.some(([shown]) => shown === name);

// The code of level 1, as the page itself writes it.
async function firstLevelCode() {
  const page = await freshPage();
  const status = await waitForSettledGame(page);
  await page.close();
  assert.match(status.code, /^[A-Za-z0-9_-]+$/, "a code safe in an address");
  return status.code;
}

test("a ?code= link is played, resumed as it was left after a reload, and won by touch", async () => {
  const code = await firstLevelCode();
  const page = await freshPage("?code=" + code);
  let status = await waitForSettledGame(page);
  assert.equal(status.title, "Shared level");
  assert.equal(status.code, code);
  await touchDrag(page, status.palettes.path, status.cells[OTHER_CELL]);
  // The island lands on the free cell nearest its own centre, which a finger's drop leaves near
  // the aimed cell.
  status = await waitForStatus(page, (s) => /^path>\d+$/.test(s.moves), "the move to be made");
  const move = status.moves;
  const cell = Number(move.slice("path>".length));
  assert.notEqual(cell, WINNING_CELL);
  assert.equal(status.levelEnding, false);

  await new Promise((resolve) => setTimeout(resolve, 500));  // the copy to IndexedDB is asynchronous
  await page.reload();
  status = await waitForSettledGame(page);
  assert.equal(status.title, "Shared level");
  assert.equal(status.moves, move, "the reload resumed the level as it was left");
  assert.ok(status.islands.some(([at, type]) => at === cell && type === "path"));

  await touchDrag(page, status.cells[cell], status.cells[WINNING_CELL]);
  status = await waitForStatus(page, (s) => s.levelEnding, "the shared level to be won");
  await new Promise((resolve) => setTimeout(resolve, 3500));  // the win is saved with the panel
  status = await gameStatus(page);
  assert.ok(status.storedLevel === null || status.storedLevel === 0,
            `a shared level's win moves the stored levels on (${status.storedLevel})`);
  await page.close();
});

test("a bad ?code= is said over the game, in the code entry", async () => {
  const page = await freshPage("?code=1nonsense");
  // The status can be read before the first frame, whose level start names the level behind.
  const started = (s) => shows("Problem")(s) && s.title !== "Level";
  const status = await waitForStatus(page, started, "the code entry with its problem");
  assert.equal(status.title, "Level 1 of 50", "the normal game stands behind it");
  const entry = await page.$eval("#entry", (input) => ({ value: input.value, hidden: input.hidden }));
  assert.deepEqual(entry, { value: "1nonsense", hidden: false });
  await page.close();
});

test("a code typed into the page's own input over the field is played", async () => {
  const code = await firstLevelCode();
  const page = await freshPage("?level=3");
  await waitForSettledGame(page);
  await tapControl(page, "PauseButton", shows("EnterCode"), "the pause menu");
  await tapControl(page, "EnterCode", shows("CodeField"), "the code entry");
  const field = centreOf(await gameStatus(page), "CodeField");
  const box = await page.$eval("#entry", (input) => {
    const r = input.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2, hidden: input.hidden, focused: document.activeElement === input };
  });
  assert.equal(box.hidden, false);
  assert.ok(Math.abs(box.x - field[0]) < 2 && Math.abs(box.y - field[1]) < 2, "the input lies over the field");
  await touchTap(page, [box.x, box.y]);
  await page.keyboard.type("  " + code);
  await page.keyboard.press("Enter");
  const status = await waitForStatus(page, (s) => s.title === "Shared level", "the typed code to be played");
  assert.equal(status.code, code);
  assert.equal(await page.$eval("#entry", (input) => input.hidden), true, "the input goes with its screen");
  await page.close();
});

test("share opens the share sheet with a ?code= link where the browser has one, and copies it otherwise", async () => {
  const recordShare = () => {
    navigator.share = (data) => { window.sharedData = data; return Promise.resolve(); };
  };
  const cases = [
    { name: "share sheet", prepare: recordShare },
    { name: "clipboard", prepare: () => { delete Navigator.prototype.share; } },
  ];
  for (const c of cases) {
    const page = await freshPage("?level=3", c.prepare, ["clipboard-read", "clipboard-write"]);
    let status = await waitForSettledGame(page);
    const link = new URL(address);
    link.searchParams.set("code", status.code);
    await tapControl(page, "PauseButton", shows("Share"), "the pause menu");
    await tapControl(page, "Share", shows("ShareAction"), "the share screen");
    await touchTap(page, centreOf(await gameStatus(page), "ShareAction"));
    const shared = c.name === "share sheet"
      ? await page.waitForFunction(() => window.sharedData && window.sharedData.url).then((h) => h.jsonValue())
      : await page.waitForFunction(async () => await navigator.clipboard.readText()).then((h) => h.jsonValue());
    assert.equal(shared, link.href, c.name);
    await page.close();
  }
});
