// A child's first minute, with chromium's touch events: the play symbol, the start screen, the
// level selection, level 1's start overlay, the spoken instruction, a wrong tap, the right tap and
// the win layer; a screenshot at each step (GAME_WEB_SHOTS keeps them). Sound is held back until
// a gesture as on a device (a tap's permission lasts 5 s); the audio must run after the first
// touch, also when the game's download ends long after it, and the countdown must wait for the
// instruction to end. A page whose sound never runs still plays: the countdown starts after the
// instruction's length.
'use strict';

const assert = require('assert');
const path = require('path');
const {test} = require('node:test');
const {keepAudioSuspended, keepAudioUntilGesture, launch, watch} = require('./lib/browser');
const {playLevelOne, playSymbolCentre, tapPlaySymbol, toLevelOne} = require('./lib/play');
const {Screens, places} = require('./lib/screens');
const {pageUrl, serveSite} = require('./lib/site');

const shots = (name) => path.join(process.env.GAME_WEB_SHOTS || '', name);
const states = (page) => page.evaluate(() => window.pictureMatch.audioStates());

async function withPage(soundRule, fn) {
  const server = await serveSite();
  const chromium = await launch({width: 1280, height: 768, touch: true});
  try {
    const page = await chromium.browser.newPage();
    const watched = watch(page);
    await soundRule(page);
    await fn({page, watched, server});
    assert.deepStrictEqual(watched.problems, []);
  } finally {
    await chromium.close();
    await server.stop();
  }
}

test('touches from the play symbol to the win layer of level 1', async () => {
  const where = places(process.env.GAME_WEB_PACK_DIR);
  await withPage(keepAudioUntilGesture, async ({page, watched, server}) => {
    await page.goto(pageUrl(server, ['lang=en_US']));
    const screens = new Screens(page, watched, shots('play'));
    await tapPlaySymbol(page, screens, '01_play_symbol');
    await toLevelOne(screens, where, '02', true);
    await playLevelOne(screens, where, '03');
  });
});

test('a download that ends long after the first tap still has sound', async () => {
  const where = places(process.env.GAME_WEB_PACK_DIR);
  await withPage(keepAudioUntilGesture, async ({page, watched, server}) => {
    // The game's download ends a second after the first tap's permission has lapsed.
    let release;
    server.holdBack = {pattern: /picture_match\.js$/, release: new Promise((resolve) => { release = resolve; })};
    // The page's load event waits for the held-back game.
    await page.goto(pageUrl(server, ['lang=en_US']), {waitUntil: 'domcontentloaded'});
    const screens = new Screens(page, watched, shots('slow'));
    const [x, y] = await playSymbolCentre(page);
    await page.touchscreen.tap(x, y);
    setTimeout(release, 6000);
    await page.waitForFunction(() => window.pictureMatch.started, {timeout: 60000});
    await screens.untilScreen('02_start', 'start');
    await screens.tap(where.play);
    await page.waitForFunction(() => window.pictureMatch.audioStates().every((state) => state === 'running'),
      {timeout: 10000});
    const running = await states(page);
    assert.ok(running.length >= 2, `the game's contexts: ${running}`);
  });
});

test('a page whose sound never runs still lets level 1 be won', async () => {
  const where = places(process.env.GAME_WEB_PACK_DIR);
  await withPage(keepAudioSuspended, async ({page, watched, server}) => {
    await page.goto(pageUrl(server, ['lang=en_US']));
    const screens = new Screens(page, watched, shots('silent'));
    await tapPlaySymbol(page, screens, '01_play_symbol', {sound: false});
    await toLevelOne(screens, where, '02', true);
    await playLevelOne(screens, where, '03');
    assert.ok((await states(page)).every((state) => state === 'suspended'), 'the sound stayed off');
    assert.ok(watched.log.some((line) => line.includes('SpokenWait: the sound output stands still')));
  });
});
