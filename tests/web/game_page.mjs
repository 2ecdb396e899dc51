// What the browser suite and the web measurements do with the game's page: read its state, wait
// for it, and touch it as a finger does (real CDP touch events).

// The game's state as the page reports it (see WebGame::StatusJson), or null before it runs.
export async function gameStatus(page) {
  const text = await page.evaluate(() =>
    window.Module && Module._tidelands_status ? Module.UTF8ToString(Module._tidelands_status()) : "");
  return text ? JSON.parse(text) : null;
}

// Waits until `holds(status)` is true; fails with the last status after `timeout` ms.
export async function waitForStatus(page, holds, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let status = null;
  while (Date.now() < end) {
    status = await gameStatus(page).catch(() => null);
    if (status && holds(status)) return status;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`timed out waiting for ${what}; last status: ${JSON.stringify(status)?.slice(0, 400)}`);
}

// Waits for the game to draw and, by the game's own word, for its opening zoom to end, after
// which the screen points a player aims at stay put.
export async function waitForSettledGame(page) {
  return waitForStatus(page, (s) => s.frames > 2 && s.cells.length === 73 && s.openingOver, "the opening zoom to end");
}

// The centre of the shown interface rectangle named `name`.
export function centreOf(status, name) {
  const rect = status.interface.find((entry) => entry[0] === name);
  if (!rect) throw new Error(`no interface rectangle ${name} on show`);
  return [rect[1] + rect[3] / 2, rect[2] + rect[4] / 2];
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Touch events through the DevTools protocol: fingers as {id, x, y} lists.
export async function touchSession(page) {
  const cdp = await page.createCDPSession();
  const send = (type, fingers) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: fingers.map(({ id, x, y }) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 })),
  });
  return {
    start: (fingers) => send("touchStart", fingers),
    move: (fingers) => send("touchMove", fingers),
    // Lifts every finger at once (the protocol's end event carries no fingers).
    end: () => send("touchEnd", []),
    detach: () => cdp.detach(),
  };
}

// A whole one-finger drag from `from` to `to`: down, `steps` moves a frame apart, up.
export async function touchDrag(page, from, to, steps = 20) {
  const touch = await touchSession(page);
  await touch.start([{ id: 1, x: from[0], y: from[1] }]);
  await pause(80);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch.move([{ id: 1, x: from[0] + (to[0] - from[0]) * t, y: from[1] + (to[1] - from[1]) * t }]);
    await pause(20);
  }
  await pause(80);
  await touch.end();
  await touch.detach();
}

// A tap: one finger down and up at `at`.
export async function touchTap(page, at) {
  const touch = await touchSession(page);
  await touch.start([{ id: 1, x: at[0], y: at[1] }]);
  await pause(80);
  await touch.end();
  await touch.detach();
}
