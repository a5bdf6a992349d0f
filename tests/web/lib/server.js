// A plain static file server on 127.0.0.1 (a free port): what any static host does (validators
// and 304 answers, no special headers; with `gzip`, every file gzipped for a browser that takes
// it, as a gzip-serving host sends it). It records every request so that a test can tell what a
// visit fetched and how many bytes went over the wire.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.css': 'text/css',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.data': 'application/octet-stream',
};

class StaticServer {
  constructor(root, {gzip = false} = {}) {
    this.root = path.resolve(root);
    this.gzip = gzip;
    this.gzipped = new Map();  // tag -> the gzipped body
    this.requests = [];  // {url, status, bytes, file, sent, at}: bytes of the file, sent on the wire
    // Answers to paths matching `pattern` wait until `release` (a promise) settles: a slow link.
    this.holdBack = null;  // {pattern, release}
    this.sockets = new Set();
    this.server = http.createServer((request, response) => this.answer(request, response));
    this.server.on('connection', (socket) => {
      this.sockets.add(socket);
      socket.on('close', () => this.sockets.delete(socket));
    });
  }

  answer(request, response) {
    const url = new URL(request.url, 'http://127.0.0.1');
    let relative = decodeURIComponent(url.pathname);
    if (relative.endsWith('/')) relative += 'index.html';
    const file = path.join(this.root, path.normalize(relative));
    const record = {url: url.pathname + url.search, status: 404, bytes: 0, file: null, sent: 0, at: Date.now()};
    this.requests.push(record);
    if (!file.startsWith(this.root + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    const held = this.holdBack && this.holdBack.pattern.test(url.pathname) ? this.holdBack.release : null;
    Promise.resolve(held).then(() => this.send(request, response, file, record));
  }

  send(request, response, file, record) {
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      const modified = fs.statSync(file).mtime;
      const tag = `"${body.length.toString(16)}-${modified.getTime().toString(16)}"`;
      const validators = {'ETag': tag, 'Last-Modified': modified.toUTCString()};
      if (request.headers['if-none-match'] === tag) {
        record.status = 304;
        response.writeHead(304, validators).end();
        return;
      }
      record.status = 200;
      record.bytes = body.length;
      record.file = file;
      const type = TYPES[path.extname(file)] || 'application/octet-stream';
      const headers = {...validators, 'Content-Type': type};
      if (this.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        if (!this.gzipped.has(tag)) this.gzipped.set(tag, zlib.gzipSync(body, {level: 6}));
        body = this.gzipped.get(tag);
        Object.assign(headers, {'Content-Encoding': 'gzip', 'Vary': 'Accept-Encoding'});
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      if (request.method !== 'HEAD') record.sent = body.length;
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  }

  // On a free port, or on the given one (a page's stored data belongs to its origin, port included).
  start(port = 0) {
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(port, '127.0.0.1', () => {
        this.url = `http://127.0.0.1:${this.server.address().port}/`;
        resolve(this.url);
      });
    });
  }

  // Closes the port and every open connection: the network is gone for the page.
  stop() {
    for (const socket of this.sockets) socket.destroy();
    return new Promise((resolve) => this.server.close(() => resolve()));
  }
}

module.exports = {StaticServer};
