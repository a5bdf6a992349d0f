// A family's first visit on a slow link: the page loaded cold through DevTools' network emulation
// (chromium's "Fast 3G" and "Fast 4G" figures) from a gzip-serving static host, the play symbol
// tapped as soon as it shows (the tap is remembered until the game is ready), on to the logo with
// sound, the start screen and the level selection, until every stage of the pack came; then a
// second visit, which the offline cache answers. Shared by the throttled test and scripts/bench.
'use strict';

const {launch, watch} = require('./browser');
const {Screens, places} = require('./screens');
const {pageUrl, serveSite} = require('./site');

// Chromium's presets (DevTools' throttling menu): bytes a second and milliseconds.
const LINKS = {
  'Fast 3G': {latency: 562.5, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9},
  'Fast 4G': {latency: 165, downloadThroughput: (9e6 / 8) * 0.9, uploadThroughput: (1.5e6 / 8) * 0.9},
};

const seconds = (from, to) => (to - from) / 1000;

// Returns {logo, bytesBeforeLogo, start, levelsWaited, levels, all, bytesAll, halfShot, ...}:
// seconds from the navigation, bytes over the wire. `shots` keeps the screenshots (the ring
// halfway through the first stage among them).
async function slowVisit(link, {pack, shots, locale = 'en_US'} = {}) {
  const where = places(pack);
  const server = await serveSite(0, {gzip: true});
  const chromium = await launch({width: 1280, height: 768, touch: true});
  try {
    const page = await chromium.browser.newPage();
    const watched = watch(page);
    const screens = new Screens(page, watched, shots);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, ...LINKS[link]});
    let received = 0;
    cdp.on('Network.dataReceived', (event) => { received += event.encodedDataLength; });

    const start = Date.now();
    const navigation = page.goto(pageUrl(server, [`lang=${locale}`]), {waitUntil: 'domcontentloaded', timeout: 120000});
    const play = await page.waitForSelector('#play', {visible: true, timeout: 60000});
    const box = await play.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    const tapped = Date.now();
    await navigation;

    // The ring halfway through the first stage (not waited for when the page is ready sooner).
    let half = null;
    const midway = await page.waitForFunction(
      () => window.pictureMatch.progress >= 0.5 || window.pictureMatch.readyAt !== null,
      {polling: 50, timeout: 120000}).then(() => page.evaluate(() => ({
      progress: window.pictureMatch.progress,
      offset: Number(document.getElementById('ring').style.strokeDashoffset),
      ringShown: getComputedStyle(document.getElementById('cover')).display !== 'none',
    })));
    if (midway.progress < 1) half = {...midway, file: await screens.shot('ring_halfway')};

    await page.waitForFunction(() => {
      const states = window.pictureMatch.audioStates();
      return window.pictureMatch.started && states.length > 0 && states.every((state) => state === 'running');
    }, {polling: 50, timeout: 120000});
    const logoAt = Date.now();
    const bytesBeforeLogo = received;
    const references = locale.startsWith('zh') ? (locale === 'zh_CN' ? 'zh' : 'zhT') : locale.startsWith('ja') ? 'ja' : 'en';
    await screens.untilScreen('logo', 'logo', 10, references);

    await screens.untilScreen('start', 'start', 120, references);
    const startAt = Date.now();
    const mounted = await page.evaluate(() => window.pictureMatch.stagesMounted.slice());
    const before = watched.log.length;
    await screens.tap(where.play);
    await screens.untilScreen('levels', 'levels_first', 60, references);
    const levelsAt = Date.now();
    const levelsWaited = watched.log.slice(before).some((line) => line.includes('"LevelScene/Load.xml" waits'));

    await page.waitForFunction(() => window.pictureMatch.allAt !== null, {polling: 100, timeout: 180000});
    const allAt = Date.now();
    // The offline worker's copies come after the last stage: until the network is quiet.
    await page.waitForNetworkIdle({idleTime: 1500, timeout: 120000});
    const bytesAll = server.requests.reduce((sum, request) => sum + request.sent, 0);
    // The game's files (packs, JS, wasm) each came once, the offline worker's copies included.
    const fetched = {};
    for (const request of server.requests.filter((r) => r.sent && /\.(data|js|wasm)$/.test(r.file || ''))) {
      fetched[request.url] = (fetched[request.url] || 0) + 1;
    }
    const twice = Object.keys(fetched).filter((url) => fetched[url] > 1);

    const firstRequests = server.requests.length;
    const again = Date.now();
    await page.reload({waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => window.pictureMatch.readyAt !== null, {polling: 50, timeout: 60000});
    const secondReady = seconds(again, Date.now());
    const secondBytes = server.requests.slice(firstRequests).reduce((sum, request) => sum + request.sent, 0);
    if (watched.problems.length) throw new Error(watched.problems.join('; '));
    return {
      link,
      locale,
      tap: seconds(start, tapped),
      logo: seconds(start, logoAt),
      bytesBeforeLogo,
      start: seconds(start, startAt),
      stagesAtStart: mounted,
      levels: seconds(start, levelsAt),
      levelsWaited,
      all: seconds(start, allAt),
      bytesAll,
      twice,
      secondReady,
      secondBytes,
      half,
    };
  } finally {
    await chromium.close();
    await server.stop();
  }
}

module.exports = {LINKS, slowVisit};
