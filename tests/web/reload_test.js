// Progress and the offline cache, as a family meets them, in one engine (GAME_WEB_ENGINE: chromium,
// firefox or webkit; lib/engines.js) with real input and sound held back until a gesture: the
// play symbol, level 1 won with a wrong and a right tap; its stars reach IndexedDB through the
// game's own sync; the page reloaded shows the same stars (read back into a fresh page); then,
// with the network off (the server gone, and chromium's offline mode), the page reloaded still
// starts and level 1 plays to its win layer. Screenshots of each step go to GAME_WEB_SHOTS.
'use strict';

const assert = require('assert');
const path = require('path');
const {test} = require('node:test');
const engines = require('./lib/engines');
const {playLevelOne, playSymbolCentre, tapPlaySymbol, toLevelOne} = require('./lib/play');
const {SETTINGS, settingsInPage, storedAfterWin} = require('./lib/progress');
const {Screens, places, storedStars} = require('./lib/screens');
const {pageUrl, serveSite} = require('./lib/site');
const {startSoundServer} = require('./lib/sound');

const ENGINE = process.env.GAME_WEB_ENGINE || 'chromium';

test(`${ENGINE}: a reload keeps the stars, and an offline reload starts and plays level 1`, async () => {
  const where = places(process.env.GAME_WEB_PACK_DIR);
  const sound = ENGINE === 'chromium' ? null : await startSoundServer();
  const server = await serveSite();
  const engine = await engines.open(ENGINE, {width: 1280, height: 768});
  try {
    const {page, watched} = engine;
    const screens = new Screens(page, watched, process.env.GAME_WEB_SHOTS);
    await page.goto(pageUrl(server, ['lang=en_US']));
    await tapPlaySymbol(page, screens, '01_play_symbol');
    await toLevelOne(screens, where, '02', true);
    await playLevelOne(screens, where, '03');

    // The game's own sync after its flush makes the won level durable.
    const stored = await storedAfterWin(page);
    assert.ok(stored && stored['1'] > 0, 'level 1 won but its stars never reached IndexedDB');

    await page.reload();
    await tapPlaySymbol(page, screens, '04_reloaded');
    await page.waitForFunction((file) => FS.analyzePath(file).exists, {timeout: 30000}, SETTINGS);
    assert.deepStrictEqual(storedStars(await settingsInPage(page)), stored, 'the stars after a reload');
    await toLevelOne(screens, where, '05', false);

    if (page.setOfflineMode) await page.setOfflineMode(true);
    await server.stop();
    await page.reload();
    await tapPlaySymbol(page, screens, '06_offline');
    await toLevelOne(screens, where, '07', false);
    await playLevelOne(screens, where, '08');
    assert.deepStrictEqual(watched.problems, []);
  } finally {
    await engine.close();
    await server.stop();
    if (sound) sound.stop();
  }
});

// WebKit's own rule (and Firefox's with the prefs of lib/engines.js): a tap's permission to start
// sound lasts about 5 s. The game's download ends well after it; the sound still runs after the
// next tap. Chromium shows this in web_touch_play with its touch events.
test(`${ENGINE}: a download that ends long after the first tap still has sound`, {skip: ENGINE === 'chromium'}, async () => {
  const where = places(process.env.GAME_WEB_PACK_DIR);
  const sound = await startSoundServer();
  const server = await serveSite();
  const engine = await engines.open(ENGINE, {width: 1280, height: 768});
  try {
    const {page, watched} = engine;
    const screens = new Screens(page, watched, path.join(process.env.GAME_WEB_SHOTS || '', 'slow'));
    let release;
    server.holdBack = {pattern: /picture_match\.js$/, release: new Promise((resolve) => { release = resolve; })};
    await page.goto(pageUrl(server, ['lang=en_US']), {waitUntil: 'domcontentloaded'});
    const [x, y] = await playSymbolCentre(page);
    await page.touchscreen.tap(x, y);
    setTimeout(release, (engines.GESTURE_SECONDS + 1) * 1000);
    await page.waitForFunction(() => window.pictureMatch.started, {timeout: 60000});
    await screens.untilScreen('01_start', 'start');
    await screens.tap(where.play);
    await page.waitForFunction(() => {
      const states = window.pictureMatch.audioStates();
      return states.length >= 2 && states.every((state) => state === 'running');
    }, {timeout: 10000});
    await screens.untilScreen('02_levels', 'levels_first');
    // The level selection's music is heard.
    const level = await sound.heard(2000);
    console.log(`${ENGINE}: the level selection heard at an RMS amplitude of ${level}`);
    assert.ok(level > 0.001, `the engine played silence (RMS ${level})`);
    assert.deepStrictEqual(watched.problems, []);
  } finally {
    await engine.close();
    await server.stop();
    sound.stop();
  }
});
