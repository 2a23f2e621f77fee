// The game's page in Debian's Chromium, headless, as a player meets it: it
// loads and draws, a click on "Spin" spins, and the saved spin count, read
// through the game's own decoder (briskal-prefs --web-store), is 1, also
// after a reload. Run by web/test/run once web/build and the desktop build
// have made the page and briskal-prefs.
"use strict";

const assert = require("node:assert/strict");
const { execFile } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const { chromium } = require("playwright-core");
const { serveSite } = require("../site_server.js");

const root = path.join(__dirname, "..", "..");
const site = process.env.BRISKAL_WEB_SITE || path.join(root, "build-web", "site");
const prefsTool =
  process.env.BRISKAL_PREFS || path.join(root, "build", "tools", "prefs", "briskal-prefs");
const screenshot =
  process.env.BRISKAL_WEB_SCREENSHOT || path.join(root, "build-web", "browser-test.png");
const browserPath = process.env.BRISKAL_CHROMIUM || "/usr/bin/chromium";
const prefsItem = "briskal-slots/prefs";

// The machine screen's "Spin" button, from the canvas's centre with y up, in
// the units of the 640-wide design.
const spinButton = { x: 220, y: -400 };

// What the game saved under a key, as briskal-prefs decodes the item's text.
async function savedValue(page, key) {
  const text = await page.evaluate((item) => window.localStorage.getItem(item), prefsItem);
  if (text === null) return null;
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "briskal-web-")), "prefs.txt");
  fs.writeFileSync(file, text);
  try {
    return await new Promise((resolve) => {
      execFile(prefsTool, ["--web-store", file, "get", key], (error, stdout) => {
        resolve(error ? null : stdout.trimEnd());
      });
    });
  } finally {
    fs.rmSync(path.dirname(file), { recursive: true, force: true });
  }
}

async function waitForSaved(page, key, expected, seconds) {
  let value = null;
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    value = await savedValue(page, key);
    if (value === expected) return value;
    await page.waitForTimeout(250);
  }
  return value;
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.briskalFirstFrame !== undefined, null, {
    timeout: 60000,
  });
  return page.evaluate(() => window.briskalFirstFrame);
}

function audioState(page) {
  return page.evaluate(() => {
    const sdl = window.Module && window.Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
  });
}

test("the page plays: a click on Spin spins, and the spin count is saved", async (t) => {
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no page in ${site}; run web/build`);
  assert.ok(fs.existsSync(prefsTool), `no ${prefsTool}; build the desktop version first`);
  const { server, url } = await serveSite(site);
  t.after(() => server.close());
  const args = [];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: browserPath, args });
  t.after(() => browser.close());
  const page = await browser.newPage({ viewport: { width: 600, height: 800 } });
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));

  await page.goto(url);
  t.diagnostic(`first frame ${(await firstFrame(page)).toFixed(0)} ms after the page opened`);
  assert.equal(await page.locator("#loading").count(), 0, "the loading bar has gone");

  // The page's height, in the game's portrait proportion.
  const canvas = await page.locator("#canvas").boundingBox();
  assert.equal(Math.round(canvas.height), 800);
  assert.ok(Math.abs(canvas.width / canvas.height - 640 / 1136) < 0.01, JSON.stringify(canvas));
  assert.equal(await savedValue(page, "SpinCount"), null);

  const scale = canvas.width / 640;
  await page.mouse.click(canvas.x + canvas.width / 2 + spinButton.x * scale,
                         canvas.y + canvas.height / 2 - spinButton.y * scale);
  assert.equal(await waitForSaved(page, "SpinCount", "1", 20), "1");
  // A browser keeps the sound waiting for the player's first click; after it, it plays.
  assert.equal(await audioState(page), "running");
  await page.screenshot({ path: screenshot });
  t.diagnostic(`screenshot: ${screenshot}`);

  await page.reload();
  await firstFrame(page);
  assert.equal(await savedValue(page, "SpinCount"), "1", "the spin count survives a reload");
  assert.deepEqual(problems, []);
});
