// Serves the built site on 127.0.0.1 as any static web server should: WebAssembly as
// application/wasm, files compressed when the browser accepts it (the .br or .gz copies beside
// them, Brotli first),
// the page and its service worker never cached by the browser's own cache.
//   node web/serve.mjs [SITE_DIR] [PORT]     (port 0: any free one)
import { createServer } from "node:http";
import { createReadStream, existsSync, statSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};
// Always asked again: they name the version of everything else.
const FRESH = new Set(["index.html", "sw.js", "manifest.webmanifest"]);

// The file under `root` that `urlPath` names, or null for anything outside it or missing.
function fileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes("\0")) return null;
  let file = path.resolve(root, "." + path.posix.normalize("/" + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  if (existsSync(file) && statSync(file).isDirectory()) file = path.join(file, "index.html");
  return existsSync(file) && statSync(file).isFile() ? file : null;
}

// Starts serving `siteDir`; resolves to the running server and its address.
export function serveSite(siteDir, port = 0) {
  const root = path.resolve(siteDir);
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const file = request.method === "GET" || request.method === "HEAD" ? fileFor(root, url.pathname) : null;
    if (!file) {
      response.writeHead(request.method === "GET" || request.method === "HEAD" ? 404 : 405,
                         { "Content-Type": "text/plain; charset=utf-8" });
      response.end("Not found\n");
      return;
    }
    const headers = {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": FRESH.has(path.basename(file)) ? "no-cache" : "public, max-age=31536000, immutable",
      "Vary": "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    let body = file;
    const accepted = request.headers["accept-encoding"] || "";
    for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (new RegExp(`\\b${encoding}\\b`).test(accepted) && existsSync(file + suffix)) {
        body = file + suffix;
        headers["Content-Encoding"] = encoding;
        break;
      }
    }
    headers["Content-Length"] = statSync(body).size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else createReadStream(body).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      const address = `http://127.0.0.1:${server.address().port}/`;
      resolve({ server, address });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const siteDir = process.argv[2] || "build/web/site";
  const port = Number(process.argv[3] || 8080);
  if (!existsSync(path.join(siteDir, "index.html"))) {
    console.error(`serve: no site in ${siteDir}; build it with scripts/web`);
    process.exit(1);
  }
  serveSite(siteDir, port).then(
    ({ address }) => console.log(`Serving ${siteDir} at ${address} (Ctrl+C stops)`),
    (error) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
