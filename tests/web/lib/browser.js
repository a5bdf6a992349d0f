// Debian's chromium, headless, driven through the DevTools protocol by puppeteer-core; every page
// it opens is watched for console errors, failed requests and page errors.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (install it with scripts/install-deps, or set CHROMIUM)');
}

// The user-data folder is new and empty for every launch (no cache, storage or service worker of
// an earlier run) and removed by close(); a `profile` folder given is kept, with what the pages
// stored in it, for a later launch.
async function launch({width = 1280, height = 768, touch = false, profile} = {}) {
  const kept = Boolean(profile);
  if (!kept) profile = fs.mkdtempSync(path.join(os.tmpdir(), 'picture-match-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // Sound plays as on a device: the page must resume its audio context on a touch.
    '--autoplay-policy=user-gesture-required', `--window-size=${width},${height}`,
  ];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    ignoreDefaultArgs: ['--mute-audio'],
    defaultViewport: {width, height, hasTouch: touch, isMobile: false, deviceScaleFactor: 1},
  });
  return {
    browser,
    async close() {
      await browser.close();
      if (!kept) fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Collects what must not happen on a page: console errors, failed requests (also answers of 400
// and above) and uncaught page errors. `log` gets every console line, in order.
function watch(page) {
  const watched = {problems: [], log: []};
  page.on('console', (message) => {
    watched.log.push(message.text());
    if (message.type() === 'error') watched.problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => watched.problems.push(`page error: ${error.stack || error.message || error}`));
  page.on('requestfailed', (request) => {
    const failure = request.failure();
    watched.problems.push(`failed request: ${request.url()} (${failure ? failure.errorText : '?'})`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) {
      watched.problems.push(`failed request: ${response.url()} (status ${response.status()})`);
    }
  });
  return watched;
}

// Headless chromium lets every audio context run; a browser on a device keeps one suspended until
// the user's first gesture. This puts that rule back for one page: a context starts suspended and
// resume() does nothing outside a user gesture.
function keepAudioUntilGesture(page) {
  return page.evaluateOnNewDocument(() => {
    for (const name of ['AudioContext', 'webkitAudioContext']) {
      const Original = window[name];
      if (!Original) continue;
      const resume = Original.prototype.resume;
      Original.prototype.resume = function () {
        return navigator.userActivation.isActive ? resume.call(this) : Promise.resolve();
      };
      window[name] = class extends Original {
        constructor(...args) {
          super(...args);
          if (!navigator.userActivation.hasBeenActive) this.suspend();
        }
      };
    }
  });
}

// A page whose sound never runs (a blocked or missing output): every audio context stays
// suspended whatever the user does.
function keepAudioSuspended(page) {
  return page.evaluateOnNewDocument(() => {
    for (const name of ['AudioContext', 'webkitAudioContext']) {
      const Original = window[name];
      if (!Original) continue;
      Original.prototype.resume = () => Promise.resolve();
      window[name] = class extends Original {
        constructor(...args) {
          super(...args);
          this.suspend();
        }
      };
    }
  });
}

module.exports = {findChromium, keepAudioSuspended, keepAudioUntilGesture, launch, watch};
