#include "FrameDamage.h"

#include <algorithm>
#include <type_traits>

namespace kit::render {

namespace {

// Past this many separate areas one bounding box costs less than the rest.
constexpr size_t kMaxAreas = 8;

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool Touch(const Rect& a, const Rect& b) {
    return a.left <= b.right + 1 && b.left <= a.right + 1 && a.top <= b.bottom + 1 &&
           b.top <= a.bottom + 1;
}

// Where an op can write: its frame (a fill's rect) cut by its clip; what a
// view draws for itself, anywhere in its clip.
Rect Reach(const DrawOp& op) {
    return std::visit(
        [](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, FillOp>) {
                return Intersect(o.rect, o.clip);
            } else if constexpr (std::is_same_v<T, ShapeOp> || std::is_same_v<T, StringOp>) {
                return o.clip;
            } else {
                return Intersect(o.frame, o.clip);
            }
        },
        op);
}

void Add(std::vector<Rect>& areas, Rect r) {
    if (r.Empty()) return;
    // Whatever the new area touches is folded into it, until nothing else does.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = areas.begin(); it != areas.end(); ++it) {
            if (Touch(*it, r)) {
                r = Union(*it, r);
                areas.erase(it);
                merged = true;
                break;
            }
        }
    }
    areas.push_back(r);
}

}  // namespace

std::vector<Rect> FrameDamage(const DrawList& before, const DrawList& after) {
    const Rect window{0, 0, after.width - 1, after.height - 1};
    if (before.width != after.width || before.height != after.height ||
        !(before.background == after.background) || before.ops.size() != after.ops.size())
        return {window};
    std::vector<Rect> areas;
    for (size_t i = 0; i < after.ops.size(); ++i) {
        if (before.ops[i] == after.ops[i]) continue;
        Add(areas, Intersect(Reach(before.ops[i]), window));
        Add(areas, Intersect(Reach(after.ops[i]), window));
    }
    if (areas.size() > kMaxAreas) {
        Rect all = areas.front();
        for (const Rect& r : areas) all = Union(all, r);
        return {all};
    }
    return areas;
}

}  // namespace kit::render
