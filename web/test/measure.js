// Measures the page web/build made: the size of its download, whole and
// compressed (gzip -9, and brotli at its best where node has it), and the
// time from opening the page on the loopback address to its first frame, in
// fresh browser contexts (nothing cached), and from the service worker's cache
// (reloads of a page the worker controls). It reports; it asserts nothing.
//   node web/test/measure.js [LOADS]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");
const { serveSite } = require("../site_server.js");

const root = path.join(__dirname, "..", "..");
const site = process.env.BRISKAL_WEB_SITE || path.join(root, "build-web", "site");
const browserPath = process.env.BRISKAL_CHROMIUM || "/usr/bin/chromium";
const loads = Number(process.argv[2] || 7);

function sizes() {
  const total = { plain: 0, gzip: 0, brotli: 0 };
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
    const brotli = zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY },
    }).length;
    console.log(`${name.padEnd(24)} ${String(bytes.length).padStart(9)} bytes, ` +
                `gzip -9 ${String(gzip).padStart(9)}, brotli ${String(brotli).padStart(9)}`);
    total.plain += bytes.length;
    total.gzip += gzip;
    total.brotli += brotli;
  }
  const mb = (n) => (n / 1e6).toFixed(2) + " MB";
  console.log(`the whole page  ${mb(total.plain)}, gzip -9 ${mb(total.gzip)}, ` +
              `brotli ${mb(total.brotli)}`);
}

async function firstFrames() {
  const { server, url } = await serveSite(site);
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: browserPath, args });
  const firstFrame = async (page) => {
    await page.waitForFunction(() => window.briskalFirstFrame !== undefined, null,
                               { timeout: 60000 });
    return page.evaluate(() => window.briskalFirstFrame);
  };
  const fresh = [];
  const cached = [];
  try {
    for (let i = 0; i < loads; ++i) {
      const context = await browser.newContext({ viewport: { width: 600, height: 800 } });
      const page = await context.newPage();
      await page.goto(url);
      fresh.push(await firstFrame(page));
      await context.close();
    }
    const context = await browser.newContext({ viewport: { width: 600, height: 800 } });
    const page = await context.newPage();
    await page.goto(url);
    await firstFrame(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    for (let i = 0; i < loads; ++i) {
      await page.reload();
      cached.push(await firstFrame(page));
    }
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
  report(`first frame after opening the page, ${loads} fresh loads`, fresh);
  report(`first frame from the service worker's cache, ${loads} reloads`, cached);
}

function report(what, times) {
  times.sort((a, b) => a - b);
  console.log(`${what}: ` + times.map((t) => t.toFixed(0)).join(", ") + " ms; median " +
              times[Math.floor(times.length / 2)].toFixed(0) + " ms");
}

sizes();
firstFrames().catch((error) => {
  console.error(error);
  process.exit(1);
});
