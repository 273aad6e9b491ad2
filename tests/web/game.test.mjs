// The web build in Debian's chromium, headless with software WebGL 2, on a
// phone-sized touch screen: a first run tapped through as a player would,
// progress kept across a reload and a closed tab, and the game going on
// when the analytics endpoint and the more-apps address do not answer.
import assert from "node:assert/strict";
import { createServer } from "node:net";
import { after, before, describe, test } from "node:test";
import { mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { centreOf, command, launch, newProfile, openGame, pixels, reachScene, root, serve, store, tap, waitFor }
  from "./support.mjs";

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

const storeValue = (text, key) => {
  const m = new RegExp(`^\\s*${key}\\s*[=:]?\\s*(.*)$`, "m").exec(text);
  return m ? m[1].trim() : undefined;
};

// The average colour of a small square around a CSS point of the page.
async function colourAt(page, point) {
  const shot = await pixels(page);
  const scale = shot.width / (await page.evaluate(() => window.innerWidth));
  const sum = [0, 0, 0];
  for (let dy = -2; dy <= 2; dy++)
    for (let dx = -2; dx <= 2; dx++) {
      const c = shot.at(Math.round(point.x * scale) + dx, Math.round(point.y * scale) + dy);
      for (let k = 0; k < 3; k++) sum[k] += c[k] / 25;
    }
  return sum.map(Math.round);
}

describe("a first run on a phone", { timeout: 300000 }, () => {
  const profile = newProfile();
  after(() => rmSync(profile, { recursive: true, force: true }));

  test("taps through the prompts, the season, the shop and the levels into level 0", async () => {
    const { browser, close } = await launch({ profile });
    try {
      const page = await openGame(browser, server.url, { query: "?fresh&no-sound" });
      // The canvas's backing store is at the phone's pixel ratio.
      const canvas = await page.evaluate(() => [document.getElementById("canvas").width, window.innerWidth]);
      assert.equal(canvas[0], canvas[1] * 3);

      await waitFor(page, 'expect scene "Main Menu"\nexpect active /Prompts/LanguagePanel');
      await new Promise((r) => setTimeout(r, 500));
      // The prompt's buttons are drawn in their blue; the menu behind is dimmed.
      const english = await centreOf(page, "/Prompts/LanguagePanel/Window/Buttons/English");
      const blue = await colourAt(page, { x: english.x - 30, y: english.y + 12 });
      assert.ok(blue[2] > 150 && blue[2] > blue[0] + 60, `language button colour ${blue}`);

      await tap(page, "/Prompts/LanguagePanel/Window/Buttons/English");
      await waitFor(page, 'expect inactive /Prompts/LanguagePanel');
      await tap(page, "/Prompts/InputFieldPanel/Window/NameField", { button: false });
      await page.keyboard.type("Sam");
      await tap(page, "/Prompts/InputFieldPanel/Window/OkButton");
      await waitFor(page, "expect active /Prompts/SoundPanel");
      await tap(page, "/Prompts/SoundPanel/Window/YesButton");
      await waitFor(page, "expect inactive /Prompts/SoundPanel\nexpect inactive /Prompts/InputFieldPanel");
      await tap(page, "/Canvas/PlayButton");
      await reachScene(page, "Mode Selection", { retap: "/Canvas/PlayButton" });
      await tap(page, "/Canvas/WinterButton");
      await reachScene(page, "CharacterCustomization", { retap: "/Canvas/WinterButton" });
      await tap(page, "/Canvas/PlayButton");
      await reachScene(page, "LevelSelection", { retap: "/Canvas/PlayButton" });
      await tap(page, "/Canvas/Levels/Level1");
      await reachScene(page, "GamePlayMain", { retap: "/Canvas/Levels/Level1" });
      await new Promise((r) => setTimeout(r, 1500));

      mkdirSync(join(root, "build/web/test-output"), { recursive: true });
      await page.screenshot({ path: join(root, "build/web/test-output/level0-phone.png") });
      const shown = (await command(page, "shown")).printed.join("\n");
      assert.match(shown, /scene: GamePlayMain/);
      assert.match(shown, /fog: 1/, "winter draws its fog");
      assert.match(shown, /shapes: [1-9]/);
      const stored = await store(page);
      assert.equal(storeValue(stored, "Mode"), '"Winter"');
      assert.match(stored, /CurentLevel\s*[=:]?\s*0/);
      // The town is drawn: the middle of the picture is neither black nor one flat colour.
      const shot = await pixels(page);
      const samples = [0.3, 0.5, 0.7].flatMap((fx) => [0.3, 0.6].map((fy) =>
        shot.at(Math.round(shot.width * fx), Math.round(shot.height * fy)).join(",")));
      assert.ok(new Set(samples).size > 2, `the gameplay picture varies: ${samples}`);
      assert.ok(!page.messages.some((m) => m.startsWith("pageerror")), page.messages.join("\n"));
    } finally {
      await close();
    }
  });

  test("a reload keeps the cash, the unlocked level and the language", async () => {
    const { browser, close } = await launch({ profile });
    try {
      let page = await openGame(browser, server.url, { query: "?no-sound" });
      await waitFor(page, 'expect scene "Main Menu"');
      await command(page, "store set Cash 1234\nstore set UnlockedLevel 3\nrun 1f");
      await page.waitForFunction(() => window.policeday.flushes() > 0);
      await page.reload();
      await page.waitForFunction(() => window.policeday && window.policeday.startedMs > 0, { timeout: 60000 });
      await waitFor(page, 'expect scene "Main Menu"');
      const stored = await store(page);
      assert.match(stored, /Cash\s*[=:]?\s*1234/);
      assert.match(stored, /UnlockedLevel\s*[=:]?\s*3/);
      // English was chosen on the first run: no language prompt, the menu in English.
      await waitFor(page, 'expect inactive /Prompts/LanguagePanel\nexpect text /Canvas/PlayButton "Play"');
    } finally {
      await close();
    }
  });

  test("a tab closed right after a commit loses nothing committed", async () => {
    const { browser, close } = await launch({ profile });
    try {
      const page = await openGame(browser, server.url, { query: "?no-sound" });
      await waitFor(page, 'expect scene "Main Menu"');
      const before = await page.evaluate(() => window.policeday.commits());
      await command(page, "store set Cash 4242");
      await page.waitForFunction((n) => window.policeday.commits() > n, { polling: "raf" }, before);
      await page.close();
      const again = await openGame(browser, server.url, { query: "?no-sound" });
      assert.match(await store(again), /Cash\s*[=:]?\s*4242/);
    } finally {
      await close();
    }
  });
});

describe("without answers from the network", { timeout: 120000 }, () => {
  test("the game keeps running when analytics and the more-apps address do not answer", async () => {
    // A port that accepts connections and never answers.
    const silent = createServer(() => {});
    await new Promise((ok) => silent.listen(0, "127.0.0.1", ok));
    const address = `http://127.0.0.1:${silent.address().port}`;
    const { browser, close } = await launch();
    try {
      const page = await openGame(browser, server.url, {
        query: `?fresh&no-sound&set=analytics.endpoint=${address}/collect` +
               `&set=moreApps.descriptorUrl=${address}/descriptor.json&set=moreApps.timeoutSeconds=2`,
      });
      await waitFor(page, 'expect scene "Main Menu"');
      await tap(page, "/Prompts/LanguagePanel/Window/Buttons/English");
      await waitFor(page, "expect inactive /Prompts/LanguagePanel");
      // Frames keep coming while the requests hang and then time out.
      const framesBefore = await page.evaluate(() => window.policeday.frames());
      await new Promise((r) => setTimeout(r, 3000));
      const framesAfter = await page.evaluate(() => window.policeday.frames());
      assert.ok(framesAfter - framesBefore > 5, `frames went on: ${framesBefore} -> ${framesAfter}`);
      const log = (await command(page, "print log")).printed.join("\n");
      assert.match(log, /HTTP GET .* failed: (timed out|could not connect)/);
      const shown = (await command(page, "shown")).printed.join("\n");
      assert.match(shown, /scene: Main Menu/);
      assert.ok(!page.messages.some((m) => m.startsWith("pageerror")), page.messages.join("\n"));
    } finally {
      await close();
      silent.close();
    }
  });
});
