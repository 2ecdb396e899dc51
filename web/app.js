// The page as an app: the screen kept awake while a level is played, a new version offered at
// the next menu (never mid-level, the level saved first), and the way to add the game to the
// home screen in Settings. It follows the game's screen through the mirror's "tidelands-screen"
// event.
"use strict";
(() => {
  const bar = document.getElementById("app-bar");
  const update = document.getElementById("update");
  const install = document.getElementById("install");
  const homeScreen = document.getElementById("home-screen");
  let screen = "";
  const state = { wakeLock: false, waiting: null, installPrompt: null };
  window.tidelandsApp = state;

  // --- the screen kept awake while a level is played ---
  let lock = null;
  let asking = false;
  const wanted = () => screen === "play" && document.visibilityState === "visible";
  const keepAwake = async () => {
    if (asking || !("wakeLock" in navigator)) return;
    asking = true;
    try {
      if (wanted() && !lock) {
        lock = await navigator.wakeLock.request("screen");
        lock.addEventListener("release", () => { lock = null; state.wakeLock = false; });
        state.wakeLock = true;
      } else if (!wanted() && lock) {
        await lock.release();
      }
    } catch (error) {
      // refused (no permission, a battery saver): the screen may dim as it likes
    } finally {
      asking = false;
    }
    // The screen may have changed while the browser answered.
    if (wanted() !== Boolean(lock)) keepAwake();
  };
  // A hidden page loses its lock by itself; shown again, it asks anew.
  document.addEventListener("visibilitychange", keepAwake);

  // --- the line and buttons over the game ---
  const standalone = matchMedia("(display-mode: standalone)").matches || navigator.standalone === true;
  const refresh = () => {
    // A new version is offered under a menu, never while a level is played or made.
    update.hidden = !(state.waiting && screen !== "play" && screen !== "making" && screen !== "");
    install.hidden = !(screen === "settings" && state.installPrompt);
    homeScreen.hidden = !(screen === "settings" && !state.installPrompt && !standalone);
    bar.hidden = update.hidden && install.hidden && homeScreen.hidden;
  };
  document.addEventListener("tidelands-screen", (event) => {
    screen = event.detail;
    keepAwake();
    refresh();
  });

  // --- a new version waiting ---
  if ("serviceWorker" in navigator) {
    const watch = (registration) => {
      const found = () => {
        if (registration.waiting && registration.active) { state.waiting = registration.waiting; refresh(); }
      };
      found();
      registration.addEventListener("updatefound", () => {
        const worker = registration.installing;
        if (worker) worker.addEventListener("statechange", found);
      });
    };
    navigator.serviceWorker.ready.then(watch).catch(() => {});
    let reloading = false;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (reloading || !state.waiting) return;
      reloading = true;
      location.reload();
    });
    update.querySelector("button").addEventListener("click", async () => {
      // What the game saved reaches lasting storage before the page goes.
      if (window.Module && Module.tidelandsFlushSaves) {
        Module.tidelandsFlushSaves();
        await Module.tidelandsSavesSettled();
      }
      state.waiting.postMessage("take over");
    });
  }

  // --- installing ---
  addEventListener("beforeinstallprompt", (event) => {
    event.preventDefault();
    state.installPrompt = event;
    refresh();
  });
  addEventListener("appinstalled", () => { state.installPrompt = null; refresh(); });
  install.querySelector("button").addEventListener("click", async () => {
    const prompt = state.installPrompt;
    if (!prompt) return;
    state.installPrompt = null;
    prompt.prompt();
    await prompt.userChoice.catch(() => {});
    refresh();
  });
})();
