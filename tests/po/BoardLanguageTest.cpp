// The game in every shipped language: each text the board, its alert and its
// reader names show through a whole game differs from the English run's,
// unless it carries no word or only words the catalogue keeps as in English.
#include <Alert.h>

#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "LanguageRun.h"
#include "ShownText.h"

namespace {
PentovaApplication& Game(BApplication& app) { return static_cast<PentovaApplication&>(app); }
}  // namespace

std::unique_ptr<BApplication> BoardHost::Make() { return std::make_unique<PentovaApplication>(); }
BWindow* BoardHost::WindowOf(BApplication& app) { return Game(app).window; }
PentovaView* BoardHost::BoardOf(BApplication& app) { return Game(app).window->view; }

namespace {

class BoardLanguage : public testing::TestWithParam<std::string> {
protected:
    // A whole game with its texts after each step: start, a roll, a hold,
    // each entry, and the alert that the next roll brings.
    static std::vector<std::string> PlayAndRead() {
        ScriptedRand::Reset();
        kit::testing::HeadlessSession session;
        std::unique_ptr<BApplication> app = BoardHost::Make();
        BWindow* window = BoardHost::WindowOf(*app);
        session.StartRun(app.get());
        EXPECT_TRUE(session.WaitIdle());
        auto click = [&](BWindow* w, BRect frame) {
            EXPECT_TRUE(session.Click(
                w, BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2)));
            EXPECT_TRUE(session.WaitIdle());
        };
        std::vector<std::string> texts = ShownText::Of(window);
        auto add = [&](BWindow* w) {
            const std::vector<std::string> more = ShownText::Of(w);
            texts.insert(texts.end(), more.begin(), more.end());
        };
        ScriptedRand::PushFaces({2, 2, 5, 6, 1});
        click(window, Place::Roll());
        click(window, Place::Hold(0));
        add(window);
        for (int c = 0; c < kCategoryCount; ++c) {
            ScriptedRand::PushFaces({6, 6, 6, 6, 6});
            click(window, Place::Roll());
            click(window, Place::Category(c));
            add(window);
        }
        ScriptedRand::PushFaces({1, 2, 3, 4, 5});
        click(window, Place::Roll());
        BWindow* alert = session.ModalWindow();
        EXPECT_NE(alert, nullptr);
        if (alert) {
            add(alert);
            EXPECT_TRUE(session.KeyDown(alert, kit::server::kKeyEnter));
            EXPECT_TRUE(session.WaitIdle());
        }
        session.Stop();
        EXPECT_TRUE(session.JoinRun(10000));
        return texts;
    }
};

TEST_P(BoardLanguage, ShowsNoEnglish) { LanguageRun::ExpectNoEnglish(GetParam(), PlayAndRead); }

INSTANTIATE_TEST_SUITE_P(Shipped, BoardLanguage, testing::Values(PENTOVA_LANGUAGE_LIST),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(ShownText, WordsAreRunsOfTwoLettersOrMore) {
    EXPECT_EQ(ShownText::Words("o     o"), std::vector<std::string>{});
    EXPECT_EQ(ShownText::Words("Die 1: four, held"),
              (std::vector<std::string>{"Die", "four", "held"}));
    EXPECT_EQ(ShownText::Words("3 of a Kind"), (std::vector<std::string>{"of", "Kind"}));
}

TEST(ShownText, KeptWordsAllowOnlyWhatTheCatalogueKeeps) {
    const std::set<std::string> kept{"Bonus"};
    EXPECT_TRUE(ShownText::Untranslated({"Bonus: 0", "42"}, {"Bonus: 0", "42"}, kept).empty());
    EXPECT_EQ(ShownText::Untranslated({"Top Score"}, {"Top Score"}, kept),
              std::vector<std::string>{"Top Score"});
    EXPECT_TRUE(ShownText::Untranslated({"Roll"}, {"Würfeln"}, kept).empty());
}

}  // namespace
