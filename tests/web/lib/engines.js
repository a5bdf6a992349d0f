// The three browser engines families' devices run, behind one small page interface, so that the
// same play can be driven in each:
//   chromium   Debian's chromium, headless, puppeteer-core over DevTools, touch events
//   firefox    Firefox ESR in a window on the X display (headless has no WebGL here), puppeteer-core
//              over WebDriver BiDi; taps are real clicks on the display (xdotool), as its
//              protocol's clicks do not count as gestures for sound
//   webkit     WebKitGTK (Safari's engine) in a window on the X display, through webkit_driver.py;
//              taps are real clicks on the display
// Each keeps sound suspended until a gesture, with a tap's permission lasting about 5 s (WebKit's
// rule). Firefox and WebKit need DISPLAY (scripts/with-display) and a sound server (sound.js).
// The page interface: goto(url, {waitUntil}) ('domcontentloaded' answers before the page's load
// event), reload(), evaluate(fn, ...args), waitForFunction(fn, {timeout},
// ...args), screenshot({path}), viewport(), touchscreen.tap(x, y) in CSS pixels of the page.
'use strict';

const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');
const puppeteer = require('puppeteer-core');
const {keepAudioUntilGesture, launch, watch} = require('./browser');

const ENGINES = ['chromium', 'firefox', 'webkit'];
const GESTURE_SECONDS = 5;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `check` (an async function) every 100 ms until it gives a true value.
async function pollUntil(check, timeout = 30000, what = 'a page condition') {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${what} did not hold after ${timeout} ms`);
    await sleep(100);
  }
}

function xclick(x, y) {
  execFileSync('xdotool', ['mousemove', String(Math.round(x)), String(Math.round(y)), 'click', '1']);
}

async function openChromium({width, height}) {
  const chromium = await launch({width, height, touch: true});
  const page = await chromium.browser.newPage();
  const watched = watch(page);
  await keepAudioUntilGesture(page);
  return {name: 'chromium', page, watched, close: () => chromium.close()};
}

async function openFirefox({width, height}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'picture-match-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: false,
    userDataDir: profile,
    args: [`--width=${width + 100}`, `--height=${height + 200}`],
    extraPrefsFirefox: {
      // Sound only after a gesture, the gesture's permission lasting GESTURE_SECONDS.
      'media.autoplay.default': 1,
      'media.autoplay.block-webaudio': true,
      'media.autoplay.blocking_policy': 1,
      'dom.user_activation.transient.timeout': GESTURE_SECONDS,
    },
    defaultViewport: {width, height},
  });
  const page = await browser.newPage();
  const watched = watch(page);
  const tap = async (x, y) => {
    const [left, top] = await page.evaluate(() => [window.mozInnerScreenX, window.mozInnerScreenY]);
    xclick(left + x, top + y);
  };
  const wrapped = {
    goto: (url, options) => page.goto(url, options),
    reload: () => page.reload(),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    waitForFunction: (fn, options, ...args) => page.waitForFunction(fn, options, ...args),
    screenshot: (options) => page.screenshot(options),
    viewport: () => ({width, height}),
    touchscreen: {tap},
  };
  return {
    name: 'firefox', page: wrapped, watched,
    async close() {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// webkit_driver.py as a page: one command at a time, answers matched by their id.
class WebKitPage {
  constructor({width, height}) {
    this.size = {width, height};
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'picture-match-webkit-'));
    this.watched = {problems: [], log: []};
    this.waiting = new Map();
    this.next = 1;
    this.process = spawn('/usr/bin/python3', [path.join(__dirname, 'webkit_driver.py'), String(width),
      String(height), this.profile], {stdio: ['pipe', 'pipe', 'inherit']});
    this.exited = new Promise((resolve) => this.process.on('exit', resolve));
    readline.createInterface({input: this.process.stdout}).on('line', (line) => this.heard(line));
    this.touchscreen = {tap: (x, y) => this.send({do: 'click', x, y})};
  }

  heard(line) {
    let message;
    try {
      message = JSON.parse(line);
    } catch (notJson) {
      return;
    }
    if (message.event === 'console') {
      this.watched.log.push(message.text);
      if (message.type === 'error') this.watched.problems.push(`console error: ${message.text}`);
      if (message.type === 'pageerror') this.watched.problems.push(`page error: ${message.text}`);
    } else if (message.event === 'failed') {
      this.watched.problems.push(`failed request: ${message.text}`);
    } else if (this.waiting.has(message.id)) {
      const {resolve, reject} = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(`webkit: ${message.error}`));
      else resolve(message.value);
    }
  }

  send(command) {
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, {resolve, reject});
      this.process.stdin.write(JSON.stringify({id, ...command}) + '\n');
    });
  }

  goto(url, {waitUntil} = {}) {
    return this.send({do: 'goto', url, committed: waitUntil === 'domcontentloaded'});
  }
  reload() { return this.send({do: 'reload'}); }
  viewport() { return this.size; }
  screenshot({path: file}) { return this.send({do: 'shot', path: file}); }
  evaluate(fn, ...args) {
    return this.send({do: 'eval', script: `return (${fn})(...${JSON.stringify(args)});`});
  }
  waitForFunction(fn, options = {}, ...args) {
    return pollUntil(() => this.evaluate(fn, ...args), options.timeout, `${fn}`);
  }

  async close() {
    await this.send({do: 'quit'}).catch(() => {});
    await Promise.race([this.exited, sleep(5000)]);
    this.process.kill();
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

async function openWebKit(size) {
  const page = new WebKitPage(size);
  return {name: 'webkit', page, watched: page.watched, close: () => page.close()};
}

// Opens one engine (a name of ENGINES) with a page of `width` x `height` CSS pixels.
function open(name, {width = 1280, height = 768} = {}) {
  if (name === 'chromium') return openChromium({width, height});
  if (name === 'firefox') return openFirefox({width, height});
  if (name === 'webkit') return openWebKit({width, height});
  throw new Error(`no engine "${name}" (${ENGINES.join(', ')})`);
}

module.exports = {ENGINES, GESTURE_SECONDS, open, pollUntil};
