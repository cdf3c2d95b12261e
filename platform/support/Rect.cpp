/*
 * Does the rectangle's arithmetic directly on its four float edges, rounding only for the integer
 * sizes. The in-place methods change the edges and return the object, and the Copy versions run
 * them on a copy. Results are not normalised, so some operations can yield an invalid rectangle.
 */
#include <Rect.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Rounds the distance up: 10.2 to 20.5 gives 11. It is not a pixel count, as 0 to 382 gives 382
// for 383 columns.
int32 BRect::IntegerWidth() const { return static_cast<int32>(std::ceil(right - left)); }

int32 BRect::IntegerHeight() const { return static_cast<int32>(std::ceil(bottom - top)); }

bool BRect::Contains(BPoint point) const {
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

bool BRect::Contains(const BRect& rect) const {
    return rect.left >= left && rect.right <= right && rect.top >= top && rect.bottom <= bottom;
}

// Edges are inclusive, so 0..10 and 10..20 intersect at 10. An invalid rectangle intersects
// nothing.
bool BRect::Intersects(const BRect& rect) const {
    return IsValid() && rect.IsValid() && rect.left <= right && rect.right >= left &&
           rect.top <= bottom && rect.bottom >= top;
}

BRect& BRect::OffsetBy(float dx, float dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
}

BRect& BRect::OffsetTo(float x, float y) {
    // The far edges move first because they need the old left and top. Moving 10..30 to 5 sets
    // right to 25, then left to 5, keeping the width of 20.
    right += x - left;
    bottom += y - top;
    left = x;
    top = y;
    return *this;
}

BRect BRect::OffsetByCopy(float dx, float dy) const {
    BRect copy = *this;
    return copy.OffsetBy(dx, dy);
}

BRect BRect::OffsetToCopy(float x, float y) const {
    BRect copy = *this;
    return copy.OffsetTo(x, y);
}

// Each side moves, so the width shrinks by twice dx; negative values grow it. Insetting 0..10 by 6
// gives 6..4, which is invalid.
BRect& BRect::InsetBy(float dx, float dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
}

BRect BRect::InsetByCopy(float dx, float dy) const {
    BRect copy = *this;
    return copy.InsetBy(dx, dy);
}

// Without overlap the result is invalid: 0..10 and 20..30 give left 20 and right 10. Callers can
// test it with IsValid.
BRect BRect::operator&(const BRect& other) const {
    return BRect(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                 std::min(bottom, other.bottom));
}

// The gap between separate rectangles is included: 0..10 and 20..30 give 0..30.
BRect BRect::operator|(const BRect& other) const {
    return BRect(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                 std::max(bottom, other.bottom));
}

bool BRect::operator==(const BRect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}

void BRect::PrintToStream() const {
    printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom);
}
