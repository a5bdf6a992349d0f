#pragma once

namespace engine {

// Told after every flush that committed settings: where the file system is not durable by itself
// (the browser's, kept in IndexedDB), the written file is saved on. Rendering thread.
void settingsCommitted();

}  // namespace engine
