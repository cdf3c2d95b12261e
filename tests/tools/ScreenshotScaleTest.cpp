// The board and the trainer drawn by pentova-screenshot at the fractional
// scales desktops offer laptops, against reference PNGs in ref/x1.25/ and so
// on (KIT_UPDATE_REFERENCES=1 rewrites them after a deliberate change of the
// look): exact, and as large as the logical window times the scale, rounded.
// And in the shipped languages, against ref/de/ and so on: the fonts other
// scripts fall back to are those of fonts.conf, so the pictures do not depend
// on what else is installed.
#include <gtest/gtest.h>

#include <string>

#include "DeviceScale.h"
#include "ImageCompare.h"
#include "Png.h"
#include "ToolRun.h"

namespace {

using kit::render::DeviceScale;

struct Shot {
    const char* name;
    const char* args;  // the window and what is pressed before the shot
    const char* scale;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name << " x" << shot.scale; }

constexpr const char* kEnglish = "LC_ALL=C LANGUAGE=";

// The shot in the language the environment settings choose, with no
// statistics or caches of the user's.
kit::render::ImagePtr Take(const ScratchDir& dir, const std::string& args, const std::string& scale,
                           const std::string& name, const std::string& language = kEnglish) {
    const std::string out = dir.Path(name);
    const std::string home = dir.Path();
    const ToolRun run =
        ToolRun::Run("env " + language + " HOME=" + home + " XDG_DATA_HOME=" + home +
                     " XDG_CONFIG_HOME=" + home + " XDG_CACHE_HOME=" + home + " " + SCREENSHOT +
                     " --seed 3 " + args + " --scale " + scale + " " + out);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string error;
    kit::render::ImagePtr image;
    EXPECT_EQ(kit::render::LoadPng(out, &image, &error), B_OK) << error;
    return image;
}

// The image equals ref/<file> to the pixel; it is written to the build
// tree's actual/<file>, with a diff beside it where it differs.
void ExpectStored(const kit::render::Image* image, const std::string& file) {
    std::string message;
    EXPECT_EQ(kit::render::ImageCompare::CheckReference(
                  image, std::string(SHOT_REF_DIR "/") + file, std::string(SHOT_OUT_DIR "/") + file,
                  kit::render::ImageCompare::Options{}, &message),
              B_OK)
        << message;
}

class ScreenshotScale : public testing::TestWithParam<Shot> {};

TEST_P(ScreenshotScale, MatchesTheStoredImageAtTheRoundedSize) {
    const Shot& shot = GetParam();
    ScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    kit::render::ImagePtr logical = Take(dir, shot.args, "1", "logical.png");
    kit::render::ImagePtr scaled = Take(dir, shot.args, shot.scale, "scaled.png");
    ASSERT_TRUE(logical && scaled);
    const DeviceScale scale = *DeviceScale::Parse(shot.scale);
    EXPECT_EQ(scaled->w, scale.Length(logical->w));
    EXPECT_EQ(scaled->h, scale.Length(logical->h));
    ExpectStored(scaled.get(), std::string("x") + shot.scale + "/" + shot.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Laptops, ScreenshotScale,
                         testing::Values(Shot{"board", "--press roll,hold2", "1.25"},
                                         Shot{"board", "--press roll,hold2", "1.5"},
                                         Shot{"board", "--press roll,hold2", "1.75"},
                                         Shot{"trainer", "--trainer --press roll", "1.25"},
                                         Shot{"trainer", "--trainer --press roll", "1.5"},
                                         Shot{"trainer", "--trainer --press roll", "1.75"}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             std::string scale = info.param.scale;
                             for (char& c : scale)
                                 if (c == '.') c = '_';
                             return std::string(info.param.name) + "_x" + scale;
                         });

// Every category entered, then the roll that brings the game-over alert.
constexpr const char* kWholeGame =
    "--press roll,ones,roll,twos,roll,threes,roll,fours,roll,fives,roll,sixes,roll,threekind,"
    "roll,fourkind,roll,fullhouse,roll,smstraight,roll,lgstraight,roll,chance,roll,fivekind,roll";

struct LanguageShot {
    const char* language;
    const char* name;
    const char* args;
};

void PrintTo(const LanguageShot& shot, std::ostream* os) {
    *os << shot.name << " in " << shot.language;
}

class ScreenshotLanguage : public testing::TestWithParam<LanguageShot> {};

TEST_P(ScreenshotLanguage, MatchesTheStoredImage) {
    const LanguageShot& shot = GetParam();
    ScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::string environment = std::string("LC_ALL= LC_MESSAGES= LANG=C.UTF-8 LANGUAGE=") +
                                    shot.language + " FONTCONFIG_FILE=" SHOT_FONTS_CONF;
    kit::render::ImagePtr image = Take(dir, shot.args, "1", "shot.png", environment);
    ASSERT_TRUE(image);
    ExpectStored(image.get(), std::string(shot.language) + "/" + shot.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScreenshotLanguage,
                         testing::Values(LanguageShot{"de", "board", "--press roll,hold2"},
                                         LanguageShot{"fr", "board", "--press roll,hold2"},
                                         LanguageShot{"es", "board", "--press roll,hold2"},
                                         LanguageShot{"ja", "board", "--press roll,hold2"},
                                         LanguageShot{"ar", "board", "--press roll,hold2"},
                                         LanguageShot{"de", "trainer", "--trainer --press roll"},
                                         LanguageShot{"ja", "trainer", "--trainer --press roll"},
                                         LanguageShot{"ar", "trainer", "--trainer --press roll"},
                                         LanguageShot{"ja", "alert", kWholeGame},
                                         LanguageShot{"ar", "alert", kWholeGame}),
                         [](const testing::TestParamInfo<LanguageShot>& info) {
                             return std::string(info.param.name) + "_" + info.param.language;
                         });

}  // namespace
