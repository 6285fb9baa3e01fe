// Driving the game's page: its console lines, taps at canvas coordinates, walks through menus, the
// main thread's time per frame, and pictures compared pixel by pixel.
import { writeFileSync } from "node:fs";
import { join } from "node:path";

// A page of the game with its console lines kept, each with the page's own clock at that line.
let pages = 0;
export async function openGame(context, url, out) {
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
  return { page, lines, out };
}

// The first line (from line `from` on) that matches; a page error or an abort fails at once.
export async function waitForLine(game, pattern, timeoutMs = 30000, from = 0) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const found = game.lines.slice(from).find((l) => pattern.test(l));
    if (found) return found;
    const broken = game.lines.find((l) => /page error|Aborted\(/.test(l));
    if (broken) throw new Error(broken);
    if (Date.now() > until) throw new Error(`no line ${pattern} within ${timeoutMs / 1000} s; last: ${game.lines.slice(-3).join(" | ")}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A click at canvas coordinates (the viewport is the canvas's own size, so they are the same) that must
// bring a line matching `expect`.
export async function tap(game, x, y, expect, timeoutMs = 10000) {
  const before = game.lines.length;
  await game.page.mouse.click(x, y);
  try {
    return await waitForLine(game, expect, timeoutMs, before);
  } catch (error) {
    throw new Error(`a tap at ${x},${y} brought no ${expect} (${error.message})`);
  }
}

// Steps of a walk through the game: [what, x, y, expect, shot, timeout]. A step taps at x, y (x null:
// no tap, it waits only) and waits for a line matching `expect` (a number: waits that many ms); one
// without a line to expect (a chat's next lines) must change the picture. Every step leaves its
// screenshot, `shot`.png, once the menus it brought have faded in.
export async function walk(game, steps) {
  let picture = await game.page.screenshot();
  let since = game.lines.length;  // a waiting step takes the lines since the last tap
  for (const [what, x, y, expect, shot, timeoutMs] of steps) {
    try {
      if (x === null && typeof expect === "number") {
        await game.page.waitForTimeout(expect);
      } else if (x === null) {
        await waitForLine(game, expect, timeoutMs, since);
      } else {
        since = game.lines.length;
        if (expect) await tap(game, x, y, expect, timeoutMs);
        else await game.page.mouse.click(x, y);
      }
      await game.page.waitForTimeout(800);
      const next = await game.page.screenshot({ path: join(game.out, shot + ".png") });
      if (expect === null && next.equals(picture)) throw new Error("the screen did not change");
      picture = next;
    } catch (error) {
      throw new Error(`${what}: ${error.message}`);
    }
  }
}

// Main-thread time per frame in `windows` stretches of `seconds` each: the page's task time
// (Performance.getMetrics) against the animation frames drawn meanwhile.
export async function frameCost(game, windows, seconds) {
  const cdp = await game.page.context().newCDPSession(game.page);
  await cdp.send("Performance.enable");
  const taskSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  await game.page.evaluate(() => {
    window.__frames = 0;
    const count = () => { ++window.__frames; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const msPerFrame = [];
  let frames = 0;
  for (let i = 0; i < windows; ++i) {
    const t0 = await taskSeconds(), f0 = await game.page.evaluate(() => window.__frames);
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const t1 = await taskSeconds(), f1 = await game.page.evaluate(() => window.__frames);
    msPerFrame.push(Number((((t1 - t0) * 1000) / Math.max(1, f1 - f0)).toFixed(2)));
    frames += f1 - f0;
  }
  await cdp.detach();
  const sorted = [...msPerFrame].sort((a, b) => a - b);
  return { msPerFrame, calmestMs: sorted[0], medianMs: sorted[Math.floor(sorted.length / 2)], fps: Number((frames / (windows * seconds)).toFixed(1)) };
}

// How far two PNG pictures of the same size are apart, decoded by the browser: the mean difference per
// channel in levels, and the share of pixels off by more than 48 levels in some channel.
export async function pictureDifference(context, pngA, pngB) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ([a, b]) => {
      const pixels = async (base64) => {
        const image = new Image();
        image.src = "data:image/png;base64," + base64;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const p = await pixels(a), q = await pixels(b);
      if (p.width !== q.width || p.height !== q.height) return { sizes: [p.width, p.height, q.width, q.height] };
      let sum = 0, far = 0;
      for (let i = 0; i < p.data.length; i += 4) {
        let most = 0;
        for (let k = 0; k < 3; ++k) {
          const d = Math.abs(p.data[i + k] - q.data[i + k]);
          sum += d;
          most = Math.max(most, d);
        }
        if (most > 48) ++far;
      }
      const count = p.data.length / 4;
      return { meanLevels: sum / (3 * count), farShare: far / count };
    }, [pngA.toString("base64"), pngB.toString("base64")]);
  } finally {
    await page.close();
  }
}
