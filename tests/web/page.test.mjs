// What the page adds around the game: the back button, a resize without a
// blank frame, the pause and focus events of a hidden page, one game per
// browser, and offline play.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { command, launch, openGame, reachScene, serve, waitFor } from "./support.mjs";

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

const desktop = { width: 1280, height: 720, deviceScaleFactor: 1 };

test("the back button walks the screens back as their own back buttons do", { timeout: 120000 }, async () => {
  const { browser, close } = await launch();
  try {
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound", viewport: desktop });
    await waitFor(page, 'expect scene "Main Menu"');
    await command(page, 'load "Mode Selection"\nrun 2s');
    await reachScene(page, "Mode Selection");
    await page.goBack();
    await reachScene(page, "Main Menu");
  } finally {
    await close();
  }
});

// A phone's back key in a level pauses it, closes the ad the pause brings
// and then the panel; on the main menu, with no back button, it leaves
// nothing.
test("the back button pauses a level, resumes it, and never leaves the game at one press", { timeout: 120000 },
     async () => {
  const { browser, close } = await launch();
  try {
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound", viewport: desktop });
    await waitFor(page, 'expect scene "Main Menu"');
    const start = page.url();
    for (let i = 0; i < 2; i++) {
      await page.goBack();
      await new Promise((r) => setTimeout(r, 300));
      assert.equal(page.url(), start, `back ${i + 1} on the main menu stays in the game`);
      await waitFor(page, 'expect scene "Main Menu"');
    }

    // Pausing shows an interstitial over the panel: back closes it first.
    await command(page, 'ads fill true\nads latency 0\nstore set Mode "Summer"\nstore set CurentLevel 1\n' +
                        'load "GamePlayMain"\nrun 1s');
    await waitFor(page, "expect active /Canvas/PauseButton\nexpect inactive /Canvas/PausePanel", { timeout: 60000 });
    await page.goBack();
    await waitFor(page, "expect active /Canvas/PausePanel\nexpect ad interstitial");
    await page.goBack();
    await waitFor(page, "expect no ad\nexpect active /Canvas/PausePanel");
    await page.goBack();
    await waitFor(page, "expect inactive /Canvas/PausePanel\nexpect active /Canvas/PauseButton");
    assert.equal(page.url(), start);
  } finally {
    await close();
  }
});

test("a hidden page pauses the game (the reminder is set) and a shown one resumes it", { timeout: 120000 }, async () => {
  const { browser, close } = await launch();
  try {
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound", viewport: desktop });
    await waitFor(page, 'expect scene "Main Menu"');
    await waitFor(page, "expect no reminder");
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const flushes = await page.evaluate(() => window.policeday.flushes());
    await setHidden(true);
    const away = await command(page, 'expect reminder ""');
    assert.ok(!away.printed.some((l) => /expected|error/.test(l)), away.printed.join("\n"));
    await page.waitForFunction((n) => window.policeday.flushes() > n, { timeout: 10000 }, flushes);
    await setHidden(false);
    const back = await command(page, "expect no reminder");
    assert.ok(!back.printed.some((l) => /expected|error/.test(l)), back.printed.join("\n"));
  } finally {
    await close();
  }
});

test("a second tab says the game is already open and does not start it", { timeout: 120000 }, async () => {
  const { browser, close } = await launch();
  try {
    await openGame(browser, server.url, { query: "?no-sound", viewport: desktop });
    const second = await browser.newPage();
    await second.goto(server.url);
    await second.waitForFunction(() => !document.getElementById("message").hidden, { timeout: 20000 });
    assert.match(await second.$eval("#message", (e) => e.textContent), /already open in another tab/);
    assert.equal(await second.evaluate(() => typeof Module.ccall), "undefined", "the game did not load here");
  } finally {
    await close();
  }
});

test("once loaded, the game starts again with the server gone", { timeout: 120000 }, async () => {
  const own = await serve();
  const { browser, close } = await launch();
  try {
    const page = await openGame(browser, own.url, { query: "?no-sound", viewport: desktop });
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      // Installed: every file of the game is in the cache.
      for (let i = 0; i < 100 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 100));
    });
    own.stop();
    await new Promise((r) => setTimeout(r, 500));
    await page.reload();
    await page.waitForFunction(() => window.policeday && window.policeday.startedMs > 0, { timeout: 60000 });
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller));
  } finally {
    await close();
    own.stop();
  }
});

test("the canvas follows the page's size at its pixel ratio", { timeout: 120000 }, async () => {
  const { browser, close } = await launch();
  try {
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound", viewport: desktop });
    await page.setViewport({ width: 740, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.waitForFunction(() => document.getElementById("canvas").width === 1480, { timeout: 20000 });
    assert.equal(await page.evaluate(() => document.getElementById("canvas").height), 720);
  } finally {
    await close();
  }
});

// The canvas is wiped when it takes a new size; the frame that resized it
// must be drawn again before the browser shows it. Each frame's middle pixel
// is read as the browser is about to show it.
test("a resize shows no blank frame", { timeout: 120000 }, async () => {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.shownFrames = [];
      const next = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => next((time) => {
        callback(time);
        if (!window.watchFrames) return;
        const canvas = document.getElementById("canvas");
        const gl = canvas.getContext("webgl2");
        const bound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        const pixel = new Uint8Array(4);
        gl.readPixels(canvas.width >> 1, canvas.height >> 1, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        gl.bindFramebuffer(gl.FRAMEBUFFER, bound);
        window.shownFrames.push({ width: canvas.width, blank: pixel[0] + pixel[1] + pixel[2] === 0 });
      });
    });
    await page.setViewport(desktop);
    await page.goto(server.url + "?fresh&no-sound");
    await page.waitForFunction(() => window.policeday && window.policeday.startedMs > 0, { timeout: 60000 });
    await waitFor(page, 'expect scene "Main Menu"');
    await page.evaluate(() => { window.watchFrames = true; });
    await page.waitForFunction(() => window.shownFrames.length > 10, { timeout: 20000 });
    assert.ok(!(await page.evaluate(() => window.shownFrames.some((f) => f.blank))), "the menu is drawn");
    for (const size of [{ width: 900, height: 500 }, { width: 1100, height: 620 }]) {
      await page.setViewport({ ...size, deviceScaleFactor: 1 });
      await page.waitForFunction((w) => window.shownFrames.filter((f) => f.width === w).length > 5, { timeout: 20000 },
                                 size.width);
    }
    const frames = await page.evaluate(() => window.shownFrames);
    assert.ok(frames.some((f) => f.width === 900) && frames.some((f) => f.width === 1100));
    assert.deepEqual(frames.filter((f) => f.blank), [], "every frame shown has the picture");
  } finally {
    await close();
  }
});

test("links the game opens go to a new tab", { timeout: 120000 }, async () => {
  const { browser, close } = await launch();
  try {
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound", viewport: desktop });
    await waitFor(page, 'expect scene "Main Menu"\nexpect active /Prompts/LanguagePanel');
    await command(page, "click /Prompts/LanguagePanel/Window/Buttons/English\nrun 2s\n" +
                        'type /Prompts/InputFieldPanel/Window/NameField "Sam"\n' +
                        "click /Prompts/InputFieldPanel/Window/OkButton\nclick /Prompts/SoundPanel/Window/YesButton\nrun 1f");
    const opened = browser.waitForTarget((t) => t.url().includes("policeday.example/privacy"), { timeout: 20000 });
    await command(page, "click /Canvas/PrivacyPolicyButton\nrun 2f");
    await opened;
    assert.equal(page.url().startsWith(server.url), true, "the game's own tab stays on the game");
  } finally {
    await close();
  }
});

test("the return reminder is a browser notification where the player allows it, else logged", { timeout: 120000 },
     async () => {
  const { browser, close } = await launch();
  try {
    await browser.defaultBrowserContext().overridePermissions(server.url.replace(/\/$/, ""), ["notifications"]);
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound", viewport: desktop });
    await waitFor(page, 'expect scene "Main Menu"');
    await page.evaluate(() => {
      window.shownNotifications = [];
      const Real = window.Notification;
      window.Notification = class extends Real {
        constructor(title, options) { super(title, options); window.shownNotifications.push(title + ": " + options.body); }
      };
    });
    const { printed } = await command(page, 'app focus false\nrun 10801s\nexpect log "Notification shown: "\nprint log');
    assert.match(printed.join("\n"), /Notification shown: .*\(on the desktop\)/);
    assert.equal((await page.evaluate(() => window.shownNotifications)).length, 1);

    // A browser profile of its own (one game per profile), where nothing was allowed.
    const other = await browser.createBrowserContext();
    const denied = await openGame(other, server.url, { query: "?fresh&no-sound", viewport: desktop });
    await waitFor(denied, 'expect scene "Main Menu"');
    const logged = await command(denied, 'app focus false\nrun 10801s\nprint log');
    assert.match(logged.printed.join("\n"), /Notification shown: .*logged only: notifications are not allowed/);
  } finally {
    await close();
  }
});
