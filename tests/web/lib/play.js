// A player's way into level 1 and through it, with touches; shared by the touch and reload tests.
'use strict';

const assert = require('assert');
const {execFileSync} = require('child_process');
const path = require('path');
const {resembles} = require('./screens');

// Level 1's spoken instruction, as long as the pack's file; real time can only make it end later
// (the tap's time is taken once it was sent, so a little of it may have passed).
function instructionMs() {
  const file = path.join(process.env.GAME_WEB_PACK_DIR, 'default', 'Sounds', 'app', '1.ogg');
  return Math.round(1000 * Number(execFileSync('soxi', ['-D', file]).toString())) - 100;
}
const brightness = (colour) => (colour[0] + colour[1] + colour[2]) / 3;

// Where the play symbol is, once the page's style has laid it out (in CSS pixels).
async function playSymbolCentre(page) {
  const found = await page.waitForFunction(() => {
    const play = document.getElementById('play');
    const cover = document.getElementById('cover');
    if (!play || !cover || getComputedStyle(cover).position !== 'fixed') return false;
    const rect = play.getBoundingClientRect();
    return rect.width > 0 && getComputedStyle(play).visibility !== 'hidden' &&
      [rect.x + rect.width / 2, rect.y + rect.height / 2];
  }, {timeout: 30000});
  // Puppeteer's pages answer with a handle, the WebKit driver's with the value.
  return found && found.jsonValue ? found.jsonValue() : found;
}

// The play symbol tapped: the game starts and every audio context runs (unless `sound` is false).
async function tapPlaySymbol(page, screens, name, {sound = true} = {}) {
  const [x, y] = await playSymbolCentre(page);
  await screens.shot(name);
  await page.touchscreen.tap(x, y);
  await page.waitForFunction(() => window.pictureMatch.started, {timeout: 60000});
  if (!sound) return;
  await page.waitForFunction(() => {
    const states = window.pictureMatch.audioStates();
    return states.length > 0 && states.every((state) => state === 'running');
  }, {timeout: 60000});
}

// From the start screen to level 1's start overlay. With progress stored the level selection
// differs from the reference: it is known by the ad it asks for.
async function toLevelOne(screens, where, prefix, freshProgress) {
  await screens.untilScreen(`${prefix}_start`, 'start');
  const before = screens.watched.log.length;
  await screens.tap(where.play);
  if (freshProgress) {
    await screens.untilScreen(`${prefix}_levels`, 'levels_first');
  } else {
    await screens.untilLog('Host: addAd(', before);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await screens.shot(`${prefix}_levels`);
  }
  await screens.tap(where.level1);
  await screens.untilScreen(`${prefix}_start_overlay`, 'level01');
}

// The overlay's start, the instruction, the countdown (only after the instruction: the pause
// button lights up when it runs), a wrong tap, the right tap, the win layer.
async function playLevelOne(screens, where, prefix) {
  // The overlay's button takes a touch once its pulse is over: a child taps until it goes.
  let started = 0;
  await screens.until(`${prefix}_overlay_gone`, async (file) => {
    if (started && !resembles(screens.compare(file, 'level01'))) return true;
    await screens.tap(where.center);
    started = Date.now();
    return false;
  }, 30);
  const dark = brightness(screens.colour(await screens.shot(`${prefix}_instruction`), where.pause));
  let countdownAfter = 0;
  await screens.until(`${prefix}_countdown`, (file) => {
    const lit = brightness(screens.colour(file, where.pause)) > dark + 30;
    if (lit) countdownAfter = Date.now() - started;
    return lit;
  }, 30);
  assert.ok(countdownAfter >= instructionMs(),
    `the countdown started ${countdownAfter} ms after the start, before the instruction could end`);
  await screens.tap(where.wrong);
  // The wrong pictures' rest shows a moment after the touch.
  await new Promise((resolve) => setTimeout(resolve, 600));
  const wrong = await screens.shot(`${prefix}_wrong_tap`);
  assert.ok(!resembles(screens.compare(wrong, 'level01_won')), 'a wrong tap won the level');
  await screens.tap(where.right);
  await screens.untilScreen(`${prefix}_win_layer`, 'level01_won', 30);
}

module.exports = {playLevelOne, playSymbolCentre, tapPlaySymbol, toLevelOne};
