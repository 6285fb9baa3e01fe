// floatmere-server on loopback for the page, started and stopped by the test. The page's origin is allowed
// (--allow-origin), so the page reaches it cross-origin, as a deployment on another host would; a server
// older than that setting is reached through the page's own origin instead (the static server forwards
// /game-server/ to it), as behind one front.
import { execFileSync, spawn } from "node:child_process";
import { join } from "node:path";

export async function startGameServer(binary, pageOrigin, dataDir, forwardFrom) {
  const help = execFileSync(binary, ["--help"], { encoding: "utf8" });
  const crossOrigin = help.includes("--allow-origin");
  // The test plays at eight times the speed: the score cap and the request rate would stop it.
  const args = ["--port", "0", "--store", "sqlite:" + join(dataDir, "board.sqlite3"), "--rate", "0",
                "--score-burst", "2147483647", "--score-rate", "1000000", "--log-level", "warn"];
  if (crossOrigin) args.push("--allow-origin", pageOrigin);
  const server = spawn(binary, args, { stdio: ["ignore", "pipe", "inherit"] });
  const direct = await new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /listening on ([\d.]+):(\d+)/.exec(text);
      if (m) resolve(`http://${m[1]}:${m[2]}/`);
    });
    server.on("exit", (code) => reject(new Error(`floatmere-server stopped (status ${code})`)));
  });
  if (!crossOrigin) forwardFrom("/game-server/", direct);
  return {
    crossOrigin,
    base: crossOrigin ? direct : pageOrigin + "/game-server/",
    board: async () => (await (await fetch(direct + "leaderboard/FloatmereRanking?limit=30")).json()).entries,
    stop: () => new Promise((done) => { server.once("exit", done); server.kill("SIGTERM"); }),
  };
}
