// The page as an app in a real browser: the screen kept awake while a level is played and not
// under a menu or on a hidden page, and a new version offered at the next menu, never mid-level,
// taken with the level kept.
//   node tests/web/app_suite.mjs [SITE_DIR]
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { serveSite } from "../../web/serve.mjs";
import { launchBrowser, PHONE } from "./browser.mjs";
import { waitForSettledGame, waitForStatus } from "./game_page.mjs";

const SITE = process.argv[2] || "build/web/site";

let browser, closeBrowser;
const servers = [];
const folders = [];

before(async () => {
  ({ browser, close: closeBrowser } = await launchBrowser());
});

after(async () => {
  await closeBrowser?.();
  for (const server of servers) {
    server.closeAllConnections();
    server.close();
  }
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

// A copy of the site served on its own port (its files may then be changed), and its address.
async function servedCopy() {
  const folder = mkdtempSync(path.join(os.tmpdir(), "tidelands-site-"));
  folders.push(folder);
  cpSync(SITE, folder, { recursive: true });
  const { server, address } = await serveSite(folder);
  servers.push(server);
  return { folder, address };
}

// A page of the game in a fresh browser context on the phone's screen, at `address`.
async function openGame(address, query = "?level=0&mute") {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  page.on("pageerror", (error) => console.log("page error:", error.message));
  await page.goto(address + query);
  await waitForSettledGame(page);
  return { context, page };
}

// Presses the mirror's button named `name`, as a screen reader's user does.
async function press(page, name) {
  const find = (wanted) => [...document.querySelectorAll("#mirror button")]
    .find((b) => b.textContent === wanted && !b.closest("[hidden]"));
  await page.waitForFunction(`Boolean((${find})(${JSON.stringify(name)}))`, { timeout: 15000 });
  await page.evaluate(`(${find})(${JSON.stringify(name)}).click()`);
}

const awake = (page, held) => page.waitForFunction((want) => window.tidelandsApp.wakeLock === want,
                                                   { timeout: 10000 }, held);

test("1. the screen is kept awake while a level is played, not under a menu or on a hidden page", async () => {
  const { address } = await servedCopy();
  const origin = address.replace(/\/$/, "");
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.grantPermissions", { origin, permissions: ["wakeLockScreen"] });
  const { context, page } = await openGame(address);
  await awake(page, true);
  assert.equal(await page.evaluate(() => navigator.wakeLock !== undefined), true);
  await press(page, "Pause");
  await awake(page, false);
  await press(page, "Resume");
  await awake(page, true);
  // Another tab in front hides the page: the lock goes, and comes back with the page.
  const other = await context.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === "hidden", { timeout: 10000 });
  await awake(page, false);
  await page.bringToFront();
  await awake(page, true);
  await cdp.detach();
  await context.close();
});

test("2. a new version waiting is offered at the next menu, never in a level, and Reload takes it with the level kept", async () => {
  const { folder, address } = await servedCopy();
  const { context, page } = await openGame(address);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  await press(page, "OK");
  await press(page, "Path, 1 left");
  await page.evaluate(() => [...document.querySelectorAll("#mirror [role=gridcell]")]
    .find((cell) => cell.textContent.startsWith("cell 20,")).click());
  await waitForStatus(page, (s) => s.moves === "path>20", "the move to be made");

  // A new version of the worker: its own version, so its own cache.
  const worker = path.join(folder, "sw.js");
  const text = readFileSync(worker, "utf8");
  const version = /const VERSION = "([0-9a-f]+)";/.exec(text)[1];
  writeFileSync(worker, text.replace(`const VERSION = "${version}"`, `const VERSION = "${version}-new"`));
  // The server would send the old worker's compressed copies first.
  for (const copy of [".gz", ".br"]) rmSync(worker + copy);
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
  await page.waitForFunction(() => window.tidelandsApp.waiting !== null, { timeout: 20000 });
  // Not while the level is played.
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(await page.$eval("#update", (line) => line.hidden), true);
  await press(page, "Pause");
  await page.waitForFunction(() => !document.getElementById("update").hidden, { timeout: 10000 });
  assert.equal(await page.$eval("#update", (line) => line.textContent.trim()), "A new version is ready — Reload");
  const box = await page.$eval("#update button", (button) => {
    const rect = button.getBoundingClientRect();
    return [rect.x + rect.width / 2, rect.y + rect.height / 2];
  });
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.mouse.click(...box)]);
  await waitForSettledGame(page);
  const caches = await page.evaluate(() => caches.keys());
  assert.deepEqual(caches, [`tidelands-${version}-new`]);
  const status = await waitForStatus(page, (s) => s.moves === "path>20", "the level to resume as it was");
  assert.equal(status.level, 0);
  await context.close();
});
