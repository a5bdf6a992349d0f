// The first visit cold through a throttled link, from a gzip-serving static host: on "Fast 3G" the
// logo runs with sound within 15 s of the navigation after less than 2.5 MB, the whole English
// game is less than 4 MB, the level selection opens from the start screen without waiting, and the
// ring around the play symbol fills while the first stage comes (a screenshot halfway, kept in
// GAME_WEB_SHOTS); on "Fast 4G" the logo runs within 4 s. No file of the game is downloaded twice,
// and a second visit comes from the offline cache, in English and in traditional Chinese. The
// measured figures are printed.
'use strict';

const assert = require('assert');
const path = require('path');
const {test} = require('node:test');
const {slowVisit} = require('./lib/slow_link');

const GOALS = {'Fast 3G': 15, 'Fast 4G': 4};
const BEFORE_LOGO_BYTES = 2.5e6;
const ALL_BYTES = 4e6;

function report(visit) {
  const mb = (bytes) => (bytes / 1e6).toFixed(2);
  console.log(`${visit.link}, ${visit.locale}: play symbol tapped at ${visit.tap.toFixed(1)} s, logo with sound at ` +
    `${visit.logo.toFixed(1)} s after ${mb(visit.bytesBeforeLogo)} MB, start screen at ${visit.start.toFixed(1)} s ` +
    `(stages here: ${visit.stagesAtStart.join(', ')}), level selection at ${visit.levels.toFixed(1)} s, ` +
    `every stage at ${visit.all.toFixed(1)} s, ${mb(visit.bytesAll)} MB in all; second visit ready at ` +
    `${visit.secondReady.toFixed(1)} s after ${visit.secondBytes} bytes`);
  if (visit.half) {
    console.log(`${visit.link}, ${visit.locale}: ring at ${(100 * visit.half.progress).toFixed(0)} % in ${visit.half.file}`);
  }
}

// The goals are the English game's; traditional Chinese (its language package split the same
// way) shows that a language's parts come with their stages and stay in the offline cache.
for (const [link, locale] of [['Fast 3G', 'en_US'], ['Fast 4G', 'en_US'], ['Fast 4G', 'zh_TW']]) {
  test(`first visit on ${link}, ${locale}`, async () => {
    const shots = process.env.GAME_WEB_SHOTS &&
      path.join(process.env.GAME_WEB_SHOTS, `${link.replace(' ', '_')}_${locale}`);
    const visit = await slowVisit(link, {pack: process.env.GAME_WEB_PACK_DIR, shots, locale});
    report(visit);
    assert.ok(!visit.levelsWaited, `${link}: the level selection waited for its files`);
    assert.ok(visit.stagesAtStart.includes('pack-start'), `${link}: the start screen came before its stage`);
    assert.deepStrictEqual(visit.twice, [], `${link}: downloaded twice`);
    // A second visit: the page and the game come from the offline cache.
    assert.ok(visit.secondBytes < 20000, `${link}: the second visit downloaded ${visit.secondBytes} bytes`);
    if (locale !== 'en_US') return;
    assert.ok(visit.logo < GOALS[link], `${link}: the logo ran ${visit.logo.toFixed(1)} s after the navigation`);
    if (link !== 'Fast 3G') return;
    assert.ok(visit.bytesBeforeLogo < BEFORE_LOGO_BYTES, `${visit.bytesBeforeLogo} bytes before the logo`);
    assert.ok(visit.bytesAll < ALL_BYTES, `${visit.bytesAll} bytes for the whole English game`);
    // The ring was on the cover and drawn at the share that had come.
    assert.ok(visit.half, 'the first stage came before the ring could be seen halfway');
    assert.ok(visit.half.ringShown, 'the cover was not shown while the game loaded');
    assert.ok(Math.abs(visit.half.offset - (1 - visit.half.progress)) < 0.05,
      `the ring showed ${1 - visit.half.offset} at ${visit.half.progress}`);
  });
}
