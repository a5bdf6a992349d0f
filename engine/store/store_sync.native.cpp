#include "engine/store/store_sync.h"

namespace engine {

// A committed SQLite transaction is on disk already.
void settingsCommitted() {}

}  // namespace engine
