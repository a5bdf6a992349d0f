#!/usr/bin/env node
// The browser build's figures, in headless chromium (SwiftShader's WebGL) at 1280 x 768, against the
// built page served on 127.0.0.1 (build-web/, or GAME_WEB_DIR):
//   - navigation to the page's play symbol with the game and its pack loaded (ready for the first
//     tap), and to the game's start screen on stage (the script mode, which needs no tap; it runs
//     ahead of the real clock while no spoken line plays, so this is not the six-second welcome);
//   - frame cost, median and 99th percentile, as shares of the 16.7-ms budget, on the start screen
//     idling, on level 1's start overlay, on the level selection mid-swipe and during the win
//     animation, played with touches on the real clock:
//     each animation frame's callback timed until the GPU has finished (a one-pixel read-back);
//   - the first visit's transfer in one language (English), every file gzipped as a static host
//     serves it, the offline worker's copies included;
//   - a cold first visit through DevTools' "Fast 3G" and "Fast 4G" throttling from a gzip-serving
//     host (tests/web/lib/slow_link.js): navigation to the logo running with sound (the play
//     symbol tapped as soon as it shows), the bytes before it and in all.
// Prints "FIGURE<tab>name<tab>value<tab>goal<tab>verdict" lines (bench/README.md).
//   web_bench.js [--smoke] [--pack DIR]     --smoke leaves the frame figures out
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const tests = path.join(__dirname, '..', '..', 'tests', 'web');
const {launch, watch} = require(path.join(tests, 'lib', 'browser'));
const {playLevelOne, tapPlaySymbol} = require(path.join(tests, 'lib', 'play'));
const {Screens, places} = require(path.join(tests, 'lib', 'screens'));
const {pageUrl, serveSite} = require(path.join(tests, 'lib', 'site'));
const {slowVisit} = require(path.join(tests, 'lib', 'slow_link'));

const BUDGET_MS = 1000 / 60;
const args = process.argv.slice(2);
const smoke = args.includes('--smoke');
const packIndex = args.indexOf('--pack');
const pack = packIndex >= 0 ? args[packIndex + 1] :
  path.join(__dirname, '..', '..', 'build-web-cmake', 'pack');
// The way through level 1 reads the spoken instruction's length from the pack.
process.env.GAME_WEB_PACK_DIR = process.env.GAME_WEB_PACK_DIR || pack;

function figure(name, value, goal, met) {
  const verdict = goal === '-' ? '-' : met ? 'met' : 'MISSED';
  console.log(['FIGURE', name, value, goal, verdict].join('\t'));
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// In the page: each animation frame's callback timed until the GPU finished it.
function timeFrames() {
  const frames = [];
  window.benchFrames = frames;
  const request = window.requestAnimationFrame.bind(window);
  const pixel = new Uint8Array(4);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    // The game's own context (emscripten's GL object), never one made here.
    const gl = window.GL && GL.currentContext && GL.currentContext.GLctx;
    if (gl) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    frames.push([start, performance.now() - start]);
  });
}

async function withPage(fn) {
  const chromium = await launch({width: 1280, height: 768, touch: true});
  try {
    const page = await chromium.browser.newPage();
    return await fn(page, watch(page));
  } finally {
    await chromium.close();
  }
}

async function firstVisit(server) {
  const before = server.requests.length;
  const ready = await withPage(async (page, watched) => {
    const start = Date.now();
    await page.goto(pageUrl(server, ['lang=en_US']));
    await page.waitForSelector('#play', {visible: true, timeout: 60000});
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
  return withPage(async (page, watched) => {
    await page.evaluateOnNewDocument(() => {
      window.pictureMatchScript = 'wait-scene StartScene max 6000\nwait 1\n';
    });
    const start = Date.now();
    await page.goto(pageUrl(server, ['lang=en_US']));
    await page.waitForFunction(() => window.pictureMatch.scriptResult, {timeout: 120000});
    const seconds = (Date.now() - start) / 1000;
    const result = await page.evaluate(() => window.pictureMatch.scriptResult);
    if (!result.passed || watched.problems.length) {
      throw new Error(watched.problems.join('; ') || result.failure);
    }
    return seconds;
  });
}

// A child's way on the real clock, with touches: the level selection swiped slowly (a finger
// moving for 2 s), then level 1 won; the first 3 s of the win layer are its animation.
async function frameCosts(server) {
  const where = places(pack);
  return withPage(async (page, watched) => {
    await page.evaluateOnNewDocument(timeFrames);
    await page.goto(pageUrl(server, ['lang=en_US']));
    const screens = new Screens(page, watched);
    const now = () => page.evaluate(() => performance.now());
    await tapPlaySymbol(page, screens, 'play');
    await screens.untilScreen('start', 'start');
    const startFrom = await now();
    await pause(2000);
    const startTo = await now();
    await screens.tap(where.play);
    await screens.untilScreen('levels', 'levels_first');
    await page.touchscreen.touchStart(1100, 400);
    const swipeFrom = await now();
    for (let step = 1; step <= 40; ++step) {
      await page.touchscreen.touchMove(1100 - step * 22, 400);
      await pause(50);
    }
    const swipeTo = await now();
    await page.touchscreen.touchEnd();
    await pause(1500);
    await page.touchscreen.touchStart(200, 400);
    await page.touchscreen.touchMove(1100, 400);
    await page.touchscreen.touchEnd();
    await screens.untilScreen('levels_back', 'levels_first');
    await screens.tap(where.level1);
    await screens.untilScreen('overlay', 'level01');
    const levelFrom = await now();
    await pause(2000);
    const levelTo = await now();
    await playLevelOne(screens, where, 'level1');
    const winFrom = await now();
    await pause(3000);
    const frames = await page.evaluate(() => window.benchFrames);
    if (watched.problems.length) throw new Error(watched.problems.join('; '));
    const between = (from, to) => frames.filter(([start]) => start >= from && start <= to).map(([, cost]) => cost);
    return {
      start: between(startFrom, startTo), level: between(levelFrom, levelTo),
      swipe: between(swipeFrom, swipeTo), win: between(winFrom, Infinity),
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
      figure('web: navigation to the play symbol, game loaded', `${visit.ready.toFixed(2)} s`, '< 3 s',
        visit.ready < 3);
      figure('web: first visit transfer, English, gzipped', `${visit.megabytes.toFixed(2)} MB`, '< 10 MB',
        visit.megabytes < 10);
    });
    await attempt('web: navigation to the start screen on stage', async () => {
      const seconds = await toStartScreen(server);
      figure('web: navigation to the start screen, script mode (its silent stretches run ahead of the clock)', `${seconds.toFixed(2)} s`,
        '-', true);
    });
    if (!smoke) {
      for (const [link, goal] of [['Fast 3G', 15], ['Fast 4G', 4]]) {
        await attempt(`web: first visit on ${link}`, async () => {
          const visit = await slowVisit(link, {pack});
          figure(`web: ${link}, navigation to the logo with sound`, `${visit.logo.toFixed(1)} s`, `< ${goal} s`,
            visit.logo < goal);
          if (link !== 'Fast 3G') return;
          const mb = (bytes) => (bytes / 1e6).toFixed(2);
          figure('web: first visit before the logo, gzipped', `${mb(visit.bytesBeforeLogo)} MB`, '< 2.5 MB',
            visit.bytesBeforeLogo < 2.5e6);
          figure('web: first visit in all, English, gzipped', `${mb(visit.bytesAll)} MB`, '< 4 MB',
            visit.bytesAll < 4e6);
        });
      }
      await attempt('web: frame cost', async () => {
        const costs = await frameCosts(server);
        const screensTimed = [['start screen idling', costs.start], ['level 1 start overlay', costs.level],
          ['level selection mid-swipe', costs.swipe], ['win animation', costs.win]];
        for (const [name, values] of screensTimed) {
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
