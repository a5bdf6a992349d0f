// The page's screen as a player sees it: browser screenshots, recognised against the
// play-through's references and probed for colours by shot_check.py; touches at design points.
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const PYTHON = process.env.GAME_WEB_PYTHON || '/usr/bin/python3';
const CHECK = path.join(__dirname, '..', 'shot_check.py');
const REFERENCES = path.join(__dirname, '..', '..', 'e2e', 'references');
const DESIGN = {width: 800, height: 480};

// A screen of a game played on the real clock is the reference's screen when it is close to it:
// clouds drift, the time and stars shown differ, so the scripted run's tight match is not asked;
// two different screens differ by a mean of 40 and more.
const resembles = (result) => result.mean < 8 && result.changed < 0.1;

function check(...args) {
  const out = execFileSync(PYTHON, [CHECK, ...args], {env: {...process.env, PYTHONDONTWRITEBYTECODE: '1'}});
  return JSON.parse(out.toString());
}

function places(pack) {
  return check('places', pack);
}

// The stars of each level in a settings file's bytes: {"1": 3, ...}.
function storedStars(bytes) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'picture-match-settings-')), 'settings.sqlite');
  fs.writeFileSync(file, Buffer.from(bytes));
  try {
    return check('stars', file);
  } finally {
    fs.rmSync(path.dirname(file), {recursive: true, force: true});
  }
}

class Screens {
  // `dir` keeps the screenshots of the steps (a new temporary folder when not given).
  constructor(page, watched, dir) {
    this.page = page;
    this.watched = watched;
    this.dir = dir || fs.mkdtempSync(path.join(os.tmpdir(), 'picture-match-shots-'));
    fs.mkdirSync(this.dir, {recursive: true});
    this.polls = 0;
  }

  async shot(name) {
    const file = path.join(this.dir, `${name}.png`);
    await this.page.screenshot({path: file});
    return file;
  }

  compare(file, reference, language = 'en') {
    return check('compare', file, path.join(REFERENCES, language, `${reference}.png`));
  }

  // Two screenshots against each other (of any sizes: both are reduced).
  compareShots(file, other) {
    return check('compare-shots', file, other);
  }

  colour(file, point, radius = 6) {
    return check('colour', file, String(point[0]), String(point[1]), String(radius));
  }

  // Screenshots until `accept(file)` holds (each kept as NAME.png); fails after `seconds`.
  async until(name, accept, seconds = 60) {
    const deadline = Date.now() + seconds * 1000;
    let last;
    for (;;) {
      const crash = this.watched.problems.find((problem) => problem.startsWith('page error'));
      if (crash) throw new Error(`${name}: ${crash}`);
      const file = await this.shot(name);
      last = await accept(file);
      if (last === true) return file;
      if (Date.now() > deadline) {
        throw new Error(`${name}: not on screen after ${seconds} s (${last && last.text ? last.text : last})`);
      }
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
  }

  // Until the screen resembles a play-through reference.
  untilScreen(name, reference, seconds = 60, language = 'en') {
    return this.until(name, (file) => {
      const result = this.compare(file, reference, language);
      return resembles(result) || result;
    }, seconds);
  }

  // Until the log has a line with `text` after the first `from` lines.
  async untilLog(text, from, seconds = 60) {
    const deadline = Date.now() + seconds * 1000;
    while (!this.watched.log.slice(from).some((line) => line.includes(text))) {
      if (Date.now() > deadline) throw new Error(`no log line "${text}" after ${seconds} s`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // A finger's tap at a point in design units; the canvas fills the viewport.
  async tap(point) {
    const viewport = this.page.viewport();
    const x = (point[0] * viewport.width) / DESIGN.width;
    const y = ((DESIGN.height - point[1]) * viewport.height) / DESIGN.height;
    await this.page.touchscreen.tap(x, y);
  }
}

module.exports = {Screens, places, resembles, storedStars};
