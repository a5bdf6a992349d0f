#pragma once
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// The pixels that differ between a surface drawn from `before` and one drawn from `after`, as a few
// boxes within `screen`: the old and new bounds of every draw call that is not in both lists in the
// same order. Outside them every pixel is drawn by the same calls in the same order both times, so
// it is unchanged. Boxes that overlap or lie close are merged; when they would cover most of the
// screen, the whole screen is one box.
std::vector<PixelBox> changedRegion(const DrawList& before, const DrawList& after, const PixelBox& screen);

// How many calls at the start of `after` are the same, in the same place, as in `before`.
size_t unchangedStart(const DrawList& before, const DrawList& after);

// Merges overlapping boxes, and boxes whose union costs little more than their own area; drops
// empty ones.
std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes);
// The same, then the pairs whose union adds least until at most `maxBoxes` remain.
std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, size_t maxBoxes);

}  // namespace engine
