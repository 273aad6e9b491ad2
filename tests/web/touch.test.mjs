// A first-time player's fingers on a phone held sideways (844 x 390 CSS
// pixels at 3 device pixels each, touch): real touch events through the
// DevTools protocol, never the mouse. The stick walks the officer while
// other fingers tap and turn the camera, each language button picks its
// language on the first tap (which also asks for fullscreen), one tap on
// the name field takes typing from the phone's keyboard, and the wardrobe
// draws its officer whole.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { centreOf, command, launch, openGame, pixels, serve, store, tap, waitFor } from "./support.mjs";

let server, browser, close;
before(async () => {
  server = await serve();
  ({ browser, close } = await launch());
});
after(async () => {
  await close();
  server.stop();
});

const failedLines = (printed) => printed.filter((l) => /expected .* found|script error/.test(l));
async function expectGame(page, lines) {
  const { printed } = await command(page, lines);
  assert.deepEqual(failedLines(printed), [], printed.join("\n"));
}

// Where an object stands (x, y, z) and its heading in degrees, from the game.
async function position(page, path) {
  const { printed } = await command(page, `position "${path}"`);
  const line = printed.find((l) => l.startsWith("position "));
  assert.ok(line, printed.join("\n"));
  return line.split(" ").slice(-4).map(Number);
}

// Fingers by id, each event naming only the finger it changes, as a phone
// reports them.
function fingers(page) {
  const session = page.createCDPSession();
  const send = async (type, id, at) => {
    await (await session).send("Input.dispatchTouchEvent", { type, touchPoints: [{ x: at.x, y: at.y, id }] });
  };
  return {
    down: (id, at) => send("touchStart", id, at),
    move: (id, at) => send("touchMove", id, at),
    up: (id, at) => send("touchEnd", id, at),
  };
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const headingChange = (a, b) => Math.abs(((b - a + 540) % 360) - 180);

describe("fingers on a phone", { timeout: 240000 }, () => {
  test("a drag on the stick walks the officer while other fingers tap Run and turn the camera", async () => {
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound" });
    try {
      await waitFor(page, 'expect scene "Main Menu"');
      await command(page, 'store set Mode "Winter"\nstore set CurentLevel 0\nstore set language 0\n' +
                          'load "GamePlayMain"\nrun 9s\nclick /Canvas/MainObjectivePanel/OkButton\nrun 1f');
      await waitFor(page, "expect active GameManager.Player\nexpect field PlayerMovement.moving false");
      const stick = await centreOf(page, "/Canvas/GamePlayControls");
      const run = await centreOf(page, "/Canvas/RunButton");
      const start = await position(page, "/Policemann");
      const touch = fingers(page);

      // Thumb down on the stick and pushed up.
      await touch.down(1, stick);
      for (let i = 1; i <= 8; i++) {
        await touch.move(1, { x: stick.x, y: stick.y - 5 * i });
        await pause(30);
      }
      const pushed = { x: stick.x, y: stick.y - 40 };
      await pause(800);
      await expectGame(page, "expect field TouchStick.held true\nexpect field PlayerMovement.moving true");
      const walked = await position(page, "/Policemann");
      assert.ok(Math.hypot(walked[0] - start[0], walked[2] - start[2]) > 1, `walked from ${start} to ${walked}`);

      // A second finger taps Run; the thumb stays on the stick.
      await touch.down(2, run);
      await pause(100);
      await touch.up(2, run);
      await pause(300);
      await expectGame(page, "expect field PlayerMovement.running true\nexpect field TouchStick.held true");

      // A third finger drags the camera round on the right half.
      const rigBefore = await position(page, "/PlayerCameraRig");
      const drag = { x: 620, y: 150 };
      await touch.down(3, drag);
      for (let i = 1; i <= 10; i++) {
        await touch.move(3, { x: drag.x + 8 * i, y: drag.y });
        await pause(30);
      }
      await touch.up(3, { x: drag.x + 80, y: drag.y });
      await pause(300);
      const rigAfter = await position(page, "/PlayerCameraRig");
      assert.ok(headingChange(rigBefore[3], rigAfter[3]) > 10, `the camera turned: ${rigBefore[3]} -> ${rigAfter[3]}`);
      await expectGame(page, "expect field TouchStick.held true\nexpect field PlayerMovement.moving true");

      // The thumb lifts: the officer stops.
      await touch.up(1, pushed);
      await pause(300);
      await expectGame(page, "expect field TouchStick.held false\nexpect field PlayerMovement.moving false");
      assert.ok(!page.messages.some((m) => m.startsWith("pageerror")), page.messages.join("\n"));
    } finally {
      await page.close();
    }
  });

  test("each language button's centre picks its language, the first tap asking for fullscreen", async () => {
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound" });
    try {
      await waitFor(page, 'expect scene "Main Menu"\nexpect active /Prompts/LanguagePanel');
      // Turkish first: furthest from the default, on the fresh page's very first tap.
      const languages = ["Turkish", "English", "Spanish", "French", "German", "Portuguese"];
      const index = { English: 0, Spanish: 1, French: 2, German: 3, Portuguese: 4, Turkish: 5 };
      for (const [n, language] of languages.entries()) {
        if (n === 1) {
          // The name and sound prompts that follow the first choice, answered.
          await waitFor(page, "expect active /Prompts/InputFieldPanel");
          await command(page, 'type /Prompts/InputFieldPanel/Window/NameField "Sam"\n' +
                              "click /Prompts/InputFieldPanel/Window/OkButton\nrun 1f");
          await waitFor(page, "expect active /Prompts/SoundPanel");
          await command(page, "click /Prompts/SoundPanel/Window/YesButton\nrun 1f");
        }
        if (n > 0) await command(page, "click /Canvas/LanguageButton\nrun 1f");
        if (n === 0) {
          // A phone going fullscreen on the first tap reshapes the page
          // before the game's next frame: the tap must still land where the
          // player saw the button.
          await page.evaluate(() => window.addEventListener("pointerup", () => {
            document.getElementById("canvas").style.width = "50vw";
            window.dispatchEvent(new Event("resize"));
          }, { once: true }));
        }
        await tap(page, `/Prompts/LanguagePanel/Window/Buttons/${language}`);
        await waitFor(page, "expect inactive /Prompts/LanguagePanel");
        const stored = /^\s*language\s*[=:]?\s*(\d+)/m.exec(await store(page));
        assert.equal(Number(stored?.[1]), index[language], `tapped ${language}`);
        if (n === 0) {
          assert.ok(await page.evaluate(() => !!document.fullscreenElement), "fullscreen on the first tap");
          await page.evaluate(() => { document.getElementById("canvas").style.width = ""; });
        }
      }
    } finally {
      await page.close();
    }
  });

  test("one tap on the name field takes the phone keyboard's typing", async () => {
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound" });
    try {
      await waitFor(page, 'expect scene "Main Menu"\nexpect active /Prompts/LanguagePanel');
      await tap(page, "/Prompts/LanguagePanel/Window/Buttons/English");
      await waitFor(page, "expect inactive /Prompts/LanguagePanel\nexpect active /Prompts/InputFieldPanel");
      // Record which event the text box's focus came in: a phone raises its
      // keyboard only for a focus given while the tap is being handled.
      await page.evaluate(() => {
        const entry = document.getElementById("text-entry");
        const focus = entry.focus.bind(entry);
        window.focusedDuring = [];
        entry.focus = (options) => { window.focusedDuring.push(window.event ? window.event.type : "frame"); focus(options); };
      });
      await tap(page, "/Prompts/InputFieldPanel/Window/NameField", { button: false });
      await pause(300);
      const during = await page.evaluate(() => window.focusedDuring);
      assert.ok(during.includes("pointerup"), `the text box was focused in: ${during}`);
      assert.equal(await page.evaluate(() => document.activeElement.id), "text-entry");
      // A phone's keyboard inserts text into the focused box; no key reaches the canvas.
      const session = await page.createCDPSession();
      await session.send("Input.insertText", { text: "Sam" });
      await waitFor(page, 'expect text /Prompts/InputFieldPanel/Window/NameField "Sam"');
      await tap(page, "/Prompts/InputFieldPanel/Window/OkButton");
      await waitFor(page, 'expect store PlayerName "Sam"');
    } finally {
      await page.close();
    }
  });

  test("the wardrobe draws its officer whole", async () => {
    const page = await openGame(browser, server.url, { query: "?fresh&no-sound" });
    try {
      await waitFor(page, 'expect scene "Main Menu"');
      await command(page, 'store set language 0\nstore set Mode "Winter"\nload "CharacterCustomization"\nrun 2s');
      await waitFor(page, 'expect scene "CharacterCustomization"');
      await pause(1500);
      // Down the middle of the picture from the neck to the shoes, the
      // officer covers the backdrop; a model in pieces leaves it showing.
      // Facing the camera he stands with a gap between his legs, so each
      // row is looked at through either leg.
      const shot = await pixels(page);
      const scale = shot.width / (await page.evaluate(() => window.innerWidth));
      const top = await centreOf(page, "/Canvas/CustomizationPanel/Categories/TieTab");
      const bottom = await centreOf(page, "/Canvas/CustomizationPanel/Categories/HatsTab");
      const backdrop = shot.at(Math.round(shot.width * 0.75), Math.round(top.y * scale));
      const legs = [Math.round(shot.width * 0.486), Math.round(shot.width * 0.514)];
      let covered = 0, rows = 0;
      for (let y = Math.round(top.y * scale); y <= Math.round(bottom.y * scale); y += 3, rows++) {
        const on = legs.some((x) => shot.at(x, y).some((v, k) => Math.abs(v - backdrop[k]) > 24));
        if (on) covered++;
      }
      assert.ok(covered / rows > 0.9, `the officer covers ${covered} of ${rows} rows down the middle`);
    } finally {
      await page.close();
    }
  });
});
