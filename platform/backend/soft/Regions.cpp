#include "platform/backend/soft/Regions.h"

#include <algorithm>

#include "platform/backend/soft/SoftDraw.h"

namespace fw::soft {
namespace {

// Two damaged rectangles become one when their common bounding box wastes at most this
// many pixels: each region costs a walk through the frame's commands.
constexpr long kMergeSlack = 4096;
// Past this many regions they are gathered on a grid of tiles instead of pair by pair.
constexpr size_t kMostRegions = 64;
constexpr int kTile = 32;

}  // namespace

void mergeRegions(std::vector<PixelRect>& rects, int width, int height) {
    if (rects.size() > kMostRegions) {
        // Many regions: mark the tiles they touch, then take each row's runs of marked
        // tiles, a run growing downwards while the row below repeats it.
        int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
        std::vector<char> marked(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
        for (const auto& r : rects)
            for (int ty = r.y / kTile; ty <= (r.y + r.h - 1) / kTile; ++ty)
                for (int tx = r.x / kTile; tx <= (r.x + r.w - 1) / kTile; ++tx)
                    marked[static_cast<size_t>(ty * cols + tx)] = 1;
        rects.clear();
        std::vector<PixelRect> open;  // runs of the row above
        for (int ty = 0; ty < rows; ++ty) {
            std::vector<PixelRect> runs;
            for (int tx = 0; tx < cols;) {
                if (!marked[static_cast<size_t>(ty * cols + tx)]) {
                    ++tx;
                    continue;
                }
                int start = tx;
                while (tx < cols && marked[static_cast<size_t>(ty * cols + tx)]) ++tx;
                runs.push_back({start * kTile, ty * kTile, std::min(tx * kTile, width) - start * kTile, 0});
            }
            std::vector<PixelRect> next;
            for (auto run : runs) {
                auto above = std::find_if(open.begin(), open.end(),
                                          [&](const PixelRect& o) { return o.x == run.x && o.w == run.w; });
                if (above != open.end()) {
                    run.y = above->y;
                    run.h = above->h;
                    open.erase(above);
                }
                run.h = std::min((ty + 1) * kTile, height) - run.y;
                next.push_back(run);
            }
            rects.insert(rects.end(), open.begin(), open.end());
            open = std::move(next);
        }
        rects.insert(rects.end(), open.begin(), open.end());
        return;
    }
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                PixelRect both = unite(rects[i], rects[j]);
                if (area(both) > area(rects[i]) + area(rects[j]) + kMergeSlack) continue;
                rects[i] = both;
                rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
                merged = true;
                break;
            }
    }
}

}  // namespace fw::soft
