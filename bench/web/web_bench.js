#!/usr/bin/env node
// The browser build's figures, in headless chromium (SwiftShader's WebGL) at 1280 x 768, against the
// built page served on 127.0.0.1 (build-web/, or GAME_WEB_DIR):
//   - navigation to the page ready for its first tap (game and pack loaded), and to the start
//     screen (the script mode, which needs no tap, on the real clock through logo and welcome);
//   - frame cost, median and 99th percentile, as shares of the 16.7-ms budget, on the level
//     selection mid-swipe and during the win animation: each animation frame's callback timed
//     until the GPU has finished (a one-pixel read-back);
//   - the first visit's transfer in one language (English), every file gzipped as a static host
//     serves it, the offline worker's copies included.
// Prints "FIGURE<tab>name<tab>value<tab>goal<tab>verdict" lines (bench/README.md).
//   web_bench.js [--smoke] [--pack DIR]
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const tests = path.join(__dirname, '..', '..', 'tests', 'web');
const {launch, watch} = require(path.join(tests, 'lib', 'browser'));
const {pageUrl, serveSite} = require(path.join(tests, 'lib', 'site'));

const BUDGET_MS = 1000 / 60;
const args = process.argv.slice(2);
const smoke = args.includes('--smoke');
const packIndex = args.indexOf('--pack');
const pack = packIndex >= 0 ? args[packIndex + 1] :
  path.join(__dirname, '..', '..', 'build-web-cmake', 'pack');

function figure(name, value, goal, met) {
  const verdict = goal === '-' ? '-' : met ? 'met' : 'MISSED';
  console.log(['FIGURE', name, value, goal, verdict].join('\t'));
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

// Each animation frame's callback timed until the GPU finished it, and each log line's time.
function timeFrames() {
  const frames = [];
  const lines = [];
  window.benchFrames = frames;
  window.benchLines = lines;
  const log = console.log.bind(console);
  console.log = (...parts) => {
    lines.push([performance.now(), parts.join(' ')]);
    log(...parts);
  };
  const request = window.requestAnimationFrame.bind(window);
  const pixel = new Uint8Array(4);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    const canvas = document.getElementById('canvas');
    const gl = canvas && (canvas.getContext('webgl2') || canvas.getContext('webgl'));
    if (gl) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    frames.push([start, performance.now() - start]);
  });
}

// The script of the frame figures: the level selection swiped slowly (its middle frames are the
// figure), then level 1 won; the frames of the wait after the win layer appears are the win
// animation's.
function frameScript() {
  const out = execFileSync('/usr/bin/python3', ['-c', `
import sys
sys.path.insert(0, ${JSON.stringify(path.join(tests, '..', 'e2e', 'playthrough'))})
import playthrough
from pathlib import Path
values = playthrough.read_values(Path(sys.argv[1]) / "aInfo")
walk = playthrough.Playthrough(values, 20260101)
s = walk.script
s.wait_scene("StartScene")
s.wait(60)
s.tap(values["start.play_pos"])
s.wait_scene("LevelScene")
s.wait(60)
s.add("swipe 700 240 100 240 240")
s.wait(60)
s.add("swipe 100 240 700 240 10")
s.wait(60)
s.tap(values["level.init_pos"])
level = walk.levels[1]
walk.answer(level, walk.play_from_overlay(level, "level01"))
print("\\n".join(s.lines))
`, pack], {env: {...process.env, PYTHONDONTWRITEBYTECODE: '1'}});
  return out.toString();
}

// The frame costs between the log line that starts with `from` and the next script line.
function segment(frames, lines, from) {
  const begin = lines.findIndex(([, text]) => text.includes(from));
  if (begin < 0) return [];
  const next = lines.slice(begin + 1).find(([, text]) => text.startsWith('Script: line'));
  const end = next ? next[0] : Infinity;
  return frames.filter(([start]) => start > lines[begin][0] && start < end).map(([, cost]) => cost);
}

async function withPage(server, fn) {
  const chromium = await launch({width: 1280, height: 768, touch: true});
  try {
    const page = await chromium.browser.newPage();
    const watched = watch(page);
    return await fn(page, watched);
  } finally {
    await chromium.close();
  }
}

async function firstVisit(server) {
  const before = server.requests.length;
  const ready = await withPage(server, async (page, watched) => {
    const start = Date.now();
    await page.goto(pageUrl(server, ['lang=en_US']));
    await page.waitForFunction(() => window.Module && window.Module.calledRun, {timeout: 60000});
    const seconds = (Date.now() - start) / 1000;
    // The offline worker fetches its copies after the load: wait until the network is quiet.
    await page.waitForNetworkIdle({idleTime: 1500, timeout: 60000});
    if (watched.problems.length) throw new Error(watched.problems.join('; '));
    return seconds;
  });
  let gzipped = 0;
  for (const request of server.requests.slice(before)) {
    if (request.file) gzipped += zlib.gzipSync(fs.readFileSync(request.file)).length;
  }
  return {ready, megabytes: gzipped / 1e6};
}

async function toStartScreen(server) {
  return withPage(server, async (page, watched) => {
    await page.evaluateOnNewDocument(() => {
      window.pictureMatchScript = 'wait-scene StartScene max 6000\nwait 1\n';
    });
    const start = Date.now();
    await page.goto(pageUrl(server, ['lang=en_US']));
    await page.waitForFunction(() => window.pictureMatch.scriptResult, {timeout: 120000});
    const reached = watched.log.findIndex((line) => line.includes('Script: line 2: wait 1'));
    if (reached < 0 || watched.problems.length) throw new Error(watched.problems.join('; ') || 'no start screen');
    return (Date.now() - start) / 1000;
  });
}

async function frameCosts(server) {
  const script = frameScript();
  return withPage(server, async (page, watched) => {
    await page.evaluateOnNewDocument(timeFrames);
    await page.evaluateOnNewDocument((text) => { window.pictureMatchScript = text; }, script);
    await page.goto(pageUrl(server, ['lang=en_US']));
    await page.waitForFunction(() => window.pictureMatch.scriptResult, {timeout: 600000, polling: 500});
    const result = await page.evaluate(() => window.pictureMatch.scriptResult);
    if (!result.passed) throw new Error(`the script failed: ${result.failure}`);
    const frames = await page.evaluate(() => window.benchFrames);
    const lines = await page.evaluate(() => window.benchLines);
    return {
      swipe: segment(frames, lines, 'swipe 700 240 100 240 240'),
      win: segment(frames, lines, 'wait 200'),
    };
  });
}

async function main() {
  const server = await serveSite();
  let failed = false;
  const attempt = async (name, fn) => {
    try {
      await fn();
    } catch (error) {
      failed = true;
      figure(name, `not measured: ${String(error.message || error).split('\n')[0]}`, '-', false);
      console.error(error.stack || error);
    }
  };
  try {
    await attempt('web: first visit', async () => {
      const visit = await firstVisit(server);
      figure('web: navigation to the page ready to tap', `${visit.ready.toFixed(2)} s`, '-', true);
      figure('web: first visit transfer, English, gzipped', `${visit.megabytes.toFixed(2)} MB`, '< 10 MB',
        visit.megabytes < 10);
    });
    await attempt('web: navigation to the start screen', async () => {
      const seconds = await toStartScreen(server);
      figure('web: navigation to the start screen', `${seconds.toFixed(2)} s`, '< 3 s', seconds < 3);
    });
    if (!smoke) {
      await attempt('web: frame cost', async () => {
        const costs = await frameCosts(server);
        for (const [name, values] of [['level selection mid-swipe', costs.swipe], ['win animation', costs.win]]) {
          if (!values.length) throw new Error(`no frames timed for the ${name}`);
          const median = percentile(values, 0.5) / BUDGET_MS;
          const p99 = percentile(values, 0.99) / BUDGET_MS;
          figure(`web: ${name}, frame cost median (${values.length} frames)`, `${median.toFixed(3)} of budget`,
            '< 0.3 of budget', median < 0.3);
          figure(`web: ${name}, frame cost p99`, `${p99.toFixed(3)} of budget`, '-', true);
        }
      });
    }
  } finally {
    await server.stop();
  }
  process.exit(failed ? 1 : 0);
}

main();
