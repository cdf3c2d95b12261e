// The game's own resources: exactly the five entries, and icons that read on
// light and dark backgrounds.
#include <gtest/gtest.h>

#include "ColorMap.h"
#include "Resources.h"

using kit::ColorMap;
using kit::storage::AppVersion;
using kit::storage::ResourceFormat;
using kit::storage::Resources;

namespace {

// Loads the resources on the first call and hands later calls the same object, so both tests read
// one load. The outcome of SetTo is not looked at here; the first test reads it through GetStatus.
const Resources& Game() {
    static Resources r = [] {
        Resources loaded;
        loaded.SetTo(RESOURCE_IMAGE);
        return loaded;
    }();
    return r;
}

// The three weights sum to 1, so a grey keeps its own channel value: 100, 100, 100 gives 100. The
// limits 60 and 200 in the icon test are on this scale.
double Luminance(uint8_t index) {
    const auto c = ColorMap::Color(index);
    return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
}

}  // namespace

TEST(GameResources, ExactlyTheFiveWithTheirContents) {
    ASSERT_EQ(Game().InitCheck(), B_OK) << Game().Error();
    ASSERT_EQ(Game().Entries().size(), 5u);
    const std::string type = "application/x-vnd.Be-elfexecutable";
    const struct {
        uint32_t type;
        int32_t id;
        const char* name;
        std::vector<uint8_t> data;
    } texts[] = {
        {0x4D494D53, 1, "BEOS:APP_SIG", {0}},
        {0x4D494D53, 2, "BEOS:TYPE",
         [&] {
             std::vector<uint8_t> d(type.begin(), type.end());
             d.push_back(0);
             return d;
         }()},
    };
    for (const auto& t : texts) {
        const auto* e = Game().Find(t.type, t.id);
        ASSERT_NE(e, nullptr) << t.name;
        EXPECT_EQ(e->name, t.name);
        EXPECT_EQ(e->data, t.data) << t.name;
    }
    const auto* version = Game().Find(0x41505056, 1);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->name, "BEOS:APP_VERSION");
    AppVersion v;
    ASSERT_TRUE(ResourceFormat::DecodeVersion(version->data, &v));
    EXPECT_EQ(std::vector<uint32_t>({v.major, v.middle, v.minor, v.variety, v.internal}),
              std::vector<uint32_t>({0, 0, 0, 0, 0}));
    EXPECT_EQ(v.shortInfo, "");
    EXPECT_EQ(v.longInfo, "");
    EXPECT_EQ(Game().FindByName("BEOS:L:STD_ICON"), Game().Find(0x49434F4E, 101));
    EXPECT_EQ(Game().FindByName("BEOS:M:STD_ICON"), Game().Find(0x4D49434E, 101));
}

// A dark silhouette shows on light backgrounds, light faces on dark ones.
TEST(GameResources, IconsHaveADarkOutlineAndLightFaces) {
    const struct {
        uint32_t type;
        int side;
    } icons[] = {{0x49434F4E, 32}, {0x4D49434E, 16}};
    for (const auto& icon : icons) {
        const auto* e = Game().Find(icon.type, 101);
        ASSERT_NE(e, nullptr);
        // One byte a pixel and no padding between rows, 1024 bytes for side 32 and 256 for side
        // 16. The indexing in at() relies on this size.
        ASSERT_EQ(e->data.size(), static_cast<size_t>(icon.side * icon.side));
        const int n = icon.side;
        auto at = [&](int x, int y) -> uint8_t {
            // Outside the icon counts as transparent, so a pixel on the border is an edge pixel
            // and the neighbour lookups below need no range checks.
            if (x < 0 || y < 0 || x >= n || y >= n) return ColorMap::kTransparent;
            return e->data[static_cast<size_t>(y) * n + x];
        };
        int opaque = 0, light = 0, edge = 0, darkEdge = 0;
        for (int y = 0; y < n; y++)
            for (int x = 0; x < n; x++) {
                const uint8_t p = at(x, y);
                if (p == ColorMap::kTransparent) continue;
                opaque++;
                light += Luminance(p) > 200;
                // Only the four direct neighbours count; a pixel that touches transparency just at
                // a corner is inside.
                const bool onEdge = at(x - 1, y) == ColorMap::kTransparent ||
                                    at(x + 1, y) == ColorMap::kTransparent ||
                                    at(x, y - 1) == ColorMap::kTransparent ||
                                    at(x, y + 1) == ColorMap::kTransparent;
                edge += onEdge;
                darkEdge += onEdge && Luminance(p) < 60;
            }
        EXPECT_EQ(at(0, 0), ColorMap::kTransparent) << icon.side;
        EXPECT_GT(opaque, n * n / 2) << "the dice fill the icon, side " << icon.side;
        EXPECT_LT(opaque, n * n) << "the icon has a transparent background, side " << icon.side;
        EXPECT_EQ(darkEdge, edge) << "every silhouette pixel is dark, side " << icon.side;
        // Once every edge pixel is below 60, none of those above 200 is an edge, so light counts
        // inside pixels only. With 100 inside, at least 51 must be light.
        EXPECT_GT(light * 2, opaque - edge) << "most of the inside is light, side " << icon.side;
    }
}
