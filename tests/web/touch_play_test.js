// A child's first minute, with chromium's touch events: the play symbol, the start screen, the
// level selection, level 1's start overlay, the spoken instruction, a wrong tap, the right tap and
// the win layer; a screenshot at each step (GAME_WEB_SHOTS keeps them). Sound is held back until
// the first touch as on a device; the audio must run after it and the countdown must wait for the
// instruction to end.
'use strict';

const assert = require('assert');
const {test} = require('node:test');
const {keepAudioUntilGesture, launch, watch} = require('./lib/browser');
const {playLevelOne, tapPlaySymbol, toLevelOne} = require('./lib/play');
const {Screens, places} = require('./lib/screens');
const {pageUrl, serveSite} = require('./lib/site');

test('touches from the play symbol to the win layer of level 1', async () => {
  const where = places(process.env.GAME_WEB_PACK_DIR);
  const server = await serveSite();
  const chromium = await launch({width: 1280, height: 768, touch: true});
  try {
    const page = await chromium.browser.newPage();
    const watched = watch(page);
    await keepAudioUntilGesture(page);
    await page.goto(pageUrl(server, ['lang=en_US']));
    const screens = new Screens(page, watched, process.env.GAME_WEB_SHOTS);
    await tapPlaySymbol(page, screens, '01_play_symbol');
    await toLevelOne(screens, where, '02', true);
    await playLevelOne(screens, where, '03');
    assert.deepStrictEqual(watched.problems, []);
  } finally {
    await chromium.close();
    await server.stop();
  }
});
