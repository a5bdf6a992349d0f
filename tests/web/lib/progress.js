// The settings file of the page: as the game's file system holds it, and as IndexedDB holds it.
'use strict';

const {storedStars} = require('./screens');

const SETTINGS = '/data/settings.sqlite';

// Its bytes in the running game, or null (no game, or no file yet).
const settingsInPage = (page) => page.evaluate((file) => {
  try {
    return Array.from(FS.readFile(file));
  } catch (missing) {
    return null;
  }
}, SETTINGS);

// Its bytes in the page's origin's IndexedDB, or null.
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

// Waits until the game's own sync has made its won level 1 durable; the stars stored.
async function storedAfterWin(page) {
  for (let tries = 0; tries < 100; ++tries) {
    const [memory, durable] = [await settingsInPage(page), await settingsInIndexedDb(page)];
    const won = memory && storedStars(memory)['1'];
    if (won && durable && JSON.stringify(memory) === JSON.stringify(durable)) return storedStars(durable);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return null;
}

module.exports = {SETTINGS, settingsInIndexedDb, settingsInPage, storedAfterWin};
