// Whole scenes against reference PNGs in ref/, and drawn at scale 2 (a
// 192 dpi desktop) against ref/x2/. A failure leaves the actual image and a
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
    int scale = 1;
};

void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name << " x" << scene.scale; }

std::string FileOf(const Scene& scene) {
    return (scene.scale == 1 ? "" : "x" + std::to_string(scene.scale) + "/") +
           std::string(scene.name) + ".png";
}

class Reference : public testing::TestWithParam<Scene> {};

TEST_P(Reference, MatchesTheStoredImage) {
    const Scene& scene = GetParam();
    DrawList list = scene.make();
    ImagePtr surface = NewImage(list.width * scene.scale, list.height * scene.scale);
    ASSERT_TRUE(surface);
    Render(list, surface.get(), scene.scale);
    const ImageCompare::Options exact;
    std::string message;
    EXPECT_TRUE(ImageCompare::MatchesReference(
        surface.get(), std::string(KIT_RENDER_REF_DIR "/") + FileOf(scene),
        std::string(KIT_RENDER_OUT_DIR "/") + FileOf(scene), exact, &message))
        << message;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Reference,
    testing::Values(Scene{"buttons", SampleScenes::Buttons},
                    Scene{"strings", SampleScenes::Strings}, Scene{"boxes", SampleScenes::Boxes},
                    Scene{"alert", SampleScenes::Alert}, Scene{"icons", SampleScenes::Icons},
                    Scene{"board", SampleScenes::Board}, Scene{"buttons", SampleScenes::Buttons, 2},
                    Scene{"strings", SampleScenes::Strings, 2},
                    Scene{"alert", SampleScenes::Alert, 2}, Scene{"board", SampleScenes::Board, 2}),
    [](const testing::TestParamInfo<Scene>& info) {
        return std::string(info.param.name) +
               (info.param.scale == 1 ? "" : "_x" + std::to_string(info.param.scale));
    });

}  // namespace
}  // namespace kit::render
