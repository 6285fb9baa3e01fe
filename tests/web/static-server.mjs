// A static file server for the page, on loopback at a free port: the test's stand-in for any web server.
import { createServer, request as forward } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// Serves the files under `root` (nothing outside it); resolves to { url, origin, close, forward }.
// forward(prefix, target) passes requests under the prefix on to another server, as a site's front does.
export function serveFolder(root) {
  const base = resolve(root);
  const forwards = [];
  const server = createServer(async (request, response) => {
    const to = forwards.find(([prefix]) => request.url.startsWith(prefix));
    if (to) {
      const target = new URL(request.url.slice(to[0].length), to[1]);
      const passed = forward(target, { method: request.method, headers: { ...request.headers, host: target.host } }, (answer) => {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
      });
      passed.on("error", () => response.writeHead(502).end());
      request.pipe(passed);
      return;
    }
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(base, path === "/" ? "floatmere.html" : path));
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream",
                                "Cache-Control": "no-store" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => {
    server.listen(0, "127.0.0.1", () => {
      const origin = `http://127.0.0.1:${server.address().port}`;
      done({ url: origin + "/", origin, forward: (prefix, target) => forwards.push([prefix, target]),
             close: () => new Promise((closed) => { server.closeAllConnections(); server.close(closed); }) });
    });
  });
}
