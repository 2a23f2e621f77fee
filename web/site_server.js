// The page's files over HTTP on the loopback address, for web/serve and the
// browser test, with the headers the README asks of a host. Only files inside
// the site folder are served, GET and HEAD.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  // The browser compiles WebAssembly as it streams in only under its own type.
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// web/site_files.js names a file by its content's digest: it never changes,
// so it may be kept a year. Any other name is asked again each time.
function cacheControl(name) {
  return /\.[0-9a-f]{12}\.[a-z]+$/.test(name) ? "public, max-age=31536000, immutable" : "no-cache";
}

// Resolves with {server, url} once listening; port 0 picks a free one.
function serveSite(root, port = 0, host = "127.0.0.1") {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://host").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(base, "." + name);
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    fs.stat(file, (error, stats) => {
      if (error || !stats.isFile()) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": stats.size,
        "Cache-Control": cacheControl(path.basename(file)),
      });
      if (request.method === "HEAD") response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      resolve({ server, url: `http://${host}:${server.address().port}/` });
    });
  });
}

module.exports = { serveSite, cacheControl };
