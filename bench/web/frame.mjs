// The web build's frame in level 0 in winter at 1280 x 720, in headless
// chromium with software WebGL 2 (SwiftShader), beside the native window's
// frame under Mesa's software renderer (llvmpipe), both measured here in the
// same run and the same scene: the player walking, past the opening
// cutscene. The page waits for each frame's drawing (its frame-times
// option), as the native swap does, so both count the rendering itself.
// Also the download (gzip-compressed) and the page load times.
// Goals: web median at most 2x the native median, download under 15 MB,
// page load to the first frame under 3 s.
//
// Run pinned to two cores, as CI's machine has:
//   taskset -c 0,1 node bench/web/frame.mjs   (after scripts/web/build.sh and the release build)
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { command, dist, launch, openGame, root, serve, waitFor } from "../../tests/web/support.mjs";

const frames = Number(process.env.FRAMES || 300);
const setup = ['store set Mode "Winter"', "store set CurentLevel 0", 'load "GamePlayMain"', "run 9s",
               "click /Canvas/MainObjectivePanel/OkButton", "key down w", "run 1s"];
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

function nativeFrames() {
  const folder = mkdtempSync(join(tmpdir(), "policeday-bench-"));
  const script = ["launch", "store clear", ...setup, "render on", `run ${frames}f`, "render off"].join("\n");
  writeFileSync(join(folder, "bench.scn"), script + "\n");
  const run = spawnSync(join(root, "build/release/app/game/policeday"),
    ["--virtual-display", "--no-sound", "--quiet", "--size", "1280x720", "--data", join(folder, "data"),
     "--fresh-data", "--data-root", join(root, "data"), "--frame-times", join(folder, "frames.txt"),
     "--script", join(folder, "bench.scn")],
    { env: { ...process.env, DISPLAY: "", LIBGL_ALWAYS_SOFTWARE: "1", GALLIUM_DRIVER: "llvmpipe", LP_NUM_THREADS: "2",
             SDL_AUDIODRIVER: "dummy" }, encoding: "utf8" });
  const times = (() => { try { return readFileSync(join(folder, "frames.txt"), "utf8"); } catch { return ""; } })();
  rmSync(folder, { recursive: true, force: true });
  if (run.status !== 0) throw new Error("the native window did not run: " + run.stdout + run.stderr);
  return times.split("\n").map((l) => l.split(" ")).filter((w) => w[0] === "frame" && w[4] === "-").map((w) => Number(w[1]));
}

async function webFrames(url) {
  const { browser, close } = await launch({ extraArgs: ["--disable-gpu-vsync", "--disable-frame-rate-limit"] });
  try {
    const loadStart = Date.now();
    const page = await openGame(browser, url, {
      query: "?fresh&no-sound&frame-times=/tmp/frames.txt",
      viewport: { width: 1280, height: 720, deviceScaleFactor: 1 },
    });
    const firstFrameMs = await page.evaluate(() => window.policeday.startedMs);
    await waitFor(page, 'expect scene "Main Menu"', { every: 50 });
    const mainMenuMs = Date.now() - loadStart;
    const set = await command(page, setup.join("\n"));
    if (set.printed.some((l) => /script error|expected .* found/.test(l))) throw new Error(set.printed.join("\n"));
    const read = () => page.evaluate(() => new TextDecoder().decode(Module.FS.readFile("/tmp/frames.txt")).split("\n"));
    const before = (await read()).length;
    await page.waitForFunction((n) => window.policeday.frames() >= n, { timeout: 600000, polling: 500 },
                               (await page.evaluate(() => window.policeday.frames())) + frames);
    const lines = (await read()).slice(before);
    const shown = (await command(page, "shown")).printed.join("\n");
    if (!/scene: GamePlayMain/.test(shown) || !/fog: 1/.test(shown)) throw new Error("not level 0 in winter:\n" + shown);
    await page.screenshot({ path: join(root, "build/web/test-output/bench-web.png") });
    const web = lines.map((l) => l.split(" ")).filter((w) => w[0] === "frame" && w[4] === "-").map((w) => Number(w[1]));
    return { web, firstFrameMs, mainMenuMs };
  } finally {
    await close();
  }
}

function downloadBytes() {
  let raw = 0, compressed = 0;
  for (const name of readdirSync(dist)) {
    const body = readFileSync(join(dist, name));
    raw += body.length;
    compressed += gzipSync(body, { level: 9 }).length;
  }
  return { raw, compressed };
}

const server = await serve();
try {
  const native = nativeFrames();
  const { web, firstFrameMs, mainMenuMs } = await webFrames(server.url);
  const size = downloadBytes();
  const nativeMs = median(native), webMs = median(web);
  const mb = (n) => (n / 1048576).toFixed(2);
  console.log(`level 0 winter 1280x720: web median ${webMs.toFixed(2)} ms over ${web.length} frames, ` +
              `native median ${nativeMs.toFixed(2)} ms over ${native.length} frames: ` +
              `${(webMs / nativeMs).toFixed(2)}x (goal <= 2x)`);
  console.log(`download: ${mb(size.compressed)} MB gzip-compressed, ${mb(size.raw)} MB raw (goal < 15 MB)`);
  console.log(`page load: first frame ${(firstFrameMs / 1000).toFixed(2)} s (goal < 3 s), ` +
              `main menu ${(mainMenuMs / 1000).toFixed(2)} s (the splash screen stays 10 s by design)`);
} finally {
  server.stop();
}
