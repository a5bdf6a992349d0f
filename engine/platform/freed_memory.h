#pragma once

namespace engine {

// Makes the C library hand large freed blocks straight back to the system. Decoded pictures are
// megabytes each and freed once uploaded; an allocator that raises its threshold for mapping
// blocks of their own after the first such free keeps the later ones in its heaps (the rendering
// thread's and the loader thread's), where they stay resident. Called before the first picture is
// decoded.
void handLargeFreedBlocksBack();

}  // namespace engine
