/*
 * Keeps only the four edges and computes sizes, corners and tests from them on demand, so nothing
 * else needs updating when an edge changes. Small accessors are inline here, the rest is defined
 * in Rect.cpp.
 */
#ifndef _RECT_H
#define _RECT_H

// A rectangle with inclusive edges: BRect(0, 0, 382, 400) covers 383 x 401
// pixels, and Width() is right - left (382).

#include <Point.h>
#include <SupportDefs.h>

class BRect {
public:
    // An invalid rectangle (right < left).
    constexpr BRect() : left(0), top(0), right(-1), bottom(-1) {}
    // Edges are stored as given, not sorted; swapped ones make an invalid rectangle.
    constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr BRect(BPoint leftTop, BPoint rightBottom)
        : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y) {}

    void Set(float l, float t, float r, float b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    // Zero means one pixel column, and the default rectangle gives -1.
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    int32 IntegerWidth() const;
    int32 IntegerHeight() const;
    BPoint LeftTop() const { return BPoint(left, top); }
    BPoint RightBottom() const { return BPoint(right, bottom); }
    BPoint LeftBottom() const { return BPoint(left, bottom); }
    BPoint RightTop() const { return BPoint(right, top); }

    // Equal edges are valid because they are inclusive: left 5 and right 5 is one column.
    bool IsValid() const { return left <= right && top <= bottom; }
    bool Contains(BPoint point) const;
    bool Contains(const BRect& rect) const;
    bool Intersects(const BRect& rect) const;

    // The in-place methods return the rectangle itself, so calls can be chained; the Copy versions
    // leave it unchanged.
    BRect& OffsetBy(float dx, float dy);
    BRect& OffsetBy(BPoint delta) { return OffsetBy(delta.x, delta.y); }
    BRect& OffsetTo(float x, float y);
    BRect& OffsetTo(BPoint point) { return OffsetTo(point.x, point.y); }
    BRect OffsetByCopy(float dx, float dy) const;
    BRect OffsetToCopy(float x, float y) const;
    BRect OffsetToCopy(BPoint point) const { return OffsetToCopy(point.x, point.y); }
    BRect& InsetBy(float dx, float dy);
    BRect InsetByCopy(float dx, float dy) const;

    // Invalid when the two do not overlap, so check IsValid before using the result.
    BRect operator&(const BRect& other) const;  // intersection
    BRect operator|(const BRect& other) const;  // union
    // Exact float comparison of all four edges; two invalid rectangles with different edges are
    // unequal.
    bool operator==(const BRect& other) const;
    bool operator!=(const BRect& other) const { return !(*this == other); }

    void PrintToStream() const;

    // Public and writable without any check, so no method may assume left <= right or top <=
    // bottom.
    float left;
    float top;
    float right;
    float bottom;
};

#endif
