// What the browser tests share: the page served, a browser on a screen, the
// game's "Spin" pressed as that screen takes it, and the saved values read
// through the game's own decoder (briskal-prefs --web-store).
"use strict";

const assert = require("node:assert/strict");
const { execFile } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { serveSite } = require("../site_server.js");

const root = path.join(__dirname, "..", "..");
const site = process.env.BRISKAL_WEB_SITE || path.join(root, "build-web", "site");
const prefsTool =
  process.env.BRISKAL_PREFS || path.join(root, "build", "tools", "prefs", "briskal-prefs");
const screenshot =
  process.env.BRISKAL_WEB_SCREENSHOT || path.join(root, "build-web", "browser-test.png");
const promoTool =
  process.env.BRISKAL_PROMO || path.join(root, "build", "tools", "promo", "briskal-promo");
const browserPath = process.env.BRISKAL_CHROMIUM || "/usr/bin/chromium";
const prefsItem = "briskal-slots/prefs";

// The machine screen's "Spin" button, from the canvas's centre with y up, in
// the units of the 640 x 1136 design.
const spinButton = { x: 220, y: -400 };

// A point of the design on the page: the game fits the canvas as the camera
// does, as large as fits, centred.
function onPage(box, { x, y }) {
  const scale = Math.min(box.width / 640, box.height / 1136);
  return { x: box.x + box.width / 2 + x * scale, y: box.y + box.height / 2 - y * scale };
}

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

async function launch(t) {
  // Chromium's sandbox cannot start as root.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: browserPath, args });
  t.after(() => browser.close());
  return browser;
}

// A page in a browser context of its own; a screen's options as playwright's.
async function openBrowser(t, screen = { viewport: { width: 600, height: 800 } }) {
  const context = await (await launch(t)).newContext(screen);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  return { page, problems };
}

async function openSite(t, folder = site) {
  assert.ok(fs.existsSync(path.join(folder, "index.html")), `no page in ${folder}; run web/build`);
  const { server, url } = await serveSite(folder);
  t.after(() => server.close());
  return url;
}

// A press on "Spin" as the screen takes it: a tap on a touch screen.
async function pressSpin(page) {
  const at = onPage(await page.locator("#canvas").boundingBox(), spinButton);
  if (await page.evaluate(() => navigator.maxTouchPoints > 0)) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

module.exports = {
  root, site, prefsItem, prefsTool, promoTool, screenshot, onPage, spinButton, savedValue, waitForSaved,
  firstFrame, audioState, launch, openBrowser, openSite, pressSpin,
};
