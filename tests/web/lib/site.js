// The built page (build-web/ of scripts/build-web) served on 127.0.0.1 and opened in chromium.
'use strict';

const fs = require('fs');
const path = require('path');
const {StaticServer} = require('./server');

function siteDir() {
  const dir = process.env.GAME_WEB_DIR || path.join(__dirname, '..', '..', '..', 'build-web');
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    throw new Error(`no built page in ${dir} (scripts/build-web builds it; GAME_WEB_DIR names another)`);
  }
  return dir;
}

async function serveSite(port = 0, options = {}) {
  const server = new StaticServer(siteDir(), options);
  await server.start(port);
  return server;
}

// The page's language in the address, from a locale such as LANG's "zh_TW.UTF-8".
function langQuery(locale) {
  const name = (locale || '').split('.')[0];
  return name && name !== 'C' && name !== 'POSIX' ? `lang=${encodeURIComponent(name)}` : '';
}

function pageUrl(server, params = []) {
  const query = params.filter(Boolean).join('&');
  return server.url + 'index.html' + (query ? '?' + query : '');
}

module.exports = {langQuery, pageUrl, serveSite, siteDir};
