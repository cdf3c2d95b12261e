#include "dice.h"

namespace {

constexpr int32_t kImageRows = 3;

// Row texts live for the whole run: callers keep the pointers and one image
// may use the same text several times.
constexpr char kRowEmpty[] = "       ";
constexpr char kRowCentre[] = "   o   ";
constexpr char kRowLeft[] = "o      ";
constexpr char kRowRight[] = "      o";
constexpr char kRowBoth[] = "o     o";

// Index 0 stands for any value outside 1..6.
constexpr const char* kFaceRows[kFaceCount + 1][kImageRows] = {
    {kRowEmpty, kRowEmpty, kRowEmpty},   // no face
    {kRowEmpty, kRowCentre, kRowEmpty},  // 1
    {kRowLeft, kRowEmpty, kRowRight},    // 2
    {kRowLeft, kRowCentre, kRowRight},   // 3
    {kRowBoth, kRowEmpty, kRowBoth},     // 4
    {kRowBoth, kRowCentre, kRowBoth},    // 5
    {kRowBoth, kRowBoth, kRowBoth},      // 6
};

}  // namespace

dice::dice() : value(draw_face()), held(false) {}

void face_image(int32_t face, const char* rows[3]) {
    const bool valid = face >= 1 && face <= kFaceCount;
    const auto& image = kFaceRows[valid ? face : 0];
    for (int32_t row = 0; row < kImageRows; ++row) rows[row] = image[row];
}

void dice::get_image(const char* rows[3]) const { face_image(value, rows); }
