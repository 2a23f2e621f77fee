// The game as an installed app: its manifest and icons as a browser's
// installability check reads them, its service worker playing offline and
// taking up a new build at the next start, and the site served from a
// sub-path by a plain static server. Run by web/test/run with browser.test.js.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync, spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const {
  root, site, waitForSaved, firstFrame, openBrowser, openSite, pressSpin,
} = require("./page_support.js");

// What emcc linked, before web/site_files.js made the site of it.
const linked = path.join(path.dirname(site), "page");

// The page once the service worker controls it.
async function controlled(tab) {
  await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                            { timeout: 30000 });
}

test("installable: a manifest with a name, display, start URL and icons, and a worker", async (t) => {
  const url = await openSite(t);
  const { page: tab, problems } = await openBrowser(t);
  await tab.goto(url);
  await firstFrame(tab);
  await controlled(tab);
  const found = await tab.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const manifestUrl = new URL(link.getAttribute("href"), document.baseURI);
    const manifest = await (await fetch(manifestUrl)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const answer = await fetch(new URL(icon.src, manifestUrl));
      const picture = await createImageBitmap(await answer.blob());
      icons.push({ sizes: icon.sizes, purpose: icon.purpose || "any",
                   type: answer.headers.get("content-type"),
                   decoded: `${picture.width}x${picture.height}` });
    }
    return { manifest, icons, start: new URL(manifest.start_url, manifestUrl).href };
  });
  const { manifest, icons } = found;
  assert.equal(manifest.name, "Briskal Slots");
  assert.equal(manifest.short_name, "Briskal");
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.equal(found.start, url, "the start URL is the site's folder");
  for (const [size, purpose] of [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]]) {
    assert.ok(icons.some((icon) => icon.sizes === size && icon.purpose === purpose &&
                                   icon.decoded === size && icon.type === "image/png"),
              `a ${purpose} ${size} PNG icon: ${JSON.stringify(icons)}`);
  }
  assert.deepEqual(problems, []);
});

// The site web/site_files.js makes in a folder of the test's, from emcc's page.
function buildSite(folder) {
  const out = path.join(folder, "site");
  execFileSync(process.execPath, [path.join(root, "web", "site_files.js"),
                                  path.join(folder, "page"), out]);
  return out;
}

test("offline, the game starts and saves; a new build is played at the next start",
     async (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "briskal-offline-"));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  fs.cpSync(linked, path.join(folder, "page"), { recursive: true });
  const url = await openSite(t, buildSite(folder));
  const { page: tab, problems } = await openBrowser(t);
  await tab.addInitScript(() => {
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      window.briskalNewWorker = true;
    });
  });
  await tab.goto(url);
  await firstFrame(tab);
  await controlled(tab);

  await tab.context().setOffline(true);
  await tab.reload();
  await firstFrame(tab);
  await pressSpin(tab);
  assert.equal(await waitForSaved(tab, "SpinCount", "1", 20), "1", "a spin saves offline");
  await tab.context().setOffline(false);

  // A new build: one file changed, the site made again where it is served.
  const html = path.join(folder, "page", "index.html");
  fs.writeFileSync(html, fs.readFileSync(html, "utf8")
    .replace("</body>", "<script>window.briskalRebuilt = true;</script>\n</body>"));
  buildSite(folder);

  // The start after it is published still plays the kept build, and fetches the new one.
  await tab.reload();
  await firstFrame(tab);
  assert.equal(await tab.evaluate(() => window.briskalRebuilt), undefined);
  await tab.waitForFunction(() => window.briskalNewWorker === true, null, { timeout: 30000 });
  // The next start is the new build, which kept only its own files.
  await tab.reload();
  await firstFrame(tab);
  assert.equal(await tab.evaluate(() => window.briskalRebuilt), true);
  assert.equal((await tab.evaluate(() => caches.keys())).length, 1, "the old build's cache is gone");
  assert.deepEqual(problems, []);
});

test("served from /games/briskal/ by python3 -m http.server, the game starts and spins",
     async (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "briskal-path-"));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  fs.cpSync(site, path.join(folder, "games", "briskal"), { recursive: true });
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                   "--directory", folder]);
  t.after(() => server.kill());
  const port = await new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (data) => {
      out += data;
      const found = / port (\d+)/.exec(out);
      if (found) resolve(found[1]);
    });
    server.once("exit", (code) => reject(new Error(`http.server ended (${code}): ${out}`)));
  });
  const url = `http://127.0.0.1:${port}/games/briskal/`;
  const { page: tab, problems } = await openBrowser(t);
  await tab.goto(url);
  await firstFrame(tab);
  await pressSpin(tab);
  assert.equal(await waitForSaved(tab, "SpinCount", "1", 20), "1");
  await controlled(tab);
  assert.equal(await tab.evaluate(async () => (await navigator.serviceWorker.ready).scope), url);
  assert.deepEqual(problems, []);
});
