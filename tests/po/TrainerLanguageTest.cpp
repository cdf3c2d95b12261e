// The trainer in every shipped language: a whole game with the coach's advice,
// practice, the review and the history, each shown text compared with the
// English run's (see ShownText).
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "LanguageRun.h"
#include "ScratchDir.h"
#include "ShownText.h"
#include "TrainerBoardHost.h"
#include "TrainerCoach.h"

namespace {

constexpr int kEngineWaitMs = 120000;

class TrainerLanguage : public testing::TestWithParam<std::string> {
protected:
    static std::vector<std::string> PlayAndRead() {
        ScriptedRand::Reset();
        ScratchDir stats;
        gTrainerStatsDir = stats.Path();
        kit::testing::HeadlessSession session;
        std::unique_ptr<BApplication> app = BoardHost::Make();
        auto* window = static_cast<TrainerWindow*>(BoardHost::WindowOf(*app));
        session.StartRun(app.get());
        std::vector<std::string> texts;
        auto settle = [&] {
            EXPECT_TRUE(window->coach().engine().waitIdle(kEngineWaitMs));
            EXPECT_TRUE(session.WaitIdle());
            window->coach().flushKept();
            EXPECT_TRUE(session.WaitIdle());
        };
        auto read = [&] {
            const std::vector<std::string> more = ShownText::Of(window);
            texts.insert(texts.end(), more.begin(), more.end());
        };
        auto click = [&](BRect frame) {
            EXPECT_TRUE(session.Click(
                window, BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2)));
            settle();
        };
        auto key = [&](uint32 k) {
            EXPECT_TRUE(session.KeyDown(window, k));
            settle();
            read();
        };
        settle();
        read();
        ScriptedRand::PushFaces({2, 2, 5, 6, 1});
        click(Place::Roll());
        read();
        click(Place::Hold(0));
        key('a');  // advice hidden
        key('a');
        key('p');  // practice: judge the next move
        ScriptedRand::PushFaces({2, 3, 4, 6, 6});
        click(Place::Roll());
        read();
        key('p');
        for (int c = 0; c < kCategoryCount; ++c) {
            if (c > 0) {
                ScriptedRand::PushFaces({6, 6, 6, 6, 6});
                click(Place::Roll());
            }
            click(Place::Category(c));
            if (c == 0 || c + 1 == kCategoryCount) read();
        }
        key('r');  // the review of the game just played
        key(kit::server::kKeyRightArrow);
        key('r');
        key('h');  // the history
        session.Stop();
        EXPECT_TRUE(session.JoinRun(10000));
        gTrainerStatsDir.reset();
        return texts;
    }
};

TEST_P(TrainerLanguage, ShowsNoEnglish) { LanguageRun::ExpectNoEnglish(GetParam(), PlayAndRead); }

INSTANTIATE_TEST_SUITE_P(Shipped, TrainerLanguage, testing::Values(PENTOVA_LANGUAGE_LIST),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
