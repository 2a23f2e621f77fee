// The game's page in Debian's Chromium, headless, as a player meets it: it
// loads and draws, a click on "Spin" spins, and the saved spin count, read
// through the game's own decoder (briskal-prefs --web-store), is 1, also
// after a reload; with a promotion server (briskal-promo), the banner comes
// through the browser's fetch within its limits. Run by web/test/run once
// web/build and the desktop build have made the page and the tools.
"use strict";

const assert = require("node:assert/strict");
const { execFile, spawn } = require("node:child_process");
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
const promoTool =
  process.env.BRISKAL_PROMO || path.join(root, "build", "tools", "promo", "briskal-promo");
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

async function openBrowser(t) {
  // Chromium's sandbox cannot start as root.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: browserPath, args });
  t.after(() => browser.close());
  const page = await browser.newPage({ viewport: { width: 600, height: 800 } });
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  return { page, problems };
}

async function openSite(t) {
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no page in ${site}; run web/build`);
  const { server, url } = await serveSite(site);
  t.after(() => server.close());
  return url;
}

test("the page plays: a click on Spin spins, the spin count is saved, Space spins", async (t) => {
  assert.ok(fs.existsSync(prefsTool), `no ${prefsTool}; build the desktop version first`);
  const url = await openSite(t);
  const { page, problems } = await openBrowser(t);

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
  // The keyboard plays too: Space spins.
  await page.keyboard.press("Space");
  assert.equal(await waitForSaved(page, "SpinCount", "2", 20), "2");
  assert.deepEqual(problems, []);
});

// A PNG of one colour, for a picture that is easy to find on the canvas.
function solidPng(width, height, [r, g, b]) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array(width).fill([r, g, b]).flat())]);
  const pixels = require("node:zlib").deflateSync(Buffer.concat(Array(height).fill(row)));
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk("IHDR", header), chunk("IDAT", pixels),
                        chunk("IEND", Buffer.alloc(0))]);
}

// briskal-promo on the loopback address, serving one promotion for the game.
async function startPromo(t, picture) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "briskal-promo-"));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  fs.mkdirSync(path.join(folder, "pictures"));
  fs.writeFileSync(path.join(folder, "pictures", "sevens.png"), picture);
  fs.writeFileSync(path.join(folder, "catalogue.txt"),
                   "briskal * * sevens.png https://example.com/sevens\n");
  const promo = spawn(promoTool, ["serve", "--port", "0",
                                  "--catalogue", path.join(folder, "catalogue.txt"),
                                  "--pictures", path.join(folder, "pictures")]);
  t.after(() => promo.kill());
  const firstLine = await new Promise((resolve, reject) => {
    let out = "";
    promo.stdout.on("data", (data) => {
      out += data;
      if (out.includes("\n")) resolve(out.split("\n")[0]);
    });
    promo.once("exit", (code) => reject(new Error(`briskal-promo ended (${code}): ${out}`)));
  });
  const where = /https?:\/\/\S+/.exec(firstLine);
  assert.ok(where, firstLine);
  return where[0].replace(/\/$/, "");
}

// The colour of the canvas's pixel at a point of the design, y up from the centre.
function canvasColour(page, at) {
  return page.evaluate(({ x, y }) => {
    const canvas = document.getElementById("canvas");
    const scale = canvas.width / 640;
    const left = Math.round(canvas.width / 2 + x * scale);
    const top = Math.round(canvas.height / 2 - y * scale);
    const pixel = canvas.getContext("2d").getImageData(left, top, 1, 1);
    return Array.from(pixel.data.slice(0, 3));
  }, at);
}

// The page with a promotion server of the picture's, started twice: from the
// second start on the game asks for a banner. What the promotion server was
// asked (status and path), and the page, left at its second start.
async function startTwiceWithPromotion(t, picture) {
  assert.ok(fs.existsSync(promoTool), `no ${promoTool}; build the desktop version first`);
  const promo = await startPromo(t, picture);
  const url = await openSite(t);
  const { page, problems } = await openBrowser(t);
  // What a page that names its promotion server does.
  // The debug log in the console, which these tests read.
  await page.addInitScript((crossUrl) => {
    window.briskalCrossUrl = crossUrl;
    window.briskalVerbose = true;
  }, `${promo}/cross/?title=briskal`);
  const asked = [];
  page.on("response", (response) => {
    if (response.url().startsWith(promo))
      asked.push(`${response.status()} ${new URL(response.url()).pathname}`);
  });
  const log = [];
  page.on("console", (message) => log.push(message.text()));
  await page.goto(url);
  await firstFrame(page);
  await page.waitForTimeout(1000);
  assert.deepEqual(asked, [], "the first start asks for no banner");
  await page.reload();
  await firstFrame(page);
  return { page, url, asked, log, problems };
}

const magenta = [255, 0, 255];
// Above the "DOWNLOAD" button, which stands on the picture's centre.
const inPicture = { x: 0, y: 150 };

test("from the second start on, the promotion server's banner comes through fetch", async (t) => {
  const picture = solidPng(400, 300, magenta);
  const { page, url, asked, problems } = await startTwiceWithPromotion(t, picture);
  let colour = null;
  for (const end = Date.now() + 20000; Date.now() < end;) {
    colour = await canvasColour(page, inPicture);
    if (colour.every((value, i) => Math.abs(value - magenta[i]) < 8)) break;
    await page.waitForTimeout(250);
  }
  await page.screenshot({ path: screenshot.replace(/\.png$/, "-banner.png") });
  assert.deepEqual(asked, ["200 /cross/", "200 /pictures/sevens.png"]);
  assert.deepEqual(colour, magenta, "the banner's picture is on the canvas");

  // "DOWNLOAD" opens the promotion's link in a new tab.
  const opened = page.context().waitForEvent("request", {
    predicate: (request) => request.url() === "https://example.com/sevens",
    timeout: 10000,
  });
  const tab = page.context().waitForEvent("page", { timeout: 10000 });
  const canvas = await page.locator("#canvas").boundingBox();
  await page.mouse.click(canvas.x + canvas.width / 2,
                         canvas.y + canvas.height / 2 + 18 * canvas.width / 640);
  await opened;
  assert.notEqual(await tab, page, "in a tab of its own");
  assert.equal(page.url(), url, "the game stays where it is");
  assert.deepEqual(problems, []);
});

test("a picture past the size limit is cut off as it streams in", async (t) => {
  const tooLarge = require("node:crypto").randomBytes(5 << 20);  // the limit is 4 MiB
  const { page, log, problems } = await startTwiceWithPromotion(t, tooLarge);
  const refusal = "WWWBannerImage: no picture: the answer is larger than 4194304 bytes";
  for (const end = Date.now() + 20000; Date.now() < end && !log.some((l) => l.includes(refusal));)
    await page.waitForTimeout(250);
  assert.ok(log.some((line) => line.includes(refusal)), log.join("\n"));
  assert.deepEqual(problems, []);
});

test("a full storage keeps the game playing, and says why it cannot save", async (t) => {
  const url = await openSite(t);
  const { page, problems } = await openBrowser(t);
  const log = [];
  page.on("console", (message) => log.push(message.text()));
  // Another page of the origin has filled its storage before the game starts.
  await page.addInitScript(() => {
    window.briskalVerbose = true;
    if (window.localStorage.getItem("filler") !== null) return;
    let chunk = "x".repeat(1 << 20);
    for (let i = 0; chunk.length > 0; ++i) {
      try {
        window.localStorage.setItem(`filler${i}`, chunk);
      } catch {
        chunk = chunk.slice(0, chunk.length >> 1);
      }
    }
    window.localStorage.setItem("filler", "");
  });
  await page.goto(url);
  await firstFrame(page);
  const canvas = await page.locator("#canvas").boundingBox();
  const scale = canvas.width / 640;
  await page.mouse.click(canvas.x + canvas.width / 2 + spinButton.x * scale,
                         canvas.y + canvas.height / 2 - spinButton.y * scale);
  await page.waitForTimeout(4000);
  const stopped = "writes no longer reach the browser's storage " +
                  "(the browser's storage for this page is full)";
  assert.ok(log.some((line) => line.includes(stopped)), log.join("\n"));
  assert.equal(await page.evaluate((item) => window.localStorage.getItem(item), prefsItem), null);
  await page.screenshot({ path: screenshot.replace(/\.png$/, "-full.png") });
  assert.deepEqual(problems, []);
});
