// The page's screen-reader mirror in a real browser: the board as a grid of named cells, real
// buttons that do what the game's do, the live region's sentences, and axe-core's checks on
// every screen a player reaches from the board.
//   node tests/web/mirror_suite.mjs [SITE_DIR]
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { after, before, test } from "node:test";

import { serveSite } from "../../web/serve.mjs";
import { launchBrowser, PHONE } from "./browser.mjs";
import { gameStatus, waitForSettledGame, waitForStatus } from "./game_page.mjs";

const SITE = process.argv[2] || "build/web/site";
const AXE = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

let server, address, browser, closeBrowser, page;

before(async () => {
  ({ server, address } = await serveSite(SITE));
  ({ browser, close: closeBrowser } = await launchBrowser());
  page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport(PHONE);
  page.on("pageerror", (error) => console.log("page error:", error.message));
  await page.goto(address + "?level=0&mute");
  await waitForSettledGame(page);
  await page.addScriptTag({ path: AXE });
});

after(async () => {
  await closeBrowser?.();
  server?.closeAllConnections();
  server?.close();
});

// The mirror's buttons a reader finds (none in a hidden part) by their names, in order.
const buttonNames = () => page.$$eval("#mirror button", (list) => list.filter((b) => !b.closest("[hidden]"))
  .map((b) => b.textContent));

// Presses the mirror's button named `name` from the keyboard, as a screen reader's user does.
async function pressButton(name) {
  const find = (wanted) => [...document.querySelectorAll("#mirror button")]
    .find((b) => b.textContent === wanted && !b.closest("[hidden]"));
  await page.waitForFunction(`(${find})(${JSON.stringify(name)})`, { timeout: 10000 });
  await page.evaluate(`(${find})(${JSON.stringify(name)}).focus()`);
  await page.keyboard.press("Enter");
}

// Waits for the live region to say something holding `part`; gives what it says.
async function waitToHear(part) {
  try {
    await page.waitForFunction((wanted) => document.querySelector("#mirror [aria-live]").textContent.includes(wanted),
                               { timeout: 10000 }, part);
  } catch (error) {
    const heard = await page.$eval("#mirror [aria-live]", (live) => live.textContent);
    throw new Error(`the live region never said "${part}"; it says "${heard}"`);
  }
  return page.$eval("#mirror [aria-live]", (live) => live.textContent);
}

// Waits for the mirror to show the buttons `names` (among others).
async function waitForButtons(...names) {
  await page.waitForFunction((wanted) => {
    const shown = [...document.querySelectorAll("#mirror button")].filter((b) => !b.closest("[hidden]"))
      .map((b) => b.textContent);
    return wanted.every((name) => shown.includes(name));
  }, { timeout: 10000 }, names);
}

// axe-core on the whole page; fails with every violation's rule and the elements it found.
async function assertNoViolations(where) {
  const violations = await page.evaluate(async () => (await axe.run(document)).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
  assert.deepEqual(violations, [], `axe-core on ${where}`);
}

test("1. the board is a grid of 73 named cells in its rows, hidden from sight and from the pointer", async () => {
  const grid = await page.$eval("#mirror [role=grid]", (element) => ({
    rows: [...element.children].map((row) => ({ role: row.getAttribute("role"),
                                                 cells: [...row.children].map((cell) => cell.getAttribute("role")) })),
    names: [...element.querySelectorAll("[role=gridcell]")].map((cell) => cell.textContent),
  }));
  assert.equal(grid.rows.length, 11);
  assert.ok(grid.rows.every((row) => row.role === "row" && row.cells.every((role) => role === "gridcell")));
  assert.equal(grid.names.length, 73);
  const byCell = new Map(grid.names.map((name) => [Number(/^cell (\d+),/.exec(name)[1]), name]));
  assert.equal(byCell.size, 73);
  assert.equal(byCell.get(37), "cell 37, row 7: free");
  assert.equal(byCell.get(36), "cell 36, row 6: city, locked");
  assert.equal(byCell.get(38), "cell 38, row 8: crops, locked, producing 3, no road to the city, fed by 3 rivers");
  // The rows run down the screen: a cell of a later row is drawn lower.
  const status = await gameStatus(page);
  assert.ok(status.cells[31][1] < status.cells[36][1] && status.cells[36][1] < status.cells[41][1]);
  // A tap where the mirror stands reaches the canvas.
  const hit = await page.evaluate(() => document.elementFromPoint(0, 0).id);
  assert.equal(hit, "canvas");
  assert.deepEqual(await page.$eval("#mirror", (m) => [m.getBoundingClientRect().width, getComputedStyle(m).display !== "none"]), [1, true]);
});

test("2. the tutorial card's button and the board's are buttons; axe finds nothing on the board", async () => {
  await waitForStatus(page, (s) => s.interface.some(([name]) => name === "Tutorial Panel"), "the tutorial card");
  await waitForButtons("OK", "Hint", "Pause", "Path, 1 left");
  await assertNoViolations("the board with its tutorial card");
  await pressButton("OK");
  await waitForStatus(page, (s) => !s.interface.some(([name]) => name === "Tutorial Panel"), "the card to close");
});

test("3. the menus' buttons do what the game's do, and axe finds nothing on any screen", async () => {
  await pressButton("Pause");
  await waitForButtons("Resume", "Restart", "Undo", "Redo", "Levels", "Settings", "Share", "Enter a code");
  assert.ok(!(await buttonNames()).includes("Path, 1 left"), "the palettes are not on a menu's screen");
  await assertNoViolations("the pause menu");
  for (const [open, shows] of [["Levels", "Level 13"], ["Settings", "Music Up"], ["Share", "Back"], ["Enter a code", "Back"]]) {
    await pressButton(open);
    await waitForButtons(shows);
    assert.ok(!(await buttonNames()).includes("Resume"), `the pause menu's buttons are gone under ${open}`);
    await assertNoViolations(open);
    // Settings says how to add the game to the home screen where the browser offers no install.
    assert.equal(await page.$eval("#home-screen", (line) => line.hidden), open !== "Settings", open);
    await pressButton("Back");
    await waitForButtons("Resume");
    assert.equal(await page.$eval("#app-bar", (bar) => bar.hidden), true, `after ${open}`);
  }
  await pressButton("Resume");
  await waitForButtons("Pause", "Path, 1 left");
});

test("4. a move chosen on the mirror says where it lands, is made, meets the goal and ends the level", async () => {
  await pressButton("Path, 1 left");
  await waitToHear("Holding a path from its palette.");
  // A taken cell refuses it, with the reason.
  await page.evaluate(() => document.querySelectorAll("#mirror [role=gridcell]")[0].focus());
  await page.evaluate(() => [...document.querySelectorAll("#mirror [role=gridcell]")]
    .find((cell) => cell.textContent.startsWith("cell 36,")).focus());
  await waitToHear("Not on cell 36: cell 36 is taken.");
  await page.keyboard.press("Enter");
  await waitToHear("Move refused: cell 36 is taken.");
  assert.equal((await gameStatus(page)).moves, "");
  await pressButton("Path, 1 left");
  await waitToHear("Holding a path");
  // From cell 36 one step down its column is cell 37.
  await page.evaluate(() => [...document.querySelectorAll("#mirror [role=gridcell]")]
    .find((cell) => cell.textContent.startsWith("cell 36,")).focus());
  await page.keyboard.press("ArrowDown");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "cell 37, row 7: free");
  await waitToHear("On cell 37 it would bring crops 3 of 3, goal met.");
  await page.keyboard.press("Enter");
  await waitToHear("Moved: path from its palette to cell 37. Goal met: crops 3 of 3.");
  const status = await waitForStatus(page, (s) => s.levelEnding, "level 1 to be won");
  assert.equal(status.moves, "path>37");
  await waitToHear("Level complete.");
  assert.ok(await page.evaluate(() => [...document.querySelectorAll("#mirror [role=gridcell]")]
    .some((cell) => cell.textContent === "cell 37, row 7: path")));
});

test("5. the level-complete panel's button is a button, and axe finds nothing on it", async () => {
  await waitForStatus(page, (s) => s.interface.some(([name]) => name === "LevelComplete"), "the level-complete panel", 30000);
  await waitForButtons("Next Level");
  await assertNoViolations("the level-complete panel");
  await pressButton("Next Level");
  await waitForStatus(page, (s) => s.level === 1, "level 2");
  await page.waitForFunction(() => document.querySelector("#mirror h1").textContent === "Level 2 of 50", { timeout: 10000 });
});

test("6. the grid's Tab stop follows the keys' cursor on the board", async () => {
  await page.evaluate(() => document.activeElement?.blur());
  const tabStop = () => page.$eval("#mirror [role=gridcell][tabindex='0']", (cell) => Number(/^cell (\d+),/.exec(cell.textContent)[1]));
  const start = await waitForStatus(page, (s) => s.cursor >= 0, "the keys' cursor");
  await page.keyboard.press("ArrowDown");
  const moved = await waitForStatus(page, (s) => s.cursor !== start.cursor, "the cursor to move");
  await page.waitForFunction((cell) => document.querySelector("#mirror [role=gridcell][tabindex='0']").textContent.startsWith(`cell ${cell},`),
                             { timeout: 10000 }, moved.cursor);
  assert.equal(await tabStop(), moved.cursor);
});

test("7. the totals are read on request", async () => {
  await pressButton("Read the totals");
  await waitToHear("Totals:");
});
