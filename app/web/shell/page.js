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
    // Engine frames drawn while playing (none while the page is covered or its context lost).
    framesDrawn: 0,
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
    askToKeepProgress();
  });

  // Stored progress is kept by the browser as long as it can (Safari may otherwise delete a
  // site's storage after a week without a visit). Asked in the tap: some browsers ask the user.
  var persistAsked = false;
  function askToKeepProgress() {
    if (persistAsked || scriptText || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persist().then(function (granted) {
      logLine("Host: stored progress is " + (granted ? "kept for good" : "kept while there is room"));
    }, function () {});
  }

  // One tab plays at a time on an origin: the settings file lives in memory and the last tab to
  // save would win. A second tab shows the sleeping panda, loads nothing and writes nothing until
  // the first closes; then it starts as the first did. The lock lasts as long as the page.
  function playLock() {
    if (!navigator.locks || scriptText) return Promise.resolve();
    var name = "picture-match-game";
    return new Promise(function (granted) {
      var keep = function () {
        granted();
        return new Promise(function () {});
      };
      navigator.locks.request(name, { ifAvailable: true }, function (lock) {
        if (lock) return keep();
        document.body.classList.add("asleep");
        logLine("Host: the game plays in another tab; this one waits");
        navigator.locks.request(name, function () {
          document.body.classList.remove("asleep");
          return keep();
        });
        return null;
      });
    });
  }

  var canvas = document.getElementById("canvas");
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  // A lost context (memory short, the tab in the background) is kept restorable; when it comes
  // back the game makes its surface again and reloads every picture.
  var contextLost = false;
  var contextRestored = false;
  canvas.addEventListener("webglcontextlost", function (event) {
    event.preventDefault();
    contextLost = true;
    console.log("Host: the WebGL context was lost");
  });
  canvas.addEventListener("webglcontextrestored", function () {
    contextLost = false;
    contextRestored = true;
  });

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
      get contextLost() { return contextLost; },
      // Asked once a frame: true once after each restore.
      get takeContextRestored() {
        var restored = contextRestored;
        contextRestored = false;
        return restored;
      },
      frameDrawn: function () { state.framesDrawn += 1; },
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

  scriptReady().then(playLock).then(function () {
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
