// The screen as a screen reader reads it: the board as a grid of named cells, the palettes and
// the current screen's buttons as real buttons, and one polite live region saying what changed.
// The game publishes its description (JSON) whenever it changes; only what changed is rewritten.
// The mirror is visually hidden and takes no pointer events, so the canvas keeps them.
"use strict";
(() => {
  // The game's mirror actions, as the game numbers them.
  const CONTROL = 0, CELL = 1, PALETTE = 2, LOOK = 3, TOTALS = 4;

  const make = (tag, attributes = {}, parent = root) => {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
    parent.appendChild(element);
    return element;
  };
  const root = make("main", {}, document.getElementById("mirror"));
  const heading = make("h1");
  const texts = make("div");
  const grid = make("div", { role: "grid", "aria-label": "Board" });
  const palettes = make("div", { role: "group", "aria-label": "Palettes" });
  const controls = make("div", { role: "group", "aria-label": "Buttons" });
  const totals = make("button", { type: "button" });
  totals.textContent = "Read the totals";
  const live = make("div", { "aria-live": "polite", role: "status" });

  // Keys pressed in the mirror are the mirror's: the game's own keys (the arrows, Tab, Enter,
  // Space) would act a second time on the canvas. Escape and the shortcuts still reach it.
  root.addEventListener("keydown", (event) => {
    if (event.key !== "Escape" && !event.ctrlKey && !event.metaKey) event.stopPropagation();
  });

  const act = (action, value) => {
    if (window.Module && Module._tidelands_mirror) Module._tidelands_mirror(action, value);
  };
  totals.addEventListener("click", () => act(TOTALS, 0));

  // The grid's cells by board position, and the rows they stand in.
  let cells = [];
  let cursor = 0;
  const shown = { cells: [], palettes: "", controls: "", texts: "", screen: "", cursor: -1 };
  const within = () => root.contains(document.activeElement);

  // One cell takes the Tab stop (a roving one); the arrows move it.
  const moveCursor = (position, focus) => {
    if (!cells[position]) return;
    if (cells[cursor]) cells[cursor].tabIndex = -1;
    cursor = position;
    cells[cursor].tabIndex = 0;
    if (focus) cells[cursor].focus();
  };
  // The cell an arrow leads to from `position`: along its row, or the nearest in the next row.
  const neighbour = (position, key, rows) => {
    const row = rows[position];
    const inRow = (r) => cells.map((_, i) => i).filter((i) => rows[i] === r);
    const mine = inRow(row);
    const at = mine.indexOf(position);
    if (key === "ArrowLeft") return mine[at - 1];
    if (key === "ArrowRight") return mine[at + 1];
    if (key === "Home") return mine[0];
    if (key === "End") return mine[mine.length - 1];
    const next = inRow(key === "ArrowUp" ? row - 1 : key === "ArrowDown" ? row + 1 : NaN);
    return next.length ? next[Math.min(at, next.length - 1)] : undefined;
  };

  const buildGrid = (rows) => {
    grid.textContent = "";
    cells = [];
    const byRow = new Map();
    rows.forEach((row, position) => {
      if (!byRow.has(row)) byRow.set(row, make("div", { role: "row", "aria-rowindex": row }, grid));
      const cell = make("div", { role: "gridcell", tabindex: "-1" }, byRow.get(row));
      cell.addEventListener("click", () => act(CELL, position));
      cell.addEventListener("focus", () => { moveCursor(position, false); act(LOOK, position); });
      cell.addEventListener("keydown", (event) => {
        if (event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          event.stopPropagation();
          act(CELL, position);
          return;
        }
        const next = neighbour(position, event.key, rows);
        if (next === undefined) return;
        event.preventDefault();
        event.stopPropagation();
        moveCursor(next, true);
      });
      cells.push(cell);
    });
    shown.cells = [];
    moveCursor(Math.min(cursor, cells.length - 1), false);
  };

  // Rebuilds a list of buttons when its content changed; `press(i)` runs on a press.
  const buttons = (parent, key, list, label, dimmed, press) => {
    const text = JSON.stringify(list);
    if (shown[key] === text) return;
    const focused = Array.prototype.indexOf.call(parent.children, document.activeElement);
    shown[key] = text;
    parent.textContent = "";
    list.forEach((entry, i) => {
      const button = make("button", { type: "button" }, parent);
      button.textContent = label(entry);
      if (dimmed(entry)) button.setAttribute("aria-disabled", "true");
      button.addEventListener("click", () => press(entry, i));
    });
    // The focus stays where it was in the list, on the same place's new button.
    if (focused >= 0 && parent.children.length) parent.children[Math.min(focused, parent.children.length - 1)].focus();
  };

  // Clearing first makes a sentence said twice in a row be said again.
  const say = (sentence) => {
    live.textContent = "";
    setTimeout(() => { live.textContent = sentence; }, 30);
  };

  // The description the game published: only what differs from what is shown is rewritten.
  const update = (json) => {
    const started = performance.now();
    const screen = JSON.parse(json);
    if (screen.rows.length !== cells.length) buildGrid(screen.rows);
    // The keys' cursor moved: the grid's Tab stop follows, and its focus when the mirror has it.
    if (screen.cursor >= 0 && screen.cursor !== shown.cursor) moveCursor(screen.cursor, within());
    shown.cursor = screen.cursor;
    screen.cells.forEach((name, position) => {
      if (shown.cells[position] === name) return;
      shown.cells[position] = name;
      cells[position].textContent = name;
    });
    heading.textContent = screen.title || "Tidelands";
    const playing = screen.screen === "play";
    grid.hidden = !playing;
    palettes.hidden = !playing;
    totals.hidden = cells.length === 0;
    buttons(palettes, "palettes", screen.palettes, (p) => p[1], (p) => p[2], (p) => act(PALETTE, p[0]));
    const screenChanged = shown.screen !== screen.screen;
    if (screenChanged) shown.controls = "";
    const focusMoves = screenChanged && within();
    buttons(controls, "controls", screen.controls, (c) => c[0], (c) => c[1], (_, i) => act(CONTROL, i));
    const lines = JSON.stringify(screen.texts);
    if (shown.texts !== lines) {
      shown.texts = lines;
      texts.textContent = "";
      for (const line of screen.texts) make("p", {}, texts).textContent = line;
    }
    if (screenChanged) document.dispatchEvent(new CustomEvent("tidelands-screen", { detail: screen.screen }));
    shown.screen = screen.screen;
    // A new screen under a reader's focus: its first button takes it (the old one is gone).
    if (focusMoves && !within()) (controls.firstChild || (playing ? cells[cursor] : totals)).focus();
    if (screen.say) say(screen.say);
    const work = performance.now() - started;
    window.tidelandsMirrorWork = { last: work, most: Math.max(work, window.tidelandsMirrorWork?.most || 0) };
  };

  window.tidelandsMirror = { update };
})();
