// The game's page in Debian's Chromium, headless, as a player meets it: on a
// plain screen, a high-density one and a phone, it fills its canvas, and a
// click or tap on "Spin" spins; the saved spin count, read through the game's
// own decoder (briskal-prefs --web-store), is 1, also after a reload; with a
// promotion server (briskal-promo), the banner comes through the browser's
// fetch within its limits. Installed (offline.test.js has the service worker
// and the manifest) is another file. Run by web/test/run once web/build and
// the desktop build have made the page and the tools.
"use strict";

const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const {
  prefsItem, prefsTool, promoTool, screenshot, onPage, spinButton, savedValue, waitForSaved,
  firstFrame, audioState, openBrowser, openSite, pressSpin,
} = require("./page_support.js");

// The page behind the canvas, in a colour the game never draws at its edges:
// a part of the canvas the game leaves undrawn shows it, or black.
const behind = [0, 255, 0];

// The share of black or `behind` pixels in strips along the canvas's edges and
// at its corners, in a screenshot the browser decodes itself.
function blackAtEdges(page, png, box, ratio) {
  return page.evaluate(async ({ data, box, ratio, behind }) => {
    const near = (pixels, i, [r, g, b]) =>
      Math.max(Math.abs(pixels[i] - r), Math.abs(pixels[i + 1] - g), Math.abs(pixels[i + 2] - b)) < 8;
    const picture = await createImageBitmap(await (await fetch(data)).blob());
    const [left, top] = [Math.round(box.x * ratio), Math.round(box.y * ratio)];
    const [width, height] = [Math.round(box.width * ratio), Math.round(box.height * ratio)];
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext("2d");
    context.drawImage(picture, -left, -top);
    const [w, h] = [Math.ceil(width * 0.08), Math.ceil(height * 0.05)];
    const strips = {
      "top left": [0, 0], top: [(width - w) / 2, 0], "top right": [width - w, 0],
      left: [0, (height - h) / 2], right: [width - w, (height - h) / 2],
      "bottom left": [0, height - h], bottom: [(width - w) / 2, height - h],
      "bottom right": [width - w, height - h],
    };
    const shares = {};
    for (const [name, [x, y]] of Object.entries(strips)) {
      const pixels = context.getImageData(Math.round(x), Math.round(y), w, h).data;
      let black = 0;
      for (let i = 0; i < pixels.length; i += 4)
        if (near(pixels, i, [0, 0, 0]) || near(pixels, i, behind)) ++black;
      shares[name] = black / (pixels.length / 4);
    }
    return shares;
  }, { data: `data:image/png;base64,${png.toString("base64")}`, box, ratio, behind });
}

// The screens a player brings: a plain one, a laptop's high-density one, and
// a phone in portrait, with touch.
const screens = [
  { name: "scale 1", viewport: { width: 600, height: 800 }, deviceScaleFactor: 1 },
  { name: "scale 2", viewport: { width: 800, height: 1000 }, deviceScaleFactor: 2 },
  { name: "scale 3, a phone", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true },
];

for (const screen of screens) {
  test(`at ${screen.name}: the game fills the canvas, a press on Spin spins and saves`,
       async (t) => {
    assert.ok(fs.existsSync(prefsTool), `no ${prefsTool}; build the desktop version first`);
    const url = await openSite(t);
    const { page, problems } = await openBrowser(t, screen);
    await page.goto(url);
    t.diagnostic(`first frame ${(await firstFrame(page)).toFixed(0)} ms after the page opened`);
    assert.equal(await page.locator("#loading").count(), 0, "the loading bar has gone");

    // The canvas is the page, and its pixels are the screen's.
    const ratio = screen.deviceScaleFactor;
    const box = await page.locator("#canvas").boundingBox();
    assert.deepEqual([box.width, box.height], [screen.viewport.width, screen.viewport.height]);
    const pixels = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return [canvas.width, canvas.height];
    });
    assert.deepEqual(pixels, [Math.round(box.width * ratio), Math.round(box.height * ratio)]);
    const [r, g, b] = behind;
    await page.addStyleTag({ content: `html, body { background: rgb(${r},${g},${b}) !important }` });
    const shot = await page.screenshot({
      path: screenshot.replace(/\.png$/, `-scale${ratio}.png`) });
    const black = await blackAtEdges(page, shot, box, ratio);
    for (const [strip, share] of Object.entries(black))
      assert.ok(share < 0.5, `the ${strip} of the canvas is not the game: ${JSON.stringify(black)}`);

    assert.equal(await savedValue(page, "SpinCount"), null);
    await pressSpin(page);
    assert.equal(await waitForSaved(page, "SpinCount", "1", 20), "1");
    // Sound plays after the first tap or click (headless Chromium would let
    // it start sooner: that it waits is not seen here).
    assert.equal(await audioState(page), "running");
    assert.deepEqual(problems, []);
  });
}

test("the page plays on: the spin count survives a reload, and Space spins", async (t) => {
  const url = await openSite(t);
  const { page, problems } = await openBrowser(t);
  await page.goto(url);
  await firstFrame(page);
  await pressSpin(page);
  assert.equal(await waitForSaved(page, "SpinCount", "1", 20), "1");
  await page.screenshot({ path: screenshot });
  t.diagnostic(`screenshot: ${screenshot}`);

  await page.reload();
  await firstFrame(page);
  assert.equal(await savedValue(page, "SpinCount"), "1", "the spin count survives a reload");
  await page.keyboard.press("Space");
  assert.equal(await waitForSaved(page, "SpinCount", "2", 20), "2");
  assert.deepEqual(problems, []);
});

test("on a phone, a long press on Spin starts autospin", async (t) => {
  const url = await openSite(t);
  const { page, problems } = await openBrowser(t, screens[2]);
  await page.goto(url);
  await firstFrame(page);
  const at = onPage(await page.locator("#canvas").boundingBox(), spinButton);
  // playwright taps only; the browser's own touch input holds the finger down.
  const touch = await page.context().newCDPSession(page);
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
  await page.waitForTimeout(1000);  // past the 0.6 s hold
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  // One press spins once; autospin goes on by itself.
  assert.equal(await waitForSaved(page, "SpinCount", "3", 30), "3");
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
    const scale = Math.min(canvas.width / 640, canvas.height / 1136);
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
  const download = onPage(await page.locator("#canvas").boundingBox(), { x: 0, y: -18 });
  await page.mouse.click(download.x, download.y);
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
  await pressSpin(page);
  await page.waitForTimeout(4000);
  const stopped = "writes no longer reach the browser's storage " +
                  "(the browser's storage for this page is full)";
  assert.ok(log.some((line) => line.includes(stopped)), log.join("\n"));
  assert.equal(await page.evaluate((item) => window.localStorage.getItem(item), prefsItem), null);
  await page.screenshot({ path: screenshot.replace(/\.png$/, "-full.png") });
  assert.deepEqual(problems, []);
});
