// Saves the IndexedDB-backed folders of the page's file system (engine/store/store_sync.web.cpp).
// One save runs at a time; commits made during it are saved by one more save after it.
mergeInto(LibraryManager.library, {
  store_sync_save: function () {
    // The stored copy could not be read at launch: a save would replace it with this run's.
    if (Module.storedProgressUnread) return;
    var sync = Module.settingsSync || (Module.settingsSync = { running: false, again: false });
    if (sync.running) {
      sync.again = true;
      return;
    }
    var save = function () {
      sync.running = true;
      sync.again = false;
      FS.syncfs(false, function (error) {
        sync.running = false;
        if (error) console.warn("UserDefault: cannot save the settings to IndexedDB: " + error);
        if (sync.again) {
          save();
        } else if (Module.onSettingsSaved) {
          Module.onSettingsSaved();
        }
      });
    };
    save();
  },
});
