// Progress and the offline cache, as a family meets them, in one engine (GAME_WEB_ENGINE: chromium,
// firefox or webkit; lib/engines.js) with real input and sound held back until a gesture: the
// play symbol, level 1 won with a wrong and a right tap; its stars reach IndexedDB through the
// game's own sync; the page reloaded shows the same stars (read back into a fresh page); then,
// with the network off (the server gone, and chromium's offline mode), the page reloaded still
// starts and level 1 plays to its win layer. Screenshots of each step go to GAME_WEB_SHOTS.
'use strict';

const assert = require('assert');
const {test} = require('node:test');
const engines = require('./lib/engines');
const {playLevelOne, tapPlaySymbol, toLevelOne} = require('./lib/play');
const {Screens, places, storedStars} = require('./lib/screens');
const {pageUrl, serveSite} = require('./lib/site');
const {startSoundServer} = require('./lib/sound');

const SETTINGS = '/data/settings.sqlite';
const ENGINE = process.env.GAME_WEB_ENGINE || 'chromium';

// The settings file as the game's file system holds it, and as IndexedDB holds it.
const settingsInPage = (page) => page.evaluate((file) => {
  try {
    return Array.from(FS.readFile(file));
  } catch (missing) {
    return null;
  }
}, SETTINGS);
const settingsInIndexedDb = (page) => page.evaluate((file) => new Promise((resolve) => {
  const open = indexedDB.open(file.slice(0, file.lastIndexOf('/')));
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    try {
      const get = open.result.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      get.onerror = () => resolve(null);
    } catch (noStore) {
      resolve(null);
    }
  };
}), SETTINGS);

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
    let stored = null;
    for (let tries = 0; tries < 100; ++tries) {
      const [memory, durable] = [await settingsInPage(page), await settingsInIndexedDb(page)];
      const won = memory && storedStars(memory)['1'];
      if (won && durable && JSON.stringify(memory) === JSON.stringify(durable)) {
        stored = storedStars(durable);
        break;
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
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
