// The desktop build, run headless beside the browser's: its picture of a frame, and its playback of a
// replay the page recorded.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

function run(binary, args) {
  const dataDir = mkdtempSync(join(tmpdir(), "floatmere-native-"));
  try {
    const result = spawnSync(binary, [...args, "--data-dir", dataDir], { encoding: "utf8", timeout: 120000 });
    return { status: result.status, output: (result.stdout || "") + (result.stderr || "") };
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
}

// The picture the desktop build draws headless after `args` (a PNG).
export function nativeScreenshot(binary, args, file) {
  const { status, output } = run(binary, ["--headless", ...args, "--screenshot", file]);
  if (status !== 0) throw new Error(`the desktop build's screenshot failed (status ${status}): ${output.split("\n").slice(-3).join(" | ")}`);
  return readFileSync(file);
}

// Plays `text` (a replay) headless in the desktop build: its verdict line and status.
export function playReplayNatively(binary, text, file) {
  writeFileSync(file, text);
  const { status, output } = run(binary, ["--headless", "--log-stdout", "--replay", file]);
  const verdict = output.split("\n").find((l) => /replay (ends the same|differs)|recorded by version|cut short|not a replay/.test(l)) || output.split("\n").slice(-3).join(" | ");
  return { status, verdict };
}
