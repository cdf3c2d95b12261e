/*
 * Holds a pair of float coordinates and does its arithmetic on each axis separately; the compound
 * operators change the point and return it, the plain ones build a new one.
 */
#ifndef _POINT_H
#define _POINT_H

#include <SupportDefs.h>

class BPoint {
public:
    constexpr BPoint() : x(0), y(0) {}
    constexpr BPoint(float px, float py) : x(px), y(py) {}

    void Set(float px, float py) {
        x = px;
        y = py;
    }
    BPoint operator+(const BPoint& other) const { return BPoint(x + other.x, y + other.y); }
    BPoint operator-(const BPoint& other) const { return BPoint(x - other.x, y - other.y); }
    BPoint& operator+=(const BPoint& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    BPoint& operator-=(const BPoint& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    /* Compares exactly, with no tolerance, so coordinates that differ by rounding are unequal. */
    bool operator==(const BPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const BPoint& other) const { return !(*this == other); }

    float x;
    float y;
};

/* A namespace-scope constexpr has internal linkage, so several source files can include this
   header. */
constexpr BPoint B_ORIGIN(0, 0);

#endif
