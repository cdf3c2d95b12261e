#ifndef KIT_SERVER_DEVICESCALE_H
#define KIT_SERVER_DEVICESCALE_H

// Device pixels per logical pixel, in hundredths so that 1.25 or 1.75 are
// exact. Logical edge x lies on device Start(x) = round(x * scale), so areas
// tile without gaps or overlaps; a one-pixel line is Block() = ceil(scale)
// device pixels wide wherever it lies (laid inside its frame's snapped edges
// by the painters), so every line has one width. At a whole scale s every
// pixel is exactly an s x s block, as before.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kit::render {

class DeviceScale {
public:
    static constexpr int kUnit = 100;  // hundredths
    static constexpr int kMinHundredths = 100, kMaxHundredths = 400;
    static constexpr int kStepHundredths = 5;

    // Whole scales convert implicitly: every integer caller keeps its meaning.
    constexpr DeviceScale(int whole = 1) : hundredths_(Clamp(whole * kUnit)) {}  // NOLINT
    static constexpr DeviceScale FromHundredths(int hundredths) {
        DeviceScale s;
        s.hundredths_ = Clamp(hundredths);
        return s;
    }
    // "1", "2", "1.25", "1.5": 1 to 4 in steps of 0.05, else nothing.
    static std::optional<DeviceScale> Parse(std::string_view text);

    constexpr int Hundredths() const { return hundredths_; }
    constexpr bool Whole() const { return hundredths_ % kUnit == 0; }
    constexpr int Block() const { return (hundredths_ + kUnit - 1) / kUnit; }
    // round(x * scale), halves away from minus infinity, for any sign of x.
    constexpr int64_t Start(int64_t x) const {
        const int64_t scaled = x * hundredths_ + kUnit / 2;
        return scaled >= 0 ? scaled / kUnit : -((-scaled + kUnit - 1) / kUnit);
    }
    // Device pixels of n logical pixels laid side by side from 0.
    constexpr int64_t Length(int64_t n) const { return n <= 0 ? 0 : Start(n); }
    // The logical pixel whose area holds device pixel p.
    int64_t Logical(int64_t device) const;
    // round(v * scale) for a size (a font's pixels), at least 1 for v >= 1.
    constexpr int Size(int v) const {
        return static_cast<int>((int64_t{v} * hundredths_ + kUnit / 2) / kUnit);
    }

    friend constexpr bool operator==(DeviceScale a, DeviceScale b) = default;

private:
    static constexpr int Clamp(int h) {
        return h < kMinHundredths ? kMinHundredths : h > kMaxHundredths ? kMaxHundredths : h;
    }
    int hundredths_ = kUnit;
};

}  // namespace kit::render

#endif
