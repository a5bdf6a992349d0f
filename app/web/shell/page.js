// The page around the game: picks the language and its pack, loads the game and its pack in
// stages (a ring around the play symbol fills while the first one comes), shows the play symbol
// the first tap goes through (it lets the sounds start; a tap before the game is ready starts it
// once it is), asks for landscape, and offers the game what app/web/page.h asks of it.
// `window.pictureMatch` is what tests and tools read.
(function () {
  "use strict";

  // Written by the build (tools/web_pack.py): the shared pack's stages in the order a first visit
  // needs them, each with the screens (their manifests) that may start once it is here; every
  // fetched file's size, plain and gzipped.
  var SITE = @SITE@;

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
    // The share of the first stage's bytes that arrived (0 to 1), and the stages mounted so far.
    progress: 0,
    stagesMounted: [],
    // performance.now() when the first stage was all here and when every stage was.
    readyAt: null,
    allAt: null,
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

  // The play symbol's tap starts the game, or, before it is ready, is remembered until it is.
  function wantStart() {
    tapped = true;
    startWanted = true;
    resumeAudio();
    askToKeepProgress();
    if (state.readyAt === null) cover.classList.add("waiting");
  }
  document.getElementById("play").addEventListener("click", wantStart);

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
  if (window.pictureMatchEarlyTap) wantStart();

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
      manifestReady: manifestReady,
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

  // A file fetched whole, each arriving piece counted for the progress ring.
  var arrived = {};
  function download(name) {
    return fetch(name).then(function (answer) {
      if (!answer.ok) throw new Error("cannot load " + name + " (" + answer.status + ")");
      if (!answer.body || !answer.body.getReader) {
        return answer.arrayBuffer().then(function (bytes) {
          counted(name, bytes.byteLength);
          return bytes;
        });
      }
      var reader = answer.body.getReader();
      var pieces = [];
      var length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var whole = new Uint8Array(length);
            var at = 0;
            pieces.forEach(function (piece) {
              whole.set(piece, at);
              at += piece.length;
            });
            return whole.buffer;
          }
          pieces.push(step.value);
          length += step.value.length;
          counted(name, length);
          return next();
        });
      }
      return next();
    });
  }

  // The ring fills by the gzipped bytes of the first stage, which a static host sends, so it
  // moves at the speed of the link; a file's plain bytes read tell how much of it came.
  var firstFiles = [];
  var ring = document.getElementById("ring");
  function counted(name, bytes) {
    arrived[name] = bytes;
    if (firstFiles.indexOf(name) < 0) return;
    var got = 0;
    var all = 0;
    firstFiles.forEach(function (file) {
      var size = SITE.sizes[file] || [1, 1];
      got += Math.min(1, (arrived[file] || 0) / size[0]) * size[1];
      all += size[1];
    });
    state.progress = all ? got / all : 1;
    if (ring) ring.style.strokeDashoffset = String(1 - state.progress);
  }

  function run(name, code) {
    var script = document.createElement("script");
    script.setAttribute("data-file", name);
    script.text = code;
    document.body.appendChild(script);
  }
  function text(bytes) {
    return new TextDecoder().decode(bytes);
  }

  // A pack's loader mounts the data the page fetched (Module.getPreloadedPackage): before the
  // game runs, as it starts; afterwards, at once.
  var fetchedData = {};
  window.Module.getPreloadedPackage = function (name) {
    var bytes = fetchedData[name];
    delete fetchedData[name];
    return bytes;
  };
  function fetchPack(name) {
    return Promise.all([download(name + ".js"), download(name + ".data")]).then(function (files) {
      return function mount() {
        fetchedData[name + ".data"] = files[1];
        run(name + ".js", text(files[0]));
      };
    });
  }

  // A stage's packages: its shared one, and the language's part that comes with it.
  var languageParts = pack === "en" ? [] : ["pack-" + pack];
  function partsOf(stage) {
    var own = stage.languages && stage.languages[pack];
    if (own && languageParts.indexOf(own) < 0) languageParts.push(own);
    return own ? [stage.pack, own] : [stage.pack];
  }
  // Fetches every part of the stages, then gives what mounts them all and records the stages.
  function fetchStages(stages) {
    var names = [];
    stages.forEach(function (stage) { names = names.concat(partsOf(stage)); });
    return Promise.all(names.map(fetchPack)).then(function (mounts) {
      return function mount() {
        mounts.forEach(function (each) { each(); });
        stages.forEach(function (stage) { state.stagesMounted.push(stage.pack); });
      };
    });
  }

  // Whether the screen of a manifest may start: every stage up to the one that completes it is
  // mounted (a manifest no stage names needs them all).
  function manifestReady(manifest) {
    var last = SITE.stages.length - 1;
    for (var i = 0; i < SITE.stages.length; i++) {
      if (SITE.stages[i].screens.indexOf(manifest) >= 0) {
        last = i;
        break;
      }
    }
    for (var k = 0; k <= last; k++) {
      if (state.stagesMounted.indexOf(SITE.stages[k].pack) < 0) return false;
    }
    return true;
  }

  // The later stages, one after another so that each comes as soon as it can; a failed one is
  // tried again (the screens that need it wait).
  function fetchLater(stages) {
    if (!stages.length) {
      state.allAt = performance.now();
      registerWorker();
      return;
    }
    fetchStages(stages.slice(0, 1)).then(function (mount) {
      mount();
      fetchLater(stages.slice(1));
    }, function (error) {
      console.warn("Picture Match: " + error.message + "; trying again");
      setTimeout(function () { fetchLater(stages); }, 3000);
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
    // A script run has every stage before it starts, so its steps do not wait on the network.
    var first = scriptText ? SITE.stages : SITE.stages.slice(0, 1);
    var later = scriptText ? [] : SITE.stages.slice(1);
    if (scriptText) {
      document.body.classList.add("script");
      cover.classList.add("gone");
    }
    var firstStages = fetchStages(first);
    var language = pack !== "en" ? fetchPack("pack-" + pack) : Promise.resolve(function () {});
    languageParts.concat(first.map(function (stage) { return stage.pack; })).forEach(function (name) {
      if (firstFiles.indexOf(name + ".js") < 0) firstFiles.push(name + ".js", name + ".data");
    });
    firstFiles.push("picture_match.js", "picture_match.wasm");
    var game = Promise.all([download("picture_match.js"), download("picture_match.wasm")]);
    return Promise.all([language, firstStages, game]).then(function (got) {
      state.readyAt = performance.now();
      cover.classList.add("ready");
      got[0]();
      got[1]();
      window.Module.wasmBinary = got[2][1];
      run("picture_match.js", text(got[2][0]));
      if (scriptText) {
        state.allAt = state.readyAt;
        registerWorker();
      } else {
        fetchLater(later);
      }
    });
  }).catch(function (error) {
    console.error("Picture Match: " + error.message);
    if (!state.scriptResult) state.scriptResult = { passed: false, failure: error.message };
  });

  // After one visit the page, the game and its pack come from the browser's cache. The worker
  // is registered once every stage came, so its copies come from the browser's HTTP cache and
  // nothing is fetched twice.
  // The language's packages are not among the worker's own files: once it answers the page they
  // are asked for again through it, which keeps them (the browser's HTTP cache answers).
  function registerWorker() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").then(function () {
      return controlled();
    }).then(function () {
      return Promise.all(languageParts.map(function (name) {
        return Promise.all([fetch(name + ".js"), fetch(name + ".data")]);
      }));
    }).catch(function (error) {
      console.warn("Picture Match: no offline cache: " + error.message);
    });
  }
  function controlled() {
    if (navigator.serviceWorker.controller) return Promise.resolve();
    return new Promise(function (resolve) {
      navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true });
    });
  }
})();
