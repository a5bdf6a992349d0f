// The web host's calls into the page around it (app/web/page.h): the page's own object
// Module.gameHost (shell/page.js) answers them.
mergeInto(LibraryManager.library, {
  page_text: function (name) {
    var text = Module.gameHost[UTF8ToString(name)];
    return allocateUTF8(text ? String(text) : "");
  },

  page_flag: function (name) {
    return Module.gameHost[UTF8ToString(name)] ? 1 : 0;
  },

  page_call: function (name) {
    var call = Module.gameHost[UTF8ToString(name)];
    if (call) call();
  },

  page_canvas_size: function (width, height, ratio) {
    var canvas = Module.canvas;
    HEAPF64[width >> 3] = canvas.clientWidth;
    HEAPF64[height >> 3] = canvas.clientHeight;
    HEAPF64[ratio >> 3] = window.devicePixelRatio || 1;
  },

  page_set_canvas_pixels: function (width, height) {
    Module.canvas.width = width;
    Module.canvas.height = height;
  },

  // The folder lives in IndexedDB: mounted, read into memory, emptied for a fresh script run.
  page_load_progress: function (folder, empty) {
    var path = UTF8ToString(folder).replace(/\/$/, "");
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function (error) {
      // The stored copy stays as it is: the game plays from memory and nothing is saved over it.
      if (error) {
        Module.storedProgressUnread = true;
        console.warn("Host: stored progress could not be read (" + error + "); playing without saving");
      }
      if (empty) {
        FS.readdir(path).forEach(function (name) {
          if (name === "." || name === "..") return;
          try {
            FS.unlink(path + "/" + name);
          } catch (notAFile) {
            console.warn("Host: " + path + "/" + name + " stays: " + notAFile);
          }
        });
      }
      Module._web_progress_loaded();
    });
  },

  page_publish_screenshot: function (file, path) {
    Module.gameHost.screenshot(UTF8ToString(file), FS.readFile(UTF8ToString(path)));
  },

  page_manifest_ready: function (manifest) {
    return Module.gameHost.manifestReady(UTF8ToString(manifest)) ? 1 : 0;
  },

  page_script_ended: function (passed, failure) {
    Module.gameHost.scriptEnded(!!passed, UTF8ToString(failure));
  },
});
