// The browser's HTTP transport keeps the rule libcurl keeps on the desktop: the same table
// (tests/unit/net/http_rules.tsv) asked through the browser build's transport, by a probe program
// of that build (tests/web/probe), from a page on a server on 127.0.0.1 that answers the table's
// paths as the desktop test's server does.
'use strict';

const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {test} = require('node:test');
const {launch} = require('./lib/browser');

const PROBE_DIR = process.env.GAME_WEB_PROBE_DIR;
const RULES = path.join(__dirname, '..', 'unit', 'net', 'http_rules.tsv');
const BIG = 50 << 20;

function ruleCases() {
  return fs.readFileSync(RULES, 'utf8').split('\n')
    .filter((row) => row && !row.startsWith('#'))
    .map((row) => row.split('\t').map((field) => (field === '-' ? '' : field)))
    .filter((fields) => fields.length === 3)
    .map(([path, body, line]) => ({path, body, line}));
}

// The table's paths, and the probe's page and program. A /big answer counts what it got out
// before the browser stopped reading.
function serve() {
  const sent = {big: 0};
  const piece = Buffer.alloc(64 * 1024, 'x');
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const file = {'/probe.html': 'text/html', '/http_probe.js': 'text/javascript',
      '/http_probe.wasm': 'application/wasm'}[url.pathname];
    if (file) {
      const name = url.pathname === '/probe.html' ? null : path.join(PROBE_DIR, url.pathname.slice(1));
      const body = name ? fs.readFileSync(name) : '<!doctype html><script src="http_probe.js"></script>';
      response.writeHead(200, {'Content-Type': file}).end(body);
    } else if (url.pathname === '/small') {
      response.writeHead(200, {'Content-Type': 'text/plain'}).end('hello');
    } else if (url.pathname === '/missing') {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not here');
    } else if (url.pathname === '/moved') {
      response.writeHead(302, {'Location': '/small', 'Content-Type': 'text/plain'}).end('moved');
    } else if (url.pathname === '/big' || url.pathname === '/big-unannounced') {
      const headers = {'Content-Type': 'application/octet-stream'};
      if (url.pathname === '/big') headers['Content-Length'] = String(BIG);
      response.writeHead(200, headers);
      let written = 0;
      const more = () => {
        while (written < BIG && !response.destroyed) {
          written += piece.length;
          sent.big = Math.max(sent.big, written);
          if (!response.write(piece)) {
            response.once('drain', more);
            return;
          }
        }
        if (!response.destroyed) response.end();
      };
      response.on('close', () => response.removeAllListeners('drain'));
      more();
    } else {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({server, sent})));
}

test('the browser transport gives the same bodies and log lines as libcurl', async () => {
  assert.ok(PROBE_DIR && fs.existsSync(path.join(PROBE_DIR, 'http_probe.js')),
    `no probe program in "${PROBE_DIR}" (scripts/build-web builds it)`);
  const cases = ruleCases();
  assert.strictEqual(cases.length, 5, RULES);
  const {server, sent} = await serve();
  const chromium = await launch();
  try {
    const page = await chromium.browser.newPage();
    const results = [];
    let done = () => {};
    page.on('console', (message) => {
      const text = message.text();
      if (text === 'http-probe: done') done();
      else if (text.startsWith('http-probe: ')) results.push(JSON.parse(text.slice('http-probe: '.length)));
    });
    for (const c of cases) {
      sent.big = 0;
      results.length = 0;
      const wait = new Promise((resolve) => { done = resolve; });
      const query = new URLSearchParams([['path', c.path]]).toString();
      await page.goto(`http://127.0.0.1:${server.address().port}/probe.html?${query}`);
      let timer;
      const late = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error(`${c.path}: no answer in 60 s`)), 60000);
      });
      await Promise.race([wait, late]).finally(() => clearTimeout(timer));
      assert.strictEqual(results.length, 1, c.path);
      const got = results[0];
      assert.strictEqual(got.body, c.body, c.path);
      assert.strictEqual(got.lines.length, c.line ? 1 : 0, `${c.path}: ${JSON.stringify(got.lines)}`);
      if (c.line) assert.ok(got.lines[0].includes(c.line), `${c.path}: ${got.lines[0]}`);
      assert.ok(sent.big < BIG / 5, `${c.path}: the server sent ${sent.big} bytes before the transfer stopped`);
    }
  } finally {
    await chromium.close();
    server.closeAllConnections && server.closeAllConnections();
    server.close();
  }
});
