#include "engine/store/store_sync.h"

// store_sync_web.js
extern "C" void store_sync_save();

namespace engine {

// The writable folder is IndexedDB mounted in memory (the web host mounts and loads it before the
// launch): a commit lasts only once the folder is saved back.
void settingsCommitted() {
    store_sync_save();
}

}  // namespace engine
