// The page around the game: loads it once this tab holds the game's lock
// (one game per browser profile, as one per data folder on the desktop),
// passes test options from a local address, goes fullscreen on the first
// tap, keeps the back button in the game, and installs the offline service worker.
"use strict";

const local = location.hostname === "127.0.0.1" || location.hostname === "localhost";

// Options in the address (?fresh&set=NAME=VALUE&frame-times=FILE) are for
// tests on this machine only: a link from elsewhere cannot change settings.
function gameArguments() {
  const args = [];
  if (!local) return args;
  const query = new URLSearchParams(location.search);
  if (query.has("fresh")) args.push("--fresh-data");
  for (const assignment of query.getAll("set")) args.push("--set", assignment);
  if (query.has("frame-times")) args.push("--frame-times", query.get("frame-times"));
  if (query.has("no-sound")) args.push("--no-sound");
  return args;
}

function show(id, text) {
  const element = document.getElementById(id);
  if (text !== undefined) element.textContent = text;
  element.hidden = false;
}

const output = [];
const started = performance.now();
var Module = {
  canvas: document.getElementById("canvas"),
  arguments: gameArguments(),
  print: (text) => { output.push(text); console.log(text); },
  printErr: (text) => { output.push(text); console.warn(text); },
  setStatus: (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (m) document.querySelector("#progress > div").style.width = (100 * m[1] / m[2]) + "%";
  },
  onGameStarted: () => {
    document.getElementById("loading").hidden = true;
    window.policeday.startedMs = performance.now() - started;
  },
  onGameFailed: (why) => show("message", "The game cannot run in this browser: " + why),
  onAbort: (why) => show("message", "The game stopped: " + why),
};

// What tests and the console read back: the game's printed lines, its
// scenario commands, the flushes of its storage.
window.policeday = {
  output,
  startedMs: 0,
  command: (lines) => Module.ccall("pd_command", "string", ["string"], [lines]),
  flushes: () => Module._pd_flushes(),
  commits: () => Module._pd_commits(),
  frames: () => Module._pd_frames(),
};

// While the game wants text, a hidden text box holds the focus (and the
// phone's keyboard); a single space in it lets a backspace register even
// when the player deletes past what was typed.
const entry = document.getElementById("text-entry");
const canvas = document.getElementById("canvas");
function resetEntry() { entry.value = " "; entry.setSelectionRange(1, 1); }
window.policeday.textEntry = (active) => {
  if (active) { resetEntry(); entry.focus({ preventScroll: true }); }
  else { entry.blur(); canvas.focus({ preventScroll: true }); }
};
entry.addEventListener("input", (event) => {
  if (event.isComposing) return;
  if (event.inputType && event.inputType.startsWith("delete")) Module._pd_key(8);
  else if (entry.value.length > 1) Module.ccall("pd_type", null, ["string"], [entry.value.slice(1)]);
  resetEntry();
});
entry.addEventListener("compositionend", () => {
  if (entry.value.length > 1) Module.ccall("pd_type", null, ["string"], [entry.value.slice(1)]);
  resetEntry();
});
entry.addEventListener("keydown", (event) => {
  if (event.key === "Enter") { event.preventDefault(); Module._pd_key(13); }
});
// Keys reach the game while the canvas has the focus: a tap gives it back.
canvas.addEventListener("pointerdown", () => {
  if (document.activeElement !== entry) canvas.focus({ preventScroll: true });
});
// A tap on a name field focuses the text box while the browser counts the
// tap as the player's (a finger's pointerup does, its pointerdown does not):
// a phone raises its keyboard only then. The game's own focus, from a frame
// that ran while the finger was down, raised none, so the box is focused
// afresh here.
canvas.addEventListener("pointerup", (event) => {
  const box = canvas.getBoundingClientRect();
  if (!Module._pd_text_field_at || !Module._pd_text_field_at(event.clientX - box.left, event.clientY - box.top)) return;
  if (document.activeElement === entry) entry.blur();
  else resetEntry();
  entry.focus({ preventScroll: true });
});

// The first tap asks for fullscreen (and landscape where the browser can
// lock it) and for permission to show the return reminder.
function firstTap() {
  const root = document.documentElement;
  if (root.requestFullscreen && !document.fullscreenElement) {
    root.requestFullscreen({ navigationUI: "hide" })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
      .catch(() => {});
  }
  if (typeof Notification !== "undefined" && Notification.permission === "default")
    Notification.requestPermission().catch(() => {});
}
window.addEventListener("pointerup", firstTap, { once: true });

// The back button never leaves the game at one press: a guard entry stands
// on top of the page's own, and a back that lands on the page's entry goes
// to the game (it closes the pause panel, presses the screen's back button
// or pauses the level) and puts the guard back. (Chromium's back button
// skips entries of pages the player never tapped; a player taps at once.)
function guardBack() { history.pushState({ game: true }, ""); }
guardBack();
window.addEventListener("popstate", (event) => {
  if (event.state && event.state.game) return;  // forward onto the guard
  if (Module._pd_back) Module._pd_back();
  guardBack();
});

function loadGame() {
  const script = document.createElement("script");
  script.src = "policeday.js";
  script.onerror = () => show("message", "The game could not be loaded.");
  document.body.appendChild(script);
}

if (navigator.locks) {
  navigator.locks.request("policeday-game", { ifAvailable: true }, (lock) => {
    if (!lock) {
      document.getElementById("loading").hidden = true;
      show("message", "Police Officer's Day is already open in another tab. Close it there to play here.");
      return;
    }
    loadGame();
    return new Promise(() => {}); // held for the life of the page
  });
} else {
  loadGame();
}

if ("serviceWorker" in navigator && (location.protocol === "https:" || local))
  navigator.serviceWorker.register("sw.js").catch((e) => console.warn("policeday: no offline play: " + e));
