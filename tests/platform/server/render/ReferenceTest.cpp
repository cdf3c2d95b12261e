// Whole scenes against reference PNGs in ref/, and drawn at scale 2 (a
// 192 dpi desktop) against ref/x2/, and at the fractional scales desktops
// offer laptops against ref/x1.25/ and so on. A failure leaves the actual image and a
// diff next to each other in the build tree; after a deliberate change of the
// look, rerun with KIT_UPDATE_REFERENCES=1 and review the PNGs.

#include <gtest/gtest.h>

#include "ImageCompare.h"
#include "Renderer.h"
#include "SampleScenes.h"

namespace kit::render {
namespace {

// Exact: the fonts and FreeType are the same Debian packages wherever the
// tests run, and the renderer is a pure function of the list.
struct Scene {
    const char* name;
    DrawList (*make)();
    int hundredths = DeviceScale::kUnit;
};

// "2", "1.25", "1.5".
std::string ScaleName(int hundredths) {
    std::string name = std::to_string(hundredths / DeviceScale::kUnit);
    if (int part = hundredths % DeviceScale::kUnit; part != 0) {
        name += "." + std::to_string(part / 10);
        if (part % 10 != 0) name += std::to_string(part % 10);
    }
    return name;
}

void PrintTo(const Scene& scene, std::ostream* os) {
    *os << scene.name << " x" << ScaleName(scene.hundredths);
}

std::string FileOf(const Scene& scene) {
    return (scene.hundredths == DeviceScale::kUnit ? "" : "x" + ScaleName(scene.hundredths) + "/") +
           std::string(scene.name) + ".png";
}

class Reference : public testing::TestWithParam<Scene> {};

TEST_P(Reference, MatchesTheStoredImage) {
    const Scene& scene = GetParam();
    DrawList list = scene.make();
    const DeviceScale scale = DeviceScale::FromHundredths(scene.hundredths);
    ImagePtr surface = NewImage(static_cast<int>(scale.Length(list.width)),
                                static_cast<int>(scale.Length(list.height)));
    ASSERT_TRUE(surface);
    Render(list, surface.get(), scale);
    const ImageCompare::Options exact;
    std::string message;
    EXPECT_EQ(ImageCompare::CheckReference(
                  surface.get(), std::string(KIT_RENDER_REF_DIR "/") + FileOf(scene),
                  std::string(KIT_RENDER_OUT_DIR "/") + FileOf(scene), exact, &message),
              B_OK)
        << message;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Reference,
    testing::Values(
        Scene{"buttons", SampleScenes::Buttons}, Scene{"strings", SampleScenes::Strings},
        Scene{"boxes", SampleScenes::Boxes}, Scene{"alert", SampleScenes::Alert},
        Scene{"icons", SampleScenes::Icons}, Scene{"board", SampleScenes::Board},
        Scene{"buttons", SampleScenes::Buttons, 200}, Scene{"strings", SampleScenes::Strings, 200},
        Scene{"alert", SampleScenes::Alert, 200}, Scene{"board", SampleScenes::Board, 200},
        Scene{"board", SampleScenes::Board, 125}, Scene{"board", SampleScenes::Board, 150},
        Scene{"board", SampleScenes::Board, 175}, Scene{"alert", SampleScenes::Alert, 125},
        Scene{"alert", SampleScenes::Alert, 150}, Scene{"alert", SampleScenes::Alert, 175},
        Scene{"boxes", SampleScenes::Boxes, 125}, Scene{"icons", SampleScenes::Icons, 125}),
    [](const testing::TestParamInfo<Scene>& info) {
        std::string name = std::string(info.param.name);
        if (info.param.hundredths != DeviceScale::kUnit)
            name += "_x" + std::to_string(info.param.hundredths);
        return name;
    });

}  // namespace
}  // namespace kit::render
