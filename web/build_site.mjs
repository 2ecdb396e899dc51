// Puts the web site together from the built game: the page, the manifest and its icons, the
// service worker with the list of files to keep, and the game in a folder named after its
// version. The icons are packed tighter than the icon tool writes them (the same pixels), and every
// file gets a gzip and a Brotli copy beside it for servers that send those.
//   node web/build_site.mjs GAME_DIR APP_ICON_TOOL SITE_DIR
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

import { packPng } from "./png_pack.mjs";

const [gameDir, iconTool, siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error("usage: build_site.mjs GAME_DIR APP_ICON_TOOL SITE_DIR");
  process.exit(2);
}
const pageDir = path.dirname(fileURLToPath(import.meta.url));
const GAME_FILES = ["tidelands.js", "tidelands.wasm", "tidelands.data"];
const ICON_SIZES = [192, 512];
// The page's own scripts: the screen-reader mirror and the app's wake lock, update and install.
const PAGE_SCRIPTS = ["mirror.js", "app.js"];

// The file packager stamps its loader with a random package id, used only by a cache of the
// package this game does not turn on; an id made from the package's bytes keeps one commit's
// site the same on every build.
const packageId = (() => {
  const hash = createHash("sha256").update(readFileSync(path.join(gameDir, "tidelands.data"))).digest("hex");
  return `${hash.slice(0, 8)}-${hash.slice(8, 12)}-${hash.slice(12, 16)}-${hash.slice(16, 20)}-${hash.slice(20, 32)}`;
})();
const loader = readFileSync(path.join(gameDir, "tidelands.js"), "utf8");
const stampedId = /"package_uuid":\s*"[0-9a-f-]{36}"/g;
if ((loader.match(stampedId) || []).length !== 1) {
  console.error("build_site.mjs: the game's loader does not hold one package id to replace");
  process.exit(1);
}
const gameFile = (name) => name === "tidelands.js"
  ? Buffer.from(loader.replace(stampedId, `"package_uuid":"${packageId}"`))
  : readFileSync(path.join(gameDir, name));

// The files the page fetches only for the language chosen: each catalog, and the Japanese font.
const LANGUAGE_FILES = ["locale", "fonts"].flatMap((folder) =>
  readdirSync(path.join(gameDir, folder)).sort().map((name) => `${folder}/${name}`));

const version = createHash("sha256");
for (const name of GAME_FILES) version.update(gameFile(name));
for (const name of LANGUAGE_FILES) version.update(name).update(readFileSync(path.join(gameDir, name)));
for (const name of ["index.html", ...PAGE_SCRIPTS, "sw.js", "manifest.webmanifest"])
  version.update(readFileSync(path.join(pageDir, name)));
const VERSION = version.digest("hex").slice(0, 12);
const gameFolder = `game-${VERSION}`;

rmSync(siteDir, { recursive: true, force: true });
mkdirSync(path.join(siteDir, gameFolder), { recursive: true });
mkdirSync(path.join(siteDir, "icons"), { recursive: true });
for (const name of GAME_FILES) writeFileSync(path.join(siteDir, gameFolder, name), gameFile(name));
for (const name of LANGUAGE_FILES) {
  mkdirSync(path.dirname(path.join(siteDir, gameFolder, name)), { recursive: true });
  copyFileSync(path.join(gameDir, name), path.join(siteDir, gameFolder, name));
}
for (const size of ICON_SIZES) {
  for (const [name, extra] of [[`icon-${size}.png`, []], [`icon-maskable-${size}.png`, ["maskable"]]]) {
    const icon = path.join(siteDir, "icons", name);
    execFileSync(iconTool, [String(size), icon, ...extra], { stdio: "inherit" });
    writeFileSync(icon, packPng(readFileSync(icon)));
  }
}
copyFileSync(path.join(pageDir, "manifest.webmanifest"), path.join(siteDir, "manifest.webmanifest"));
// The page's own scripts of this version live with the game's files, cached as they are.
for (const name of PAGE_SCRIPTS) copyFileSync(path.join(pageDir, name), path.join(siteDir, gameFolder, name));

const bytes = (name) => statSync(path.join(gameDir, name)).size;
const page = readFileSync(path.join(pageDir, "index.html"), "utf8")
  .replaceAll("%GAME_FOLDER%", gameFolder)
  .replaceAll("%WASM_BYTES%", String(bytes("tidelands.wasm")))
  .replaceAll("%DATA_BYTES%", String(bytes("tidelands.data")));
writeFileSync(path.join(siteDir, "index.html"), page);

const kept = ["./", "manifest.webmanifest", ...PAGE_SCRIPTS.map((name) => `${gameFolder}/${name}`),
              ...ICON_SIZES.flatMap((size) => [`icons/icon-${size}.png`, `icons/icon-maskable-${size}.png`]),
              ...GAME_FILES.map((name) => `${gameFolder}/${name}`)];
const worker = readFileSync(path.join(pageDir, "sw.js"), "utf8")
  .replaceAll("%VERSION%", VERSION)
  .replaceAll("%FILES%", JSON.stringify(kept));
writeFileSync(path.join(siteDir, "sw.js"), worker);

// Every file with its gzip and Brotli copies; the sum of either kind is the download.
let plain = 0, gzipped = 0, brotli = 0;
const compress = (dir) => {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) { compress(file); continue; }
    const content = readFileSync(file);
    const gz = gzipSync(content, { level: 9 });
    const br = brotliCompressSync(content, { params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
                                                       [constants.BROTLI_PARAM_SIZE_HINT]: content.length } });
    writeFileSync(file + ".gz", gz);
    writeFileSync(file + ".br", br);
    plain += content.length;
    gzipped += gz.length;
    brotli += br.length;
  }
};
compress(siteDir);
const kb = (bytes) => (bytes / 1024).toFixed(0);
console.log(`Site ${VERSION} in ${siteDir}: ${kb(plain)} KB, ${kb(gzipped)} KB gzipped, ${kb(brotli)} KB with Brotli`);
// What one visit downloads: the files the service worker keeps, and the chosen language's.
const copyBytes = (file, suffix) => statSync(path.join(siteDir, file === "./" ? "index.html" : file) + suffix).size;
const download = (files, suffix) => files.reduce((sum, file) => sum + copyBytes(file, suffix), 0);
for (const catalog of LANGUAGE_FILES.filter((name) => name.startsWith("locale/"))) {
  const code = path.basename(catalog, ".mo");
  const files = [...kept, `${gameFolder}/${catalog}`,
                 ...(code === "ja" ? [`${gameFolder}/fonts/TidelandsCJK.otf`] : [])];
  console.log(`  with ${code}: ${kb(download(files, ".gz"))} KB gzipped, ${kb(download(files, ".br"))} KB with Brotli`);
}
