// The page around the game: picks the language and its pack, loads the game, shows the play
// symbol the first tap goes through (it lets the sounds start), asks for landscape, and offers
// the game what app/web/page.h asks of it. `window.pictureMatch` is what tests and tools read.
(function () {
  "use strict";

  var query = new URLSearchParams(location.search);
  var state = {
    log: [],
    screenshots: {},
    scriptResult: null,
    started: false,
    // The states of every audio context the page made ("running" after the first tap).
    audioStates: function () {
      return audioContexts.map(function (context) { return context.state; });
    },
    // Runs a headless script (docs/headless-script.md) instead of playing; before the game loads.
    runScript: function (text) { scriptText = text; },
  };
  window.pictureMatch = state;

  // The browser's language, or the address's ("lang=zh_TW"), read by the game and by the choice
  // of pack alike.
  var locale = query.get("lang") || navigator.language || "en";

  // The language pack the game reads: the same rule as the game's own (zh with CN is simplified
  // Chinese, other zh traditional, ja Japanese, the rest the common files only).
  function packOf(text) {
    var parts = text.split(/[-_.@]/);
    var language = (parts[0] || "").toLowerCase();
    var country = (parts[1] || "").toUpperCase();
    if (language === "zh") return country === "CN" ? "zh" : "zhT";
    if (language === "ja") return "ja";
    return "en";
  }
  var pack = packOf(locale);
  document.getElementById("manifest").setAttribute("href", "manifest-" + pack + ".webmanifest");
  document.documentElement.lang = locale;

  // Sound on a device starts only inside a gesture (on WebKit a tap's permission lasts about 5 s,
  // and a finger's pointerdown and touchstart carry none). So the page makes the game's audio
  // contexts now, before the download, resumes them in every gesture until they run, and hands
  // them to the game's OpenAL (22050 Hz, its device's rate) and to its sound player when they ask
  // for a context. Every context the page hands out or makes is kept in `audioContexts`.
  var audioContexts = [];
  var earlyContexts = [];
  var tapped = false;
  var AudioContextClass = window.AudioContext || window.webkitAudioContext;
  function makeContext(options) {
    try {
      return options ? new AudioContextClass(options) : new AudioContextClass();
    } catch (refused) {
      return options ? makeContext(undefined) : null;
    }
  }
  if (AudioContextClass) {
    [{ sampleRate: 22050 }, undefined].forEach(function (options) {
      var context = makeContext(options);
      if (!context) return;
      context.askedRate = options ? options.sampleRate : undefined;
      earlyContexts.push(context);
      audioContexts.push(context);
    });
    var Tracked = function (options) {
      var rate = options && options.sampleRate;
      var early = earlyContexts.filter(function (context) { return context.askedRate === rate; })[0] ||
        earlyContexts[0];
      if (early) {
        earlyContexts.splice(earlyContexts.indexOf(early), 1);
        return early;
      }
      var context = makeContext(options);
      audioContexts.push(context);
      if (tapped && context.state === "suspended") context.resume();
      return context;
    };
    Tracked.prototype = AudioContextClass.prototype;
    window.AudioContext = Tracked;
    if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  }
  function resumeAudio() {
    audioContexts.forEach(function (context) {
      if (context.state === "suspended") context.resume();
    });
  }
  // The gestures that carry the permission on some engine; pointerdown too, for the others.
  ["pointerdown", "pointerup", "touchend", "click", "keydown"].forEach(function (name) {
    window.addEventListener(name, function () {
      tapped = true;
      resumeAudio();
    }, { capture: true, passive: true });
  });

  var cover = document.getElementById("cover");
  var scriptText = window.pictureMatchScript || "";
  var startWanted = false;

  document.getElementById("play").addEventListener("click", function () {
    startWanted = true;
    cover.classList.add("waiting");
  });

  var canvas = document.getElementById("canvas");
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  canvas.addEventListener("webglcontextlost", function (event) { event.preventDefault(); });

  // A script run that cannot go on ends as failed, so its caller does not wait for it.
  function fail(why) {
    if (scriptText && !state.scriptResult) state.scriptResult = { passed: false, failure: why };
  }
  window.addEventListener("error", function (event) {
    fail("page error: " + (event.message || event.error));
  });

  function logLine(text) {
    state.log.push(text);
    console.log(text);
  }

  window.Module = {
    canvas: canvas,
    print: logLine,
    printErr: logLine,
    onAbort: function (what) {
      console.error("The game stopped: " + what);
      fail("the game stopped: " + what);
    },
    gameHost: {
      locale: locale,
      get script() { return scriptText; },
      keep: query.has("keep"),
      size: query.get("size") || "",
      get startWanted() { return startWanted; },
      get covered() { return matchMedia("(orientation: portrait)").matches && !scriptText; },
      gameStarted: function () {
        state.started = true;
        cover.classList.add("gone");
      },
      resumeAudio: resumeAudio,
      screenshot: function (file, bytes) {
        var text = "";
        for (var i = 0; i < bytes.length; i += 0x8000) {
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        state.screenshots[file] = btoa(text);
      },
      scriptEnded: function (passed, failure) {
        state.scriptResult = { passed: passed, failure: failure };
      },
    },
  };

  function load(src) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = function () { reject(new Error("cannot load " + src)); };
      document.body.appendChild(script);
    });
  }

  // The script of the script mode: given by a JS call before the load, or named in the address
  // ("script=NAME", fetched beside the page).
  function scriptReady() {
    var name = query.get("script");
    if (scriptText || !name) return Promise.resolve();
    return fetch(name).then(function (answer) {
      if (!answer.ok) throw new Error("no script " + name + " (" + answer.status + ")");
      return answer.text();
    }).then(function (text) { scriptText = text; });
  }

  scriptReady().then(function () {
    if (scriptText) {
      document.body.classList.add("script");
      cover.classList.add("gone");
    }
    var packs = ["pack-common.js"];
    if (pack !== "en") packs.push("pack-" + pack + ".js");
    return packs.reduce(function (done, src) {
      return done.then(function () { return load(src); });
    }, Promise.resolve());
  }).then(function () {
    return load("picture_match.js");
  }).catch(function (error) {
    console.error("Picture Match: " + error.message);
    if (!state.scriptResult) state.scriptResult = { passed: false, failure: error.message };
  });

  // After one visit the page, the game and its pack come from the browser's cache.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("Picture Match: no offline cache: " + error.message);
      });
    });
  }
})();
