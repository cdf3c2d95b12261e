// Whole scenes against reference PNGs in ref/. A failure leaves the actual
// image and a diff next to each other in the build tree; after a deliberate
// change of the look, rerun with KIT_UPDATE_REFERENCES=1 and review the PNGs.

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
};

void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

class Reference : public testing::TestWithParam<Scene> {};

TEST_P(Reference, MatchesTheStoredImage) {
    const Scene& scene = GetParam();
    DrawList list = scene.make();
    SurfacePtr surface = NewSurface(list.width, list.height);
    ASSERT_TRUE(surface);
    Render(list, surface.get());
    const ImageCompare::Options exact;
    std::string message;
    EXPECT_TRUE(ImageCompare::MatchesReference(
        surface.get(), std::string(KIT_RENDER_REF_DIR "/") + scene.name + ".png",
        std::string(KIT_RENDER_OUT_DIR "/") + scene.name + ".png", exact, &message))
        << message;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Reference,
    testing::Values(Scene{"buttons", SampleScenes::Buttons},
                    Scene{"strings", SampleScenes::Strings}, Scene{"boxes", SampleScenes::Boxes},
                    Scene{"alert", SampleScenes::Alert}, Scene{"icons", SampleScenes::Icons},
                    Scene{"board", SampleScenes::Board}),
    [](const testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kit::render
