#include "engine/render/redraw_region.h"

#include <algorithm>

namespace engine {
namespace {

constexpr size_t kMaxBoxes = 6;
// Beyond this share of the screen one full box is cheaper than several partial ones.
constexpr double kWholeScreenShare = 0.6;
// The longest middle stretch of two lists matched call by call; longer ones count as all changed.
constexpr size_t kMaxMatchCells = 1u << 18;
// Beyond this many boxes merging them pair by pair costs more than it saves.
constexpr size_t kMaxBoxesToMerge = 32;

// Marks the commands of each list that are matched, in order, by a command of the other list: a
// longest common subsequence of the middle stretch left after the common start and end.
void matchInOrder(const DrawList& before, const DrawList& after, std::vector<bool>& keptBefore,
                  std::vector<bool>& keptAfter) {
    const auto& a = before.commands();
    const auto& b = after.commands();
    keptBefore.assign(a.size(), false);
    keptAfter.assign(b.size(), false);
    const size_t start = unchangedStart(before, after);
    std::fill(keptBefore.begin(), keptBefore.begin() + static_cast<long>(start), true);
    std::fill(keptAfter.begin(), keptAfter.begin() + static_cast<long>(start), true);
    size_t endA = a.size(), endB = b.size();
    while (endA > start && endB > start && before.same(a[endA - 1], after, b[endB - 1])) {
        keptBefore[--endA] = keptAfter[--endB] = true;
    }
    size_t n = endA - start, m = endB - start;
    if (n == 0 || m == 0 || n * m > kMaxMatchCells) return;
    // lengths[i][j]: the longest common subsequence of a[start+i..] and b[start+j..].
    std::vector<unsigned> lengths((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> unsigned& { return lengths[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            at(i, j) = before.same(a[start + i], after, b[start + j]) ? at(i + 1, j + 1) + 1
                                                                      : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (before.same(a[start + i], after, b[start + j])) {
            keptBefore[start + i] = keptAfter[start + j] = true;
            ++i, ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

}  // namespace

size_t unchangedStart(const DrawList& before, const DrawList& after) {
    const auto& a = before.commands();
    const auto& b = after.commands();
    size_t start = 0;
    while (start < a.size() && start < b.size() && before.same(a[start], after, b[start])) ++start;
    return start;
}

std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const PixelBox& b) { return b.empty(); }),
                boxes.end());
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                PixelBox both = boxes[i].unite(boxes[j]);
                // Overlapping boxes, or two whose union adds little surface, become one.
                if (boxes[i].intersects(boxes[j]) ||
                    both.area() <= (boxes[i].area() + boxes[j].area()) * 5 / 4) {
                    boxes[i] = both;
                    boxes.erase(boxes.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
        }
    }
    return boxes;
}

std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, size_t maxBoxes) {
    boxes = mergeBoxes(std::move(boxes));
    while (boxes.size() > maxBoxes && boxes.size() >= 2) {
        // The pair whose union adds the least surface.
        size_t bestI = 0, bestJ = 1;
        long bestCost = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                long cost = boxes[i].unite(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (bestCost < 0 || cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
            }
        }
        boxes[bestI] = boxes[bestI].unite(boxes[bestJ]);
        boxes.erase(boxes.begin() + static_cast<long>(bestJ));
        boxes = mergeBoxes(std::move(boxes));
    }
    return boxes;
}

std::vector<PixelBox> changedRegion(const DrawList& before, const DrawList& after, const PixelBox& screen) {
    std::vector<bool> keptBefore, keptAfter;
    matchInOrder(before, after, keptBefore, keptAfter);
    std::vector<PixelBox> boxes;
    for (size_t i = 0; i < keptBefore.size(); ++i)
        if (!keptBefore[i]) boxes.push_back(before.commands()[i].bounds.intersect(screen));
    for (size_t i = 0; i < keptAfter.size(); ++i)
        if (!keptAfter[i]) boxes.push_back(after.commands()[i].bounds.intersect(screen));
    if (boxes.size() > kMaxBoxesToMerge) {
        PixelBox all;
        for (const PixelBox& box : boxes) all = all.unite(box);
        boxes = {all};
    }
    boxes = mergeBoxes(std::move(boxes), kMaxBoxes);
    long area = 0;
    for (const PixelBox& box : boxes) area += box.area();
    if (area > static_cast<long>(static_cast<double>(screen.area()) * kWholeScreenShare)) return {screen};
    return boxes;
}

}  // namespace engine
