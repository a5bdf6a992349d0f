// The browser harness itself: a page with a fault must be caught, a clean page must pass, and a
// touch must reach the page as a user gesture (it resumes a suspended audio context).
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {test} = require('node:test');
const {keepAudioUntilGesture, launch, watch} = require('./lib/browser');
const {StaticServer} = require('./lib/server');

const ICON = '<link rel="icon" href="data:,">';
const PAGES = {
  'clean.html': ICON + '<canvas></canvas><script>console.log("ready")</script>',
  'console-error.html': ICON + '<script>console.error("broken")</script>',
  'page-error.html': ICON + '<script>undefinedFunction()</script>',
  'missing-file.html': ICON + '<script src="missing.js"></script>',
  'refused-fetch.html': ICON + '<script>fetch("http://127.0.0.1:1/").catch(() => {})</script>',
  'touch.html': ICON + `<body style="margin:0"><div style="width:100vw;height:100vh"></div><script>
    const context = new AudioContext();
    context.resume();
    window.touches = [];
    addEventListener('touchstart', (event) => {
      touches.push([event.touches[0].clientX, event.touches[0].clientY]);
      context.resume();
    });
    window.audioState = () => context.state;
  </script></body>`,
};

const CASES = [
  {page: 'clean.html', problem: null},
  {page: 'console-error.html', problem: /console error: broken/},
  {page: 'page-error.html', problem: /page error: .*undefinedFunction/},
  {page: 'missing-file.html', problem: /failed request: .*missing\.js \(status 404\)/},
  {page: 'refused-fetch.html', problem: /failed request: http:\/\/127\.0\.0\.1:1\//},
];

async function withPage(fn) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'picture-match-pages-'));
  for (const [name, body] of Object.entries(PAGES)) fs.writeFileSync(path.join(root, name), body);
  const server = new StaticServer(root);
  const url = await server.start();
  const chromium = await launch({touch: true});
  try {
    await fn(chromium.browser, url);
  } finally {
    await chromium.close();
    await server.stop();
    fs.rmSync(root, {recursive: true, force: true});
  }
}

test('faults of a page are caught and a clean page passes', () => withPage(async (browser, url) => {
  for (const {page: name, problem} of CASES) {
    const page = await browser.newPage();
    const watched = watch(page);
    await page.goto(url + name, {waitUntil: 'networkidle0'});
    await page.close();
    if (problem) {
      assert.ok(watched.problems.some((line) => problem.test(line)), `${name}: ${watched.problems}`);
    } else {
      assert.deepStrictEqual(watched.problems, [], name);
    }
  }
}));

test('a touch reaches the page where it was sent and resumes the audio', () => withPage(async (browser, url) => {
  const page = await browser.newPage();
  const watched = watch(page);
  await keepAudioUntilGesture(page);
  await page.goto(url + 'touch.html');
  await page.waitForFunction(() => audioState() === 'suspended', {timeout: 30000});
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.strictEqual(await page.evaluate(() => audioState()), 'suspended');
  await page.touchscreen.tap(300, 200);
  await page.waitForFunction(() => audioState() === 'running', {timeout: 30000});
  assert.deepStrictEqual(await page.evaluate(() => touches), [[300, 200]]);
  assert.deepStrictEqual(watched.problems, []);
}));
