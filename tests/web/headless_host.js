#!/usr/bin/env node
// The desktop host's headless command line (docs/headless-script.md) over the web page's script
// mode, so that the desktop play-through drives the page unchanged:
//   headless_host.js --headless SCRIPT [--out DIR] [--data DIR] [--size WxH] [--seed N] [--date D]
// The page runs SCRIPT on its fixed step, on a surface of --size, with its own seed and date (the
// play-throughs' ones); other values are refused. LANG picks the page's language. The stored progress lives in the
// IndexedDB of a chromium profile kept in --data, so a second run on the same folder starts with
// the first one's progress; after a run the settings file is copied into --data as well.
// The page's log goes to stdout; console errors, failed requests and page errors fail the run.
// Exit status as the desktop host's: 0 passed, 1 a step or the page failed, 2 bad options.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, watch} = require('./lib/browser');
const {langQuery, pageUrl, serveSite} = require('./lib/site');

const PAGE_SEED = '20260101';
const PAGE_DATE = '2026-06-01';
const PROGRESS_FOLDER = '/data';
// A script run ends by itself; this only stops a page that hangs.
const RUN_LIMIT_MS = 30 * 60 * 1000;

function usage(text) {
  console.log(`headless_host: ${text}`);
  process.exit(2);
}

function parseOptions(argv) {
  const options = {out: process.cwd(), size: '1280x768'};
  const names = {'--headless': 'script', '--out': 'out', '--data': 'data', '--size': 'size',
    '--seed': 'seed', '--date': 'date'};
  for (let i = 0; i < argv.length; i += 2) {
    const name = names[argv[i]];
    if (!name || i + 1 >= argv.length) usage(`cannot use the option "${argv[i]}"`);
    options[name] = argv[i + 1];
  }
  if (!options.script) usage('no --headless SCRIPT');
  if (options.seed !== undefined && options.seed !== PAGE_SEED) {
    usage(`the page's script mode runs with the seed ${PAGE_SEED} only`);
  }
  if (options.date !== undefined && options.date !== PAGE_DATE) {
    usage(`the page's script mode runs on the date ${PAGE_DATE} only`);
  }
  const size = /^(\d+)x(\d+)$/.exec(options.size);
  if (!size) usage(`the size "${options.size}" does not read as WxH`);
  options.width = Number(size[1]);
  options.height = Number(size[2]);
  return options;
}

async function run(options) {
  let text;
  try {
    text = fs.readFileSync(options.script, 'utf8');
  } catch (error) {
    usage(`cannot read the script ${options.script}`);
  }
  const data = options.data || fs.mkdtempSync(path.join(os.tmpdir(), 'picture-match-data-'));
  fs.mkdirSync(data, {recursive: true});
  const profile = path.join(data, 'chromium-profile');
  const keep = fs.existsSync(profile);
  // IndexedDB is kept per origin: a later run on the same folder serves on the first run's port.
  const portFile = path.join(data, 'port');
  const server = await serveSite(keep && fs.existsSync(portFile) ? Number(fs.readFileSync(portFile, 'utf8')) : 0);
  fs.writeFileSync(portFile, String(new URL(server.url).port));
  const chromium = await launch({width: options.width, height: options.height, profile});
  let passed = false;
  try {
    const page = await chromium.browser.newPage();
    const watched = watch(page);
    let printed = 0;
    const printLog = () => {
      for (; printed < watched.log.length; ++printed) console.log(watched.log[printed]);
    };
    await page.evaluateOnNewDocument((script) => { window.pictureMatchScript = script; }, text);
    await page.goto(pageUrl(server, [langQuery(process.env.LANG), keep ? 'keep' : '',
      `size=${options.width}x${options.height}`]));
    const deadline = Date.now() + RUN_LIMIT_MS;
    let result = null;
    while (!result && Date.now() < deadline && !watched.problems.some((p) => p.startsWith('page error'))) {
      await new Promise((resolve) => setTimeout(resolve, 250));
      result = await page.evaluate(() => window.pictureMatch && window.pictureMatch.scriptResult);
      printLog();
    }
    const shots = await page.evaluate(() => window.pictureMatch.screenshots);
    for (const [file, base64] of Object.entries(shots)) {
      const target = path.resolve(options.out, file);
      fs.mkdirSync(path.dirname(target), {recursive: true});
      fs.writeFileSync(target, Buffer.from(base64, 'base64'));
    }
    // What the game stored, written to IndexedDB before the browser closes, and copied out.
    const files = await page.evaluate((folder) => new Promise((resolve) => {
      FS.syncfs(false, () => {
        const found = {};
        for (const name of FS.readdir(folder)) {
          const full = `${folder}/${name}`;
          if (FS.isFile(FS.stat(full).mode)) found[name] = Array.from(FS.readFile(full));
        }
        resolve(found);
      });
    }), PROGRESS_FOLDER);
    for (const [name, bytes] of Object.entries(files)) {
      fs.writeFileSync(path.join(data, name), Buffer.from(bytes));
    }
    printLog();
    for (const problem of watched.problems) console.log(`Page: ${problem}`);
    if (!result) console.log('Page: the script did not end');
    passed = Boolean(result && result.passed) && watched.problems.length === 0;
  } finally {
    await chromium.close();
    await server.stop();
    if (!options.data) fs.rmSync(data, {recursive: true, force: true});
  }
  return passed;
}

run(parseOptions(process.argv.slice(2))).then((passed) => process.exit(passed ? 0 : 1), (error) => {
  console.log(`headless_host: ${error.stack || error}`);
  process.exit(1);
});
