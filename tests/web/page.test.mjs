// The browser build in Debian's headless Chromium, as a player on a phone meets it: the
// page opens on the title, a tap leaves it, stage 1 is played with a finger dragged into
// the ring's sector, the result shows, and the progress is there again after a reload.
//
// Needs the page built (scripts/web-build) and chromium; run by scripts/test. Screenshots
// go to $CHROMA_WEB_SHOTS (else a fresh temporary folder, named in the output).
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import puppeteer from "puppeteer-core";

import { serve } from "../../scripts/web_server.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const pageDir = process.env.CHROMA_WEB_PAGE || path.join(root, "build-web/web");
const shots = process.env.CHROMA_WEB_SHOTS || mkdtempSync(path.join(tmpdir(), "chromawalk-web-"));
const viewport = { width: 1280, height: 720, hasTouch: true, isMobile: false };

let server, browser, page, address, profile;

before(async () => {
  server = await serve(pageDir);
  address = `http://127.0.0.1:${server.address().port}/`;
  profile = mkdtempSync(path.join(tmpdir(), "chromawalk-profile-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    // WebGL on the CPU (SwiftShader), which Chromium no longer falls back to by itself.
    "--enable-unsafe-swiftshader",
    `--window-size=${viewport.width},${viewport.height}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMA_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args,
  });
  page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  console.log(`screenshots in ${shots}`);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// ---- reading the game

async function status() {
  return page.evaluate(() => (window.Module && window.Module.chromaStatus) || "");
}
function field(line, key) {
  const m = new RegExp(`(?:^| )${key}=(\\S+)`).exec(line);
  return m ? m[1] : undefined;
}
// Polls the game's status line until `accept` takes it; fails with the last line seen.
async function waitForStatus(accept, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let line = "";
  while (Date.now() < end) {
    line = await status();
    if (accept(line)) return line;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  assert.fail(`${what}: not seen within ${timeoutMs} ms; the game says "${line}"`);
}
async function frames(count) {
  await page.evaluate(
    (n) => new Promise((resolve) => {
      const tick = () => (--n <= 0 ? resolve() : requestAnimationFrame(tick));
      requestAnimationFrame(tick);
    }),
    count,
  );
}
async function open(query = "") {
  await page.goto(address + query);
  await page.waitForFunction(() => document.documentElement.dataset.state !== "loading", {
    timeout: 30000,
  });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.state), "running");
}
async function screenshot(name) {
  const file = path.join(shots, name);
  const png = await page.screenshot({ path: file });
  // A blank canvas packs into a few hundred bytes; a drawn scene into tens of thousands.
  assert.ok(png.length > 10000, `${name} looks blank (${png.length} bytes)`);
  return file;
}

// ---- playing it

// A finger pressed in the middle of the playfield and dragged outwards along the middle of
// the colour's ring sector (clockwise from straight up, 45 degrees apart), a frame a step,
// so that the game sees it cross the ring.
async function dragToSector(colour) {
  const x = viewport.width / 2, y = viewport.height / 2;
  const angle = (colour * Math.PI) / 4;
  const dx = Math.sin(angle), dy = -Math.cos(angle);
  await page.touchscreen.touchStart(x, y);
  await frames(2);
  for (let r = 12; r <= Math.min(x, y) * 0.9; r += 12) {
    await page.touchscreen.touchMove(x + dx * r, y + dy * r);
    await frames(1);
  }
  await page.touchscreen.touchEnd();
}

function readReplay(stage) {
  const file = path.join(root, "data/replays", `stage${String(stage).padStart(2, "0")}.replay`);
  return readFileSync(file, "utf8")
    .split("\n")
    .map((line) => line.replace(/#.*/, "").trim())
    .filter(Boolean)
    .map((line) => line.split(/\s+/).map(Number))
    .map(([frame, colour]) => ({ seconds: frame / 60, colour }));
}

// ---- the stories

test("the title shows, and a tap after a second leaves it", async () => {
  await open();
  await waitForStatus((line) => field(line, "scene") === "TitleScene", "the title");
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const marks = await page.evaluate(() =>
    performance
      .getEntriesByType("mark")
      .filter((mark) => mark.name.startsWith("chromawalk-"))
      .map((mark) => `${mark.name.slice(11)} ${Math.round(mark.startTime)} ms`)
      .join(", "),
  );
  console.log(`after navigation: ${marks}`);
  console.log(`title: ${await screenshot("title.png")}`);
  await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
  const line = await waitForStatus((l) => field(l, "scene") !== "TitleScene", "a scene after the title");
  console.log(`after the tap: ${line}`);
});

test("stage 1 is cleared by dragging a finger into the red sector", async () => {
  // Frames of 1/60 s each: the touches land at the game times the replay gives, however
  // slowly a busy machine draws.
  await open("?stage=1&clock=fixed");
  let line = await waitForStatus((l) => field(l, "scene") === "Stage1", "stage 1");
  assert.equal(field(line, "stars"), "0", "a fresh profile has no stars yet");
  for (const action of readReplay(1)) {
    // A little early: the finger crosses into the ring a few frames after it is pressed.
    await waitForStatus((l) => +field(l, "seconds") >= action.seconds - 0.05, `${action.seconds} s`);
    await dragToSector(action.colour);
  }
  line = await waitForStatus((l) => field(l, "stars") === "3", "three stars", 60000);
  console.log(`result: ${line}`);
  console.log(`result: ${await screenshot("stage1-result.png")}`);
  // The clear was committed to the store, and the store copied to IndexedDB.
  await page.waitForFunction(
    () => +(document.documentElement.dataset.saves || 0) > 0 && !window.Module.chromaStoreSync.running,
    { timeout: 10000 },
  );
});

test("the progress survives a reload", async () => {
  await open("?stage=1");
  const line = await waitForStatus((l) => field(l, "scene") === "Stage1", "stage 1 again");
  assert.equal(field(line, "stars"), "3", "the stars earned before the reload");
});

test("a hidden page stands still and goes on where it was", async () => {
  await open("?stage=1");
  await waitForStatus((l) => field(l, "scene") === "Stage1" && +field(l, "seconds") > 0.5, "stage 1");
  const setHidden = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", {
        configurable: true,
        get: () => (h ? "hidden" : "visible"),
      });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  await setHidden(true);
  await frames(2);
  const hiddenAt = +field(await status(), "seconds");
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.equal(+field(await status(), "seconds"), hiddenAt, "no game time passes while hidden");
  await setHidden(false);
  const line = await waitForStatus((l) => +field(l, "seconds") > hiddenAt, "the game going on");
  // The second spent hidden is not one long step when the page comes back.
  assert.ok(+field(line, "seconds") - hiddenAt < 0.5, line);
});

test("a browser without WebGL 2 is told so, in its language", async () => {
  const strings = JSON.parse(readFileSync(path.join(root, "data/strings/strings.json"), "utf8"));
  const text = strings.strings.find((entry) => entry.id === "web.no_webgl2");
  for (const language of ["en-US", "ja-JP"]) {
    const bare = await browser.newPage();
    await bare.setViewport(viewport);
    await bare.evaluateOnNewDocument((lang) => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
      };
      Object.defineProperty(navigator, "language", { get: () => lang });
    }, language);
    await bare.goto(address);
    const shown = await bare.evaluate(() => ({
      state: document.documentElement.dataset.state,
      message: document.getElementById("message").innerText,
      loaded: !!document.querySelector('script[src="chromawalk.js"]'),
    }));
    assert.equal(shown.state, "no-webgl2");
    assert.equal(shown.message.trim(), text[language.slice(0, 2)]);
    assert.equal(shown.loaded, false, "the game is not even downloaded");
    await bare.close();
  }
});
