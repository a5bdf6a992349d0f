#pragma once

namespace engine {

// Hands memory freed since the last call back to the system where the C library keeps it for
// reuse: decoded pictures are freed once uploaded, and the allocator would otherwise hold on to
// their pages (on the rendering thread's heap and on the loader thread's).
void releaseFreedMemory();

}  // namespace engine
