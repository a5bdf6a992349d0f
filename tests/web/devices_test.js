// What real devices do to the page, in chromium with touches: a lost and restored WebGL context
// during a level, window resizes, the offline worker at a site's root beside another page, the
// ad-settings answer, a second tab, and an IndexedDB that cannot be read. Screenshots of each step
// go to GAME_WEB_SHOTS/<case>.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {test} = require('node:test');
const {keepAudioUntilGesture, launch, watch} = require('./lib/browser');
const {playLevelOne, tapPlaySymbol, toLevelOne} = require('./lib/play');
const {settingsInIndexedDb, settingsInPage, storedAfterWin} = require('./lib/progress');
const {Screens, places, resembles, storedStars} = require('./lib/screens');
const {StaticServer} = require('./lib/server');
const {pageUrl, serveSite, siteDir} = require('./lib/site');

const where = places(process.env.GAME_WEB_PACK_DIR);
const shots = (name) => path.join(process.env.GAME_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'shots-')), name);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page of its own browser (a fresh profile), sound held back until a gesture, watched.
async function withBrowser(size, fn, server) {
  const site = server || await serveSite();
  const chromium = await launch({...size, touch: true});
  const pages = [];
  const open = async () => {
    const page = await chromium.browser.newPage();
    const watched = watch(page);
    await keepAudioUntilGesture(page);
    pages.push(watched);
    return {page, watched};
  };
  try {
    await fn({open, server: site, browser: chromium.browser});
    for (const watched of pages) assert.deepStrictEqual(watched.problems, []);
  } finally {
    await chromium.close();
    if (!server) await site.stop();
  }
}

const untilLog = async (watched, text, from = 0, seconds = 30) => {
  const deadline = Date.now() + seconds * 1000;
  while (!watched.log.slice(from).some((line) => line.includes(text))) {
    if (Date.now() > deadline) throw new Error(`no log line "${text}" after ${seconds} s`);
    await sleep(100);
  }
};

test('a lost WebGL context comes back during a level and the frame is drawn whole again', async () => {
  await withBrowser({width: 1280, height: 768}, async ({open, server}) => {
    const {page, watched} = await open();
    await page.goto(pageUrl(server, ['lang=en_US']));
    const screens = new Screens(page, watched, shots('lost_context'));
    await tapPlaySymbol(page, screens, '01_play_symbol');
    await toLevelOne(screens, where, '02', true);
    // The overlay's start button pulses and the clouds drift: the screens of the moment before,
    // one of which the frame after the restore must match.
    const before = [];
    for (let i = 0; i < 6; ++i) {
      before.push(await screens.shot(`03_before_${i}`));
      await sleep(200);
    }
    const from = watched.log.length;
    await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
      window.loseContext = gl.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await untilLog(watched, 'Host: the WebGL context was lost', from);
    const drawnWhileLost = await page.evaluate(() => window.pictureMatch.framesDrawn);
    await sleep(300);
    assert.strictEqual(await page.evaluate(() => window.pictureMatch.framesDrawn), drawnWhileLost,
      'frames were drawn on a lost context');
    await page.evaluate(() => window.loseContext.restoreContext());
    await untilLog(watched, 'made again: the WebGL context came back', from);
    await sleep(200);
    const after = await screens.shot('04_after');
    const results = before.map((shot) => screens.compareShots(after, shot));
    assert.ok(results.some((result) => result.matches),
      `after the restore, against the screens before: ${results.map((result) => result.text).join('; ')}`);
    assert.ok(resembles(screens.compare(after, 'level01')), 'the level is on screen after the restore');
    // The level goes on: its start button takes a touch.
    await playLevelOne(screens, where, '05');
  });
});

test('a resized window is drawn as a fresh launch at its size and taps land on the buttons', async () => {
  const server = await serveSite();
  try {
    // Fresh launches at each size, to the level selection.
    const fresh = {};
    for (const [width, height] of [[1024, 600], [1600, 900]]) {
      await withBrowser({width, height}, async ({open}) => {
        const {page, watched} = await open();
        await page.goto(pageUrl(server, ['lang=en_US']));
        const screens = new Screens(page, watched, shots(`resize_fresh_${width}x${height}`));
        await tapPlaySymbol(page, screens, '01_play_symbol');
        await screens.untilScreen('02_start', 'start');
        await screens.tap(where.play);
        fresh[width] = await screens.untilScreen('03_levels', 'levels_first');
        await sleep(1000);
        fresh[width] = await screens.shot('03_levels');
      }, server);
    }
    await withBrowser({width: 1280, height: 768}, async ({open}) => {
      const {page, watched} = await open();
      await page.goto(pageUrl(server, ['lang=en_US']));
      const screens = new Screens(page, watched, shots('resize'));
      await tapPlaySymbol(page, screens, '01_play_symbol');
      await screens.untilScreen('02_start', 'start');
      await screens.tap(where.play);
      await screens.untilScreen('03_levels', 'levels_first');
      for (const [width, height] of [[1024, 600], [1600, 900]]) {
        const from = watched.log.length;
        await page.setViewport({width, height, hasTouch: true, isMobile: false, deviceScaleFactor: 1});
        await untilLog(watched, `Host: canvas ${width}x${height} made again: the window changed size`, from);
        await sleep(1000);
        const shot = await screens.shot(`04_levels_${width}x${height}`);
        const result = screens.compareShots(shot, fresh[width]);
        assert.ok(result.matches, `${width}x${height} against a fresh launch: ${result.text}`);
        const [canvasWidth, canvasHeight] = await page.evaluate(() => [canvas.width, canvas.height]);
        assert.deepStrictEqual([canvasWidth, canvasHeight], [width, height], 'the drawing buffer follows the window');
      }
      await screens.tap(where.level1);
      await screens.untilScreen('05_level1_at_1600x900', 'level01');

      // Portrait: the page's picture asks for landscape and nothing is drawn behind it.
      const from = watched.log.length;
      await page.setViewport({width: 600, height: 1000, hasTouch: true, isMobile: false, deviceScaleFactor: 1});
      await untilLog(watched, 'Host: the page is covered: background', from);
      const covered = await page.evaluate(() => window.pictureMatch.framesDrawn);
      await sleep(1000);
      await screens.shot('06_portrait');
      assert.strictEqual(await page.evaluate(() => window.pictureMatch.framesDrawn), covered,
        'frames were drawn behind the picture');
      await page.setViewport({width: 1280, height: 768, hasTouch: true, isMobile: false, deviceScaleFactor: 1});
      await untilLog(watched, 'Host: the page is shown: foreground', from);
      await screens.untilScreen('07_landscape_again', 'level01');
    }, server);
  } finally {
    await server.stop();
  }
});

test('the offline worker at a site root serves only the game and never the ad settings', async () => {
  // The site at the root of its host, with another page beside it.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'picture-match-site-'));
  fs.cpSync(siteDir(), root, {recursive: true});
  const other = path.join(root, 'other.html');
  const adAnswer = path.join(root, 'ads', 'en', 'api', 'checkad.php');
  fs.writeFileSync(other, '<!doctype html><link rel="icon" href="data:,"><p id="text">first</p>');
  const server = new StaticServer(root);
  await server.start();
  try {
    await withBrowser({width: 1280, height: 768}, async ({open}) => {
      const {page, watched} = await open();
      await page.goto(pageUrl(server, ['lang=en_US']));
      const screens = new Screens(page, watched, shots('worker'));
      await tapPlaySymbol(page, screens, '01_play_symbol');
      await page.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 30000});
      // Asked past the browser's HTTP cache (the server sends no cache headers, so it may reuse an
      // answer for a while): only a worker's own cache could still answer with the old text.
      const text = () => page.evaluate(() => fetch('other.html', {cache: 'no-cache'}).then((answer) => answer.text()));
      assert.match(await text(), /first/);
      fs.writeFileSync(other, '<!doctype html><link rel="icon" href="data:,"><p id="text">second</p>');
      assert.match(await text(), /second/, 'the worker served its copy of another page');
      const ads = () => page.evaluate(() => fetch('ads/en/api/checkad.php', {cache: 'no-cache'}).then((answer) => answer.text()));
      await ads();
      fs.writeFileSync(adAnswer, '[{"later": true}]\n');
      assert.match(await ads(), /later/, 'the ad settings came from a cache');
      const kept = await page.evaluate(async () => {
        const names = await caches.keys();
        const urls = [];
        for (const name of names) {
          for (const request of await (await caches.open(name)).keys()) urls.push(new URL(request.url).pathname);
        }
        return urls;
      });
      assert.ok(kept.includes('/pack-logo.data') && kept.includes('/pack-rest.data') && kept.includes('/picture_match.wasm'), `cached: ${kept}`);
      assert.deepStrictEqual(kept.filter((url) => url.includes('ads/') || url.includes('other')), []);
      const manifest = await page.evaluate(() => fetch('manifest-en.webmanifest').then((answer) => answer.json()));
      assert.strictEqual(manifest.id, './index.html', 'the installed app keeps one id across languages');
      await page.goto(server.url + 'other.html');
      assert.strictEqual(await page.evaluate(() => document.getElementById('text').textContent), 'second');
    });
  } finally {
    await server.stop();
    fs.rmSync(root, {recursive: true, force: true});
  }
});

test('a second tab sleeps until the first closes; an unreadable store is kept', async () => {
  await withBrowser({width: 1280, height: 768}, async ({open, server, browser}) => {
    const first = await open();
    await first.page.goto(pageUrl(server, ['lang=en_US']));
    const screens = new Screens(first.page, first.watched, shots('tabs'));
    await tapPlaySymbol(first.page, screens, '01_play_symbol');
    await toLevelOne(screens, where, '02', true);
    await playLevelOne(screens, where, '03');
    const stored = await storedAfterWin(first.page);
    assert.ok(stored && stored['1'] > 0, 'level 1 won but its stars never reached IndexedDB');

    // The second tab: the sleeping panda, no game, the first tab's stars untouched.
    const second = await open();
    await second.page.goto(pageUrl(server, ['lang=en_US']));
    const secondScreens = new Screens(second.page, second.watched, shots('tabs'));
    await second.page.waitForFunction(() => document.body.classList.contains('asleep'), {timeout: 30000});
    await sleep(2000);
    await secondScreens.shot('04_second_tab');
    assert.strictEqual(await second.page.evaluate(() => typeof FS), 'undefined', 'the second tab loaded the game');
    assert.deepStrictEqual(storedStars(await settingsInIndexedDb(second.page)), stored);
    await first.page.close();
    await second.page.waitForFunction(() => !document.body.classList.contains('asleep'), {timeout: 30000});
    await tapPlaySymbol(second.page, secondScreens, '05_second_tab_awake');
    await second.page.waitForFunction(() => FS.analyzePath('/data/settings.sqlite').exists, {timeout: 30000});
    assert.deepStrictEqual(storedStars(await settingsInPage(second.page)), stored, 'the second tab\'s stars');
    await second.page.close();

    // A tab whose IndexedDB read fails plays from memory and saves nothing over the store.
    // A tool's page on the origin, unwatched (a picture's page asks for the site's favicon.ico).
    const checker = {page: await browser.newPage()};
    await checker.page.goto(server.url + 'favicon.png');
    const storeBefore = await settingsInIndexedDb(checker.page);
    const failing = await open();
    await failing.page.evaluateOnNewDocument(() => {
      IDBIndex.prototype.openKeyCursor = () => {
        throw new Error('the read failed');
      };
    });
    await failing.page.goto(pageUrl(server, ['lang=en_US']));
    const failingScreens = new Screens(failing.page, failing.watched, shots('unreadable'));
    await tapPlaySymbol(failing.page, failingScreens, '01_play_symbol');
    await untilLog(failing.watched, 'Host: stored progress could not be read');
    await toLevelOne(failingScreens, where, '02', true);
    await playLevelOne(failingScreens, where, '03');
    await sleep(2000);
    await failing.page.close();
    const warnings = failing.watched.log.filter((line) => line.includes('could not be read'));
    assert.strictEqual(warnings.length, 1, `one console line: ${warnings}`);

    assert.ok(JSON.stringify(await settingsInIndexedDb(checker.page)) === JSON.stringify(storeBefore),
      'the run that could not read the store wrote over it');
    const normal = await open();
    await normal.page.goto(pageUrl(server, ['lang=en_US']));
    await tapPlaySymbol(normal.page, new Screens(normal.page, normal.watched, shots('unreadable')), '04_reloaded');
    await normal.page.waitForFunction(() => FS.analyzePath('/data/settings.sqlite').exists, {timeout: 30000});
    assert.deepStrictEqual(storedStars(await settingsInPage(normal.page)), stored, 'the stars after the failed read');
  });
});
