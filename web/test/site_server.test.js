// web/serve's server: the site's files with the types a browser needs, and
// nothing outside the site folder, however the path is spelled.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const { serveSite } = require("../site_server.js");

function ask(url, method = "GET") {
  return new Promise((resolve, reject) => {
    // A raw path: URL parsing in the client would tidy away the dot segments.
    const { hostname, port } = new URL(url);
    const request = http.request({ hostname, port, path: url.slice(url.indexOf("/", 8)), method },
      (response) => {
        let body = "";
        response.on("data", (data) => (body += data));
        response.on("end", () => resolve({ status: response.statusCode,
                                           type: response.headers["content-type"], body,
                                           cache: response.headers["cache-control"] }));
      });
    request.on("error", reject);
    request.end();
  });
}

test("serves the site's files, and nothing else", async (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "briskal-site-"));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  const site = path.join(folder, "site");
  fs.mkdirSync(site);
  fs.writeFileSync(path.join(site, "index.html"), "<p>page</p>");
  fs.writeFileSync(path.join(folder, "secret.txt"), "secret");
  const { server, url } = await serveSite(site);
  t.after(() => server.close());
  assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);

  assert.deepEqual(await ask(url), { status: 200, type: "text/html; charset=utf-8",
                                     body: "<p>page</p>", cache: "no-cache" });
  // A digest-named file is kept; the worker and the manifest are asked again.
  for (const [name, type, cache] of [
    ["index.0123456789ab.wasm", "application/wasm", "public, max-age=31536000, immutable"],
    ["index.0123456789ab.js", "text/javascript; charset=utf-8",
     "public, max-age=31536000, immutable"],
    ["sw.js", "text/javascript; charset=utf-8", "no-cache"],
    ["manifest.webmanifest", "application/manifest+json", "no-cache"],
    ["icon-192.png", "image/png", "no-cache"],
  ]) {
    fs.writeFileSync(path.join(site, name), "x");
    const answer = await ask(url + name);
    assert.deepEqual([answer.type, answer.cache], [type, cache], name);
  }
  for (const outside of ["../secret.txt", "%2e%2e/secret.txt", "..%2fsecret.txt",
                         "%2e%2e%5csecret.txt", "missing.js", "%zz"]) {
    const answer = await ask(url + outside);
    assert.ok(answer.status === 404 || answer.status === 400, `${outside}: ${answer.status}`);
    assert.notEqual(answer.body, "secret", outside);
  }
  assert.equal((await ask(url, "POST")).status, 405);
});
