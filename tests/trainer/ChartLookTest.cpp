// A chart's text cut to its room: whole where it fits, else on a character's
// boundary, without a trailing space, and followed by an ellipsis.
#include <View.h>

#include <string>

#include "ChartLook.h"
#include "TrainerFixture.h"

namespace {

class ChartLookTest : public TrainerTest {};

TEST_F(ChartLookTest, FittedCutsWhereTheTextRunsPastItsRoom) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();  // the display measures the text
    BView chart(BRect(0, 0, 99, 99), "chart", B_FOLLOW_NONE, 0);
    ChartLook::useLabelFont(chart);
    const std::string ellipsis = "\u2026";
    struct Case {
        const char* text;
        float room;  // beyond the ellipsis's own width
    };
    for (const Case& c : {Case{"Decision loss, points", 20}, Case{"Pérdida por decisión", 23},
                          Case{"ターンで最悪の判断", 15}, Case{"a b c d e f", 9}, Case{"abc", 0}}) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        const float whole = chart.StringWidth(text.c_str());
        ASSERT_GT(whole, 0) << "no display to measure with";
        EXPECT_EQ(ChartLook::fitted(chart, text, whole), text) << "text that fits is kept";
        const float room = chart.StringWidth(ellipsis.c_str()) + c.room;
        const std::string cut = ChartLook::fitted(chart, text, room);
        ASSERT_GE(cut.size(), ellipsis.size());
        EXPECT_LE(chart.StringWidth(cut.c_str()), room) << cut;
        const std::string kept = cut.substr(0, cut.size() - ellipsis.size());
        EXPECT_EQ(cut.substr(kept.size()), ellipsis) << cut;
        EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << "a start of the text: " << cut;
        // Whole characters, and no space before the ellipsis.
        if (kept.size() < text.size()) {
            EXPECT_NE(static_cast<unsigned char>(text[kept.size()]) & 0xC0, 0x80) << cut;
        }
        if (!kept.empty()) {
            EXPECT_NE(kept.back(), ' ') << cut;
        }
    }
}

}  // namespace
