#!/usr/bin/env node
// Makes the site from the page emcc linked (with the icons beside it):
//   node web/site_files.js PAGE SITE
// The script, WebAssembly and data are named by their content's digest, so a
// host may keep them for a year; index.html, the manifest, the icons and the
// service worker keep their names. The worker is written with the build's
// version, a digest of every other file, and their list. SITE is made anew.
"use strict";

const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");

const [pageDir, siteDir] = process.argv.slice(2);
if (!pageDir || !siteDir) {
  console.error("usage: node web/site_files.js PAGE SITE");
  process.exit(2);
}

const digest = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 12);
const read = (name) => fs.readFileSync(path.join(pageDir, name));

// Replaces the one quoted mention of a file's name; emcc's output changing
// under us must stop the build rather than make a site that cannot load.
function renamed(text, from, to, where) {
  const quoted = `"${from}"`;
  const count = text.split(quoted).length - 1;
  if (count !== 1) throw new Error(`${where} names ${from} ${count} times, not once`);
  return text.replace(quoted, `"${to}"`);
}

function hashedName(name, bytes) {
  const extension = path.extname(name);
  return `${path.basename(name, extension)}.${digest(bytes)}${extension}`;
}

const files = new Map();  // site name -> bytes
const wasm = read("index.wasm");
const data = read("index.data");
const wasmName = hashedName("index.wasm", wasm);
const dataName = hashedName("index.data", data);
let script = read("index.js").toString("utf8");
script = renamed(script, "index.wasm", wasmName, "index.js");
script = renamed(script, "index.data", dataName, "index.js");
const scriptName = hashedName("index.js", Buffer.from(script));
const html = renamed(read("index.html").toString("utf8"), "index.js", scriptName, "index.html");

files.set("index.html", Buffer.from(html));
files.set(scriptName, Buffer.from(script));
files.set(wasmName, wasm);
files.set(dataName, data);
files.set("manifest.webmanifest", fs.readFileSync(path.join(__dirname, "manifest.webmanifest")));
const manifest = JSON.parse(files.get("manifest.webmanifest"));
for (const icon of manifest.icons) files.set(icon.src, read(icon.src));

const names = [...files.keys()].sort();
const build = crypto.createHash("sha256");
for (const name of names) build.update(name).update("\0").update(files.get(name)).update("\0");
const worker = fs.readFileSync(path.join(__dirname, "sw.js"), "utf8")
  .replace("{{BUILD}}", build.digest("hex").slice(0, 16))
  .replace("{{FILES}}", JSON.stringify(names));
files.set("sw.js", Buffer.from(worker));

fs.rmSync(siteDir, { recursive: true, force: true });
fs.mkdirSync(siteDir, { recursive: true });
for (const [name, bytes] of files) fs.writeFileSync(path.join(siteDir, name), bytes);
