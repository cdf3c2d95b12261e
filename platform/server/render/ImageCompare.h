#ifndef KIT_SERVER_RENDER_IMAGECOMPARE_H
#define KIT_SERVER_RENDER_IMAGECOMPARE_H

// Image comparison for tests: per-channel tolerance, a budget of differing
// pixels, and a diff image to look at when a comparison fails.
// Set KIT_UPDATE_REFERENCES=1 to write the actual images as the new references.

#include <Errors.h>

#include <cstddef>
#include <string>

#include "Image.h"

namespace kit::render {

class ImageCompare {
public:
    struct Options {
        int channel_tolerance = 0;        // a pixel differs when any channel differs by more
        size_t max_differing_pixels = 0;  // the images match with at most this many
    };
    struct Difference {
        size_t differing = 0;  // pixels beyond the tolerance
        int worst = 0;         // largest channel difference seen
    };

    static constexpr const char* kUpdateVariable = "KIT_UPDATE_REFERENCES";

    // B_OK when the images match; otherwise B_MISMATCHED_VALUES (B_BAD_VALUE
    // for a missing image) with one line in *message. *difference, when
    // given, says how far they are apart.
    static status_t Compare(const Image* actual, const Image* expected, const Options& options,
                            std::string* message, Difference* difference = nullptr);
    // The actual image dimmed, with every differing pixel in red; null when the sizes differ.
    static ImagePtr Diff(const Image* actual, const Image* expected, int channel_tolerance);
    // Writes actual to actual_path and compares it with the PNG at reference_path;
    // on a mismatch also writes <actual_path minus .png>.diff.png and names
    // every path in message. With KIT_UPDATE_REFERENCES=1 the reference is
    // rewritten from actual instead and the call succeeds. B_OK on a match.
    static status_t CheckReference(const Image* actual, const std::string& reference_path,
                                   const std::string& actual_path, const Options& options,
                                   std::string* message);
    static std::string DiffPath(const std::string& actual_path);
};

}  // namespace kit::render

#endif
