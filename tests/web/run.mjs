// The browser build played in Debian's Chromium, headless (make test-web):
//   a new player agrees to the privacy notice and walks through home, the shop, the settings, a story
//   chat and the tutorial's first cards;  the level mode (a level and the boss) and the leisure mode
//   played from their menus;  an autoplayed endless game ends with a "game over: score S" line, and its
//   replay, read back from the page's IndexedDB, plays the same in the desktop build;  a reload keeps
//   that best score;  the pond at a fixed frame is the desktop build's picture;  a run against a
//   loopback floatmere-server submits to the board.  Screenshots of every step, and the size and speed
//   figures, land in --out.
// Usage: node run.mjs --page BUILD_WEB --server FLOATMERE_SERVER --native FLOATMERE --out DIR
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { chromium } from "playwright-core";

import { startGameServer } from "./game-server.mjs";
import { nativeScreenshot, playReplayNatively } from "./native-game.mjs";
import { frameCost, openGame, pictureDifference, waitForLine, walk } from "./page-kit.mjs";
import { serveFolder } from "./static-server.mjs";

const kBudget = { downloadBytes: 15 * 1024 * 1024, startMs: 3000, frameMs: 4 };

function option(name) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`${name} is needed`);
  return process.argv[at + 1];
}
const pageDir = option("--page");
const serverBinary = option("--server");
const nativeBinary = option("--native");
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

// A new player's first visit, tapped through as a player would: [what, x, y, line it brings (none: the
// screen must change), screenshot]. The first endless game of a new player is the tutorial.
const kFirstVisit = [
  ["agree to the privacy notice", 270, 693, /menu shown: PlatformLoginMenu/, "login"],
  ["log in", 270, 590, /menu shown: AgeGateMenu/, "age-gate"],
  ["pass the age gate", 270, 620, /menu shown: HomeMenu/, "home"],
  ["open the shop", 442, 745, /menu shown: ShopMenu/, "shop"],
  ["go home from the shop", 55, 65, /menu shown: HomeMenu/, "home-from-shop"],
  ["open the settings", 490, 60, /menu shown: SettingsMenu/, "settings"],
  ["close the settings", 480, 210, /menu hidden: SettingsMenu/, "settings-closed"],
  ["open the stories", 212, 745, /menu shown: StoryMenu/, "stories"],
  ["open the first chat", 270, 350, /menu shown: StoryDialogueMenu/, "chat"],
  ["start chatting", 270, 618, null, "chat-started"],
  ["let the first lines come, up to the button to read on", null, null, 5000, "chat-first-lines"],
  ["read on", 270, 895, null, "chat-read-on"],
  ["leave the chat", 70, 50, /menu hidden: StoryDialogueMenu/, "chat-left"],
  ["go home from the stories", 55, 75, /menu shown: HomeMenu/, "home-from-stories"],
  ["choose a game", 270, 610, /menu shown: GameModeMenu/, "mode"],
  ["start the endless game: the tutorial", 270, 315, /tutorial step 0/, "tutorial-0"],
  ["the tutorial's second card", 270, 715, /tutorial step 1/, "tutorial-1"],
  ["the tutorial's third card", 270, 715, /tutorial step 2/, "tutorial-2"],
  ["the tutorial's fourth card", 270, 715, /tutorial step 3/, "tutorial-3"],
];

// The other modes from their menus, by a player who has agreed to the notice, the pond played by the
// scripted player at eight times the speed: [name, extra address settings, steps].
const kToMode = [["choose a game", 270, 610, /menu shown: GameModeMenu/, "mode"]];
const kModes = [
  ["the level mode plays a level from its preparation menu", "first-level=1", [
    ...kToMode,
    ["open the level mode", 270, 450, /menu hidden: LoadingMenu/, "level-preparation"],
    ["start the run", 270, 792, /level run: \d+ levels and the boss/, "level-1"],
    ["play it to its end", null, null, /level 1 (won|lost)/, "level-1-over", 60000]]],
  ["the level mode's boss level", "first-level=11", [
    ...kToMode,
    ["open the level mode", 270, 450, /menu hidden: LoadingMenu/, "boss-preparation"],
    ["start the run at the boss", 270, 792, /boss: life/, "boss", 20000]]],
  ["the leisure mode plays a game from its menu", "", [
    ...kToMode,
    ["open the leisure mode", 270, 585, /menu shown: LeisureMenu/, "leisure-menu"],
    ["choose a game of two minutes", 210, 210, null, "leisure-two-minutes"],
    ["start the leisure game", 270, 818, /menu hidden: LeisureMenu/, "leisure"],
    ["play it to its end", null, null, /leisure over: score \d+/, "leisure-over", 60000]]],
];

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

  await check("a new player agrees to the privacy notice, visits the shop, settings and a chat, and starts the tutorial", async () => {
    const player = await newPlayer();
    const game = await openGame(player, site.url + "floatmere.html?seed=11", out);
    await waitForLine(game, /menu shown: PrivacyMenu/);
    const [[startMs]] = await game.page.evaluate(() => window.__lineTimes.filter(([, l]) => l.includes("start sequence finished")));
    figures.pageLoadToStartSequenceMs = Math.round(startMs);
    await game.page.waitForTimeout(300);
    await walk(game, kFirstVisit);
    await game.page.close();
    await player.close();
    if (startMs > kBudget.startMs) throw new Error(`the start sequence finished ${Math.round(startMs)} ms after the page was asked for`);
  });

  for (const [name, settings, steps] of kModes) {
    await check(name, async () => {
      const game = await openGame(context, `${site.url}floatmere.html?autoplay&agree-privacy&seed=3&game-speed=8&${settings}`, out);
      await waitForLine(game, /menu shown: HomeMenu/);
      await game.page.waitForTimeout(500);
      await walk(game, steps);
      await game.page.close();
    });
  }

  let best = 0;
  await check("an autoplayed endless game ends with its score, and keeps its replay", async () => {
    const game = await openGame(context, site.url + "floatmere.html?autoplay&endless&seed=5", out);
    await waitForLine(game, /tutorial step 4|menu shown|game over/, 30000);
    await game.page.waitForTimeout(3000);
    figures.play = await frameCost(game, 5, 2);
    await game.page.screenshot({ path: join(out, "game.png") });
    // The rest of the game at eight times the speed: the page's clock, not its frames, drives it.
    await game.page.goto(site.url + "floatmere.html?autoplay&endless&seed=5&game-speed=8");
    game.lines.length = 0;
    const over = await waitForLine(game, /game over: score \d+/, 240000);
    best = Math.max(best, Number(/score (\d+)/.exec(over)[1]));
    await waitForLine(game, /menu faded in: GameOverMenu/, 20000);
    await game.page.screenshot({ path: join(out, "game-over.png") });
    // Ended as leaving the page ends it, and written back to IndexedDB; a later page reads it (below).
    const saved = await game.page.evaluate(() => {
      Module._floatmere_page_closed();
      return new Promise((done) => FS.syncfs(false, (error) => done(error ? String(error) : "")));
    });
    await game.page.close();
    if (saved) throw new Error(`the data folder was not written back: ${saved}`);
    // Held to only in its calmest stretch: the machine is shared, and a busy neighbour slows a stretch.
    figures.play.budgetMs = kBudget.frameMs;
    figures.play.withinBudget = figures.play.calmestMs <= kBudget.frameMs;
    if (!figures.play.withinBudget) throw new Error(`a frame of play takes ${figures.play.calmestMs} ms of the main thread at best, over ${kBudget.frameMs}`);
  });

  await check("a reload keeps the best score, and the game's replay plays the same in the desktop build", async () => {
    const game = await openGame(context, site.url + "floatmere.html", out);
    const loaded = await waitForLine(game, /player data loaded: best score \d+/);
    const kept = Number(/best score (\d+)/.exec(loaded)[1]);
    const replays = await game.page.evaluate(() =>
      FS.readdir("/floatmere/replays").filter((f) => f.endsWith(".replay")).map((f) => [f, FS.readFile("/floatmere/replays/" + f, { encoding: "utf8" })]));
    await game.page.close();
    if (best <= 0 || kept !== best) throw new Error(`best score ${kept} after the reload, ${best} before`);
    const ended = replays.filter(([, text]) => /^end .*"how":"page closed"/m.test(text) && new RegExp(`"score":${best}\\b`).test(text.slice(text.lastIndexOf("\nend "))));
    if (ended.length === 0) throw new Error(`no replay of the game of ${best} among ${replays.map(([f]) => f).join(", ")}`);
    const [file, text] = ended[ended.length - 1];
    figures.replayBytes = text.length;
    const { status, verdict } = playReplayNatively(nativeBinary, text, join(out, "endless.replay"));
    if (status !== 0) throw new Error(`${file} in the desktop build (status ${status}): ${verdict}${/recorded by version/.test(verdict) ? " (configure both builds at the same revision)" : ""}`);
  });

  await check("a game stopped at a given frame shows the pond as the desktop build does", async () => {
    // 700 frames of seed 3 (the first ring with its duck in the pond), by a new player on both sides.
    const args = ["autoplay", "agree-privacy", "endless", "seed=3", "frames=700"];
    const player = await newPlayer();
    const game = await openGame(player, site.url + "floatmere.html?" + args.join("&"), out);
    await waitForLine(game, /stopped after 700 frames/, 60000);
    const browser = await game.page.screenshot({ path: join(out, "pond-700.png") });
    await game.page.close();
    await player.close();
    const desktop = nativeScreenshot(nativeBinary, args.flatMap((a) => ["--" + a.split("=")[0], ...a.split("=").slice(1)]), join(out, "pond-700-desktop.png"));
    // The bounds the desktop's own drawing paths are held to against each other.
    const difference = await pictureDifference(context, browser, desktop);
    figures.pondPicture = difference;
    if (!(difference.meanLevels < 0.25 && difference.farShare < 0.003)) throw new Error(`the pictures differ: ${JSON.stringify(difference)}`);
  });

  await check("a new player's game against the game server submits its score to the board", async () => {
    const player = await newPlayer();
    const url = `${site.url}floatmere.html?autoplay&agree-privacy&endless&seed=9&game-speed=8&server=${encodeURIComponent(gameServer.base)}`;
    const game = await openGame(player, url, out);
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
