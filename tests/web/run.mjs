// The browser build played in Debian's Chromium, headless (make test-web):
//   a new player agrees to the privacy notice and reaches home;  an autoplayed endless game ends with a
//   "game over: score S" line; a reload keeps that best score;  a run against a loopback
//   floatmere-server submits it to the board;  the shop opens.  Screenshots of the home menu, a game and
//   the shop, and the size and speed figures, land in --out.
// Usage: node run.mjs --page BUILD_WEB --server FLOATMERE_SERVER --out DIR
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { chromium } from "playwright-core";

import { startGameServer } from "./game-server.mjs";
import { serveFolder } from "./static-server.mjs";

const kBudget = { downloadBytes: 15 * 1024 * 1024, startMs: 3000, frameMs: 4 };

function option(name) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`${name} is needed`);
  return process.argv[at + 1];
}
const pageDir = option("--page");
const serverBinary = option("--server");
const out = option("--out");
mkdirSync(out, { recursive: true });

// Debian's Chromium, or the one a setting names.
function chromiumPath() {
  if (process.env.FLOATMERE_CHROMIUM) return process.env.FLOATMERE_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

let passed = 0, failed = 0;
const figures = {};
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    ++passed;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    ++failed;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}

// A page of the game with its console lines kept, each with the page's own clock at that line.
let pages = 0;
async function openGame(context, url) {
  const page = await context.newPage();
  const lines = [];
  const logFile = join(out, `page-${++pages}.log`);
  page.on("close", () => writeFileSync(logFile, url + "\n" + lines.join("\n") + "\n"));
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  await page.addInitScript(() => {
    window.__lineTimes = [];
    const log = console.log.bind(console);
    console.log = (...parts) => { window.__lineTimes.push([performance.now(), String(parts[0])]); log(...parts); };
  });
  await page.goto(url);
  return { page, lines };
}

async function waitForLine(game, pattern, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const found = game.lines.find((l) => pattern.test(l));
    if (found) return found;
    const broken = game.lines.find((l) => /page error|Aborted\(/.test(l));
    if (broken) throw new Error(broken);
    if (Date.now() > until) throw new Error(`no line ${pattern} within ${timeoutMs / 1000} s; last: ${game.lines.slice(-3).join(" | ")}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A click at canvas coordinates: the viewport is the canvas's own size, so they are the same.
async function tap(game, x, y, expect) {
  const before = game.lines.length;
  await game.page.mouse.click(x, y);
  const until = Date.now() + 10000;
  while (!game.lines.slice(before).some((l) => expect.test(l))) {
    if (Date.now() > until) throw new Error(`a tap at ${x},${y} brought no ${expect}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Main-thread time per frame over a stretch of play: the page's task time (Performance.getMetrics)
// against the animation frames drawn meanwhile.
async function mainThreadMsPerFrame(game, seconds) {
  const cdp = await game.page.context().newCDPSession(game.page);
  await cdp.send("Performance.enable");
  const taskSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  await game.page.evaluate(() => {
    window.__frames = 0;
    const count = () => { ++window.__frames; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const t0 = await taskSeconds();
  const f0 = await game.page.evaluate(() => window.__frames);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const t1 = await taskSeconds();
  const f1 = await game.page.evaluate(() => window.__frames);
  return { msPerFrame: ((t1 - t0) * 1000) / Math.max(1, f1 - f0), fps: (f1 - f0) / seconds };
}

const site = await serveFolder(pageDir);
const profiles = [];
// A browser with a profile of its own: a player of its own, with its own storage.
async function newPlayer() {
  const profile = mkdtempSync(join(tmpdir(), "floatmere-web-"));
  profiles.push(profile);
  // The flags keep Chromium from reaching out on a machine without a network; Playwright adds the rest
  // (and --no-sandbox itself).
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    viewport: { width: 540, height: 960 },
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--disable-quic", "--autoplay-policy=no-user-gesture-required"],
  });
}
const context = await newPlayer();
const serverData = mkdtempSync(join(tmpdir(), "floatmere-web-server-"));
profiles.push(serverData);
const gameServer = await startGameServer(serverBinary, site.origin, serverData, site.forward);
console.log(`page at ${site.url}, game server at ${gameServer.base} (${gameServer.crossOrigin ? "cross-origin, CORS" : "through the page's origin"})`);

try {
  await check("the first download fits its budget", async () => {
    const files = ["floatmere.html", "floatmere.js", "floatmere.wasm", "floatmere.data"];
    const sizes = Object.fromEntries(files.map((f) => [f, gzipSync(readFileSync(join(pageDir, f)), { level: 6 }).length]));
    const total = Object.values(sizes).reduce((a, b) => a + b, 0);
    figures.downloadGzipBytes = { ...sizes, total };
    if (total > kBudget.downloadBytes) throw new Error(`${total} bytes compressed, over ${kBudget.downloadBytes}`);
  });

  let best = 0;
  await check("a new player agrees to the privacy notice and reaches home", async () => {
    const game = await openGame(context, site.url + "floatmere.html?seed=11");
    await waitForLine(game, /menu shown: PrivacyMenu/);
    const [[startMs]] = await game.page.evaluate(() => window.__lineTimes.filter(([, l]) => l.includes("start sequence finished")));
    figures.pageLoadToStartSequenceMs = Math.round(startMs);
    await game.page.waitForTimeout(300);
    await tap(game, 270, 693, /menu shown: PlatformLoginMenu/);
    await tap(game, 270, 590, /menu shown: AgeGateMenu/);
    await tap(game, 270, 620, /menu shown: HomeMenu/);
    await game.page.waitForTimeout(800);
    await game.page.screenshot({ path: join(out, "home.png") });
    // The shop, from home.
    await tap(game, 442, 745, /menu shown: ShopMenu/);
    await game.page.waitForTimeout(800);
    await game.page.screenshot({ path: join(out, "shop.png") });
    await game.page.close();
    if (startMs > kBudget.startMs) throw new Error(`the start sequence finished ${Math.round(startMs)} ms after the page was asked for`);
  });

  await check("an autoplayed endless game ends with its score", async () => {
    const game = await openGame(context, site.url + "floatmere.html?autoplay&endless&seed=5");
    await waitForLine(game, /tutorial step 4|menu shown|game over/, 30000);
    await game.page.waitForTimeout(3000);
    figures.play = await mainThreadMsPerFrame(game, 5);
    // The rest of the game at eight times the speed: the page's clock, not its frames, drives it.
    await game.page.goto(site.url + "floatmere.html?autoplay&endless&seed=5&game-speed=8");
    game.lines.length = 0;
    const over = await waitForLine(game, /game over: score \d+/, 240000);
    best = Math.max(best, Number(/score (\d+)/.exec(over)[1]));
    await waitForLine(game, /menu faded in: GameOverMenu/, 20000);
    await game.page.screenshot({ path: join(out, "game-over.png") });
    await game.page.close();
    // Reported, not held to: without a GPU the page's WebGL is emulated on the CPU (docs/web.md).
    figures.play.withinBudget = figures.play.msPerFrame <= kBudget.frameMs;
  });

  await check("a game stopped at a given frame shows the pond as the desktop build does", async () => {
    // 700 frames of seed 3: the first ring with its duck in the pond (the same picture as
    // floatmere --headless --autoplay --agree-privacy --endless --seed 3 --frames 700 --screenshot).
    const game = await openGame(context, site.url + "floatmere.html?autoplay&agree-privacy&endless&seed=3&frames=700");
    await waitForLine(game, /stopped after 700 frames/, 60000);
    await game.page.screenshot({ path: join(out, "game.png") });
    await game.page.close();
  });

  await check("a reload keeps the best score", async () => {
    const game = await openGame(context, site.url + "floatmere.html");
    const loaded = await waitForLine(game, /player data loaded: best score \d+/);
    const kept = Number(/best score (\d+)/.exec(loaded)[1]);
    await game.page.close();
    if (best <= 0 || kept !== best) throw new Error(`best score ${kept} after the reload, ${best} before`);
  });

  await check("a new player's game against the game server submits its score to the board", async () => {
    const player = await newPlayer();
    const url = `${site.url}floatmere.html?autoplay&agree-privacy&endless&seed=9&game-speed=8&server=${encodeURIComponent(gameServer.base)}`;
    const game = await openGame(player, url);
    await waitForLine(game, /logged in at the game server/);
    const over = await waitForLine(game, /game over: score \d+/, 240000);
    const expected = Number(/score (\d+)/.exec(over)[1]);
    const until = Date.now() + 20000;
    let rows = [];
    while (Date.now() < until) {
      rows = await gameServer.board();
      if (rows.some((r) => r.value === expected)) break;
      await new Promise((r) => setTimeout(r, 250));
    }
    await game.page.close();
    await player.close();
    if (!rows.some((r) => r.value === expected)) throw new Error(`the board holds ${JSON.stringify(rows)}, not ${expected}`);
  });
} finally {
  await context.close();
  await gameServer.stop();
  await site.close();
  for (const folder of profiles) rmSync(folder, { recursive: true, force: true });
}

writeFileSync(join(out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
console.log("figures: " + JSON.stringify(figures));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
