// What the browser tests share: the built game served on 127.0.0.1, Debian's
// chromium driven by puppeteer-core (it downloads no browser), and helpers
// that tap the game's elements where a player would and read back what the
// game itself reports.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import puppeteer from "puppeteer-core";

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, "../..");
export const dist = process.env.POLICEDAY_WEB_DIST || join(root, "build/web/dist");

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) if (existsSync(join(dir, name))) return join(dir, name);
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

// Serves dist (or another folder) on a free port; returns { url, stop }.
export async function serve(folder = dist) {
  const child = spawn(process.execPath, [join(root, "app/web/shell/serve.mjs"), folder, "0"],
                      { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((ok, fail) => {
    child.stdout.on("data", (d) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(d));
      if (m) ok(m[1]);
    });
    child.on("exit", (code) => fail(new Error("the server stopped: " + code)));
  });
  return { url, stop: () => child.kill() };
}

// Software WebGL 2 (SwiftShader) in headless mode, and nothing that calls home.
export async function launch({ profile, extraArgs = [] } = {}) {
  const args = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--disable-quic", "--autoplay-policy=no-user-gesture-required", ...extraArgs];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const userDataDir = profile || mkdtempSync(join(tmpdir(), "policeday-chromium-"));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir });
  const close = async () => {
    await browser.close();
    if (!profile) rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, userDataDir, close };
}

export function newProfile() { return mkdtempSync(join(tmpdir(), "policeday-profile-")); }

// A phone held sideways: 844 x 390 CSS pixels at 3 device pixels each, touch.
export const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                       isLandscape: true };

export async function openGame(browser, url, { query = "", viewport = phone } = {}) {
  const page = await browser.newPage();
  page.messages = [];
  page.on("console", (m) => page.messages.push(m.text()));
  page.on("pageerror", (e) => page.messages.push("pageerror: " + e.message));
  await page.setViewport(viewport);
  await page.goto(url + query);
  await page.waitForFunction(() => window.policeday && window.policeday.startedMs > 0, { timeout: 60000 });
  return page;
}

// Scenario lines against the live game; returns the lines they printed.
export async function command(page, lines) {
  return page.evaluate((text) => {
    const start = window.policeday.output.length;
    const result = window.policeday.command(text);
    return { result, printed: window.policeday.output.slice(start) };
  }, lines);
}

// Real frames pass while the test waits, as a player waits.
export async function waitFor(page, predicateLines, { timeout = 30000, every = 250 } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const { printed } = await command(page, predicateLines);
    if (!printed.some((l) => /expected .* found|script error/.test(l))) return;
    if (Date.now() > deadline) throw new Error("timed out waiting for: " + predicateLines + "\n" + printed.join("\n"));
    await new Promise((r) => setTimeout(r, every));
  }
}

// Where the element is in CSS pixels: the game draws a 16:9 picture centred
// in the canvas, which fills the page.
export async function centreOf(page, path) {
  const { printed } = await command(page, `where "${path}"`);
  const line = printed.find((l) => l.startsWith("where "));
  if (!line) throw new Error(`no rectangle for ${path}: ${printed.join("\n")}`);
  const [x, y, w, h] = line.split(" ").slice(-4).map(Number);
  const size = await page.evaluate(() => ({ w: window.innerWidth, h: window.innerHeight }));
  const scale = Math.min(size.w / 1280, size.h / 720);
  const left = (size.w - 1280 * scale) / 2, top = (size.h - 720 * scale) / 2;
  return { x: left + (x + w / 2) * scale, y: top + (720 - (y + h / 2)) * scale };
}

// Taps the element once it is shown and can be pressed, as a player waits
// for a screen to settle before tapping.
export async function tap(page, path, { button = true } = {}) {
  await waitFor(page, `expect active "${path}"` + (button ? `\nexpect interactable "${path}" true` : ""));
  await new Promise((r) => setTimeout(r, 300));
  const p = await centreOf(page, path);
  await page.touchscreen.tap(p.x, p.y);
}

// Waits for a screen as a player would: closing the test ad network's
// full-screen ads that come up on the way, and tapping `retap` again when an
// ad took the tap meant for it.
export async function reachScene(page, name, { retap, timeout = 60000 } = {}) {
  const deadline = Date.now() + timeout;
  const failed = (printed) => printed.some((l) => /expected .* found|script error/.test(l));
  for (;;) {
    const { printed } = await command(page, `expect scene "${name}"`);
    if (!failed(printed)) return;
    if (!failed((await command(page, 'expect active "/Test Ad/Close"')).printed)) {
      await tap(page, "/Test Ad/Close");
      await new Promise((r) => setTimeout(r, 2500));
      const still = failed((await command(page, `expect scene "${name}"`)).printed);
      if (still && retap && !failed((await command(page, `expect active "${retap}"`)).printed)) await tap(page, retap);
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for the scene ${name}: ${printed.join("\n")}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

export async function scene(page) {
  const { printed } = await command(page, "shown");
  const line = printed.join("\n").split("\n").find((l) => l.startsWith("scene: "));
  return line ? line.slice(7) : "";
}

export async function store(page) {
  const { printed } = await command(page, "print store");
  return printed.join("\n");
}

// The page's pixels as RGBA, decoded from a screenshot (8-bit RGB(A) PNG).
export async function pixels(page) {
  const png = Buffer.from(await page.screenshot({ type: "png" }));
  let at = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString("ascii", at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") { width = data.readUInt32BE(0); height = data.readUInt32BE(4); channels = data[9] === 6 ? 4 : 3; }
    if (type === "IDAT") idat.push(data);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = 255;
    }
    previous = line;
  }
  return { width, height, at: (x, y) => [...out.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)] };
}
