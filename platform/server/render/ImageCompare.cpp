#include "ImageCompare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Png.h"

namespace kit::render {

namespace {

constexpr int kChannels = 4;
constexpr int kDimPercent = 35;  // brightness of the unchanged pixels in a diff
constexpr int kPercent = 100;
constexpr uint32_t kDiffRed = 0xFFFF0000;
constexpr uint32_t kByte = 0xFF;

uint32_t PixelAt(const Image* s, int x, int y) { return s->At(x, y); }

// The largest gap over the four channels, alpha included: 0xFF102030 against 0xFF10283C differs by
// 8 and 12, giving 12.
int ChannelDifference(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int i = 0; i < kChannels; ++i) {
        int shift = 8 * i;
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & kByte) -
                                         static_cast<int>((b >> shift) & kByte)));
    }
    return worst;
}

// Any non-empty value other than "0" turns updating on, even "false".
bool UpdateRequested() {
    const char* v = std::getenv(ImageCompare::kUpdateVariable);
    return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}

}  // namespace

status_t ImageCompare::Compare(const Image* actual, const Image* expected, const Options& options,
                               std::string* message, Difference* difference) {
    const auto fail = [message](status_t status, std::string text) {
        if (message) *message = std::move(text);
        return status;
    };
    Difference r;
    if (difference) *difference = r;
    const Image *a = actual, *e = expected;
    if (a == nullptr || e == nullptr || a->pixels == nullptr || e->pixels == nullptr)
        return fail(B_BAD_VALUE, "missing image");
    if (a->w != e->w || a->h != e->h) {
        return fail(B_MISMATCHED_VALUES, "size " + std::to_string(a->w) + "x" +
                                             std::to_string(a->h) + " differs from the expected " +
                                             std::to_string(e->w) + "x" + std::to_string(e->h));
    }
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            int d = ChannelDifference(PixelAt(a, x, y), PixelAt(e, x, y));
            r.worst = std::max(r.worst, d);
            if (d > options.channel_tolerance) ++r.differing;
        }
    }
    if (difference) *difference = r;
    if (r.differing <= options.max_differing_pixels) return B_OK;
    return fail(B_MISMATCHED_VALUES, std::to_string(r.differing) + " pixels differ by more than " +
                                         std::to_string(options.channel_tolerance) + " (allowed " +
                                         std::to_string(options.max_differing_pixels) + ", worst " +
                                         std::to_string(r.worst) + ")");
}

ImagePtr ImageCompare::Diff(const Image* actual, const Image* expected, int channel_tolerance) {
    const Image *a = actual, *e = expected;
    if (a == nullptr || e == nullptr || a->pixels == nullptr || e->pixels == nullptr ||
        a->w != e->w || a->h != e->h)
        return nullptr;
    ImagePtr out = NewImage(a->w, a->h);
    if (!out) return nullptr;
    for (int y = 0; y < a->h; ++y) {
        uint32_t* row = out->Row(y);
        for (int x = 0; x < a->w; ++x) {
            uint32_t pa = PixelAt(a, x, y);
            if (ChannelDifference(pa, PixelAt(e, x, y)) > channel_tolerance) {
                row[x] = kDiffRed;
                continue;
            }
            // The result is opaque whatever the source alpha, and each colour channel is scaled
            // down: 200 becomes 200 * 35 / 100 = 70.
            uint32_t dim = 0xFF000000;
            for (int shift : {16, 8, 0})
                dim |= (((pa >> shift) & kByte) * kDimPercent / kPercent) << shift;
            row[x] = dim;
        }
    }
    return out;
}

// Replaces the last extension and stays in the same directory: out/a.png becomes out/a.diff.png.
std::string ImageCompare::DiffPath(const std::string& actual_path) {
    std::filesystem::path p(actual_path);
    return (p.parent_path() / (p.stem().string() + ".diff.png")).string();
}

status_t ImageCompare::CheckReference(const Image* actual, const std::string& reference_path,
                                      const std::string& actual_path, const Options& options,
                                      std::string* message) {
    std::string error;
    auto fail = [message](status_t status, std::string text) {
        if (message) *message = std::move(text);
        return status;
    };
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(actual_path).parent_path(), ec);
    if (const status_t status = SavePng(actual, actual_path, &error); status != B_OK)
        return fail(status, error);
    if (UpdateRequested()) {
        std::filesystem::create_directories(std::filesystem::path(reference_path).parent_path(),
                                            ec);
        const status_t status = SavePng(actual, reference_path, &error);
        return status == B_OK ? B_OK : fail(status, error);
    }
    ImagePtr expected;
    if (const status_t status = LoadPng(reference_path, &expected, &error); status != B_OK)
        return fail(status, "no reference " + reference_path + " (" + error + "); actual image " +
                                actual_path + "; run with " + kUpdateVariable + "=1 to create it");
    std::string differs;
    const status_t status = Compare(actual, expected.get(), options, &differs);
    std::string diff_path = DiffPath(actual_path);
    if (status == B_OK) {
        std::filesystem::remove(diff_path, ec);  // a diff from an earlier failure would mislead
        return B_OK;
    }
    ImagePtr diff = Diff(actual, expected.get(), options.channel_tolerance);
    std::string diff_note =
        diff && SavePng(diff.get(), diff_path, &error) == B_OK ? "; diff " + diff_path : "";
    return fail(status,
                differs + ": actual " + actual_path + ", reference " + reference_path + diff_note);
}

}  // namespace kit::render
