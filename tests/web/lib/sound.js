// A private sound server for the browsers of a test: PulseAudio with one null sink, in a folder of
// its own. A browser with no sound device never lets an audio context run (Firefox's stays
// suspended even after a gesture), so the engines need one to show that sound starts. Browsers
// started after start() find it through PULSE_SERVER.
'use strict';

const {spawn, spawnSync, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

async function startSoundServer() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'picture-match-pulse-'));
  const socket = path.join(dir, 'native');
  fs.writeFileSync(path.join(dir, 'default.pa'), [
    `load-module module-native-protocol-unix socket=${socket} auth-anonymous=1`,
    'load-module module-null-sink sink_name=silent',
    'set-default-sink silent',
  ].join('\n') + '\n');
  const env = {...process.env, HOME: dir, XDG_RUNTIME_DIR: dir, PULSE_RUNTIME_PATH: dir};
  const server = spawn('pulseaudio', ['-n', '-F', path.join(dir, 'default.pa'), '--daemonize=no',
    '--exit-idle-time=-1', '--use-pid-file=no', '--log-level=error'], {env, stdio: 'ignore'});
  const address = `unix:${socket}`;
  const deadline = Date.now() + 15000;
  for (;;) {
    try {
      execFileSync('pactl', ['--server', address, 'info'], {stdio: 'ignore'});
      break;
    } catch (notYet) {
      if (Date.now() > deadline) {
        server.kill();
        throw new Error('the PulseAudio sound server did not start');
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const before = process.env.PULSE_SERVER;
  process.env.PULSE_SERVER = address;
  return {
    // Records what the browsers play for `ms`, and gives its RMS amplitude (0 to 1; sox).
    async heard(ms) {
      const file = path.join(dir, `heard-${Date.now()}.wav`);
      const recorder = spawn('parec', ['--server', address, '-d', 'silent.monitor', '--file-format=wav', file],
        {stdio: 'ignore'});
      await new Promise((resolve) => setTimeout(resolve, ms));
      recorder.kill('SIGINT');
      await new Promise((resolve) => recorder.on('exit', resolve));
      const stats = spawnSync('sox', [file, '-n', 'stat'], {encoding: 'utf8'});
      const rms = /RMS\s+amplitude:\s+([0-9.]+)/.exec(stats.stderr || '');
      return rms ? Number(rms[1]) : 0;
    },
    stop() {
      if (before === undefined) delete process.env.PULSE_SERVER;
      else process.env.PULSE_SERVER = before;
      server.kill();
      fs.rmSync(dir, {recursive: true, force: true});
    },
  };
}

module.exports = {startSoundServer};
