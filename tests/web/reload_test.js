// Progress and the offline cache, as a family meets them: level 1 won with touches; the page
// reloaded shows the same stars (read back from IndexedDB into a fresh page); then, with the
// network off (DevTools' offline mode, and the server gone), the page reloaded still starts and
// level 1 plays to its win layer. Screenshots of each step go to GAME_WEB_SHOTS.
'use strict';

const assert = require('assert');
const {test} = require('node:test');
const {launch, watch} = require('./lib/browser');
const {playLevelOne, tapPlaySymbol, toLevelOne} = require('./lib/play');
const {Screens, places, storedStars} = require('./lib/screens');
const {pageUrl, serveSite} = require('./lib/site');

const SETTINGS = '/data/settings.sqlite';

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

test('a reload keeps the stars, and an offline reload starts and plays level 1', async () => {
  const where = places(process.env.GAME_WEB_PACK_DIR);
  const server = await serveSite();
  const chromium = await launch({width: 1280, height: 768, touch: true});
  try {
    const page = await chromium.browser.newPage();
    const watched = watch(page);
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

    await page.setOfflineMode(true);
    await server.stop();
    await page.reload();
    await tapPlaySymbol(page, screens, '06_offline');
    await toLevelOne(screens, where, '07', false);
    await playLevelOne(screens, where, '08');
    assert.deepStrictEqual(watched.problems, []);
  } finally {
    await chromium.close();
    await server.stop();
  }
});
