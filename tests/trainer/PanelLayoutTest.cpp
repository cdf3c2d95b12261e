// The panel's layout in every state it has, and the board's, in every
// language a catalogue is shipped for, at scales 1 and 2: no text or frame
// overlaps another and none is cut, checked over the window's draw list.
#include <Button.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "EnvSetting.h"
#include "FrameBuilder.h"
#include "HistoryFile.h"
#include "Locale.h"
#include "PanelLayout.h"
#include "TrainerFixture.h"

namespace {

namespace fs = std::filesystem;
using kit::render::DrawList;
using kit::render::Rect;

class PanelLayoutTest : public TrainerTest {
protected:
    void TearDown() override {
        TrainerTest::TearDown();
        if (!statsDir_.empty()) fs::remove_all(statsDir_);
    }
    DrawList Frame() {
        EXPECT_TRUE(window->Lock());
        DrawList list = kit::FrameBuilder::Build(*window);
        window->Unlock();
        return list;
    }
    void ExpectSoundLayout(bool panel = true) {
        const DrawList list = Frame();
        for (BView* part : {static_cast<BView*>(Trainer()->pages), static_cast<BView*>(view)}) {
            if (!panel && part != view) continue;
            const BRect frame = part->ConvertToWindow(part->Bounds());
            const Rect area{static_cast<int32_t>(frame.left), static_cast<int32_t>(frame.top),
                            static_cast<int32_t>(frame.right), static_cast<int32_t>(frame.bottom)};
            for (int scale : {1, 2})
                for (const std::string& fault : PanelLayout::faults(list, area, scale))
                    ADD_FAILURE() << (part == view ? "board" : "panel") << ", at scale " << scale
                                  << ": " << fault;
        }
    }
    void Game() {
        for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
        Settle();
    }
    void DamagedStatistics() {
        statsDir_ =
            (fs::temp_directory_path() / ("pentova-layout-" + std::to_string(::getpid()))).string();
        fs::remove_all(statsDir_);
        fs::create_directories(fs::path(statsDir_) / "pentova");
        for (const fs::path& file : {fs::path(statsDir_) / "trainer-stats",
                                     fs::path(statsDir_) / "pentova" / "trainer-stats"})
            std::ofstream(file) << "not statistics at all\n";
        gTrainerStatsDir = statsDir_;
    }

    std::string statsDir_;
};

enum class State {
    Start,
    BeforeAFirstRoll,
    MidTurn,
    LastRoll,
    Hidden,
    Practice,
    GameOver,
    GameOverHidden,
    Review,
    DamagedStatistics,
    History,
    HistoryEmpty,
    HistoryLosses,
    Records,
    Why,
    Tutor,
    Drill,
    AfterAnInaccuracy,
};

// English, and each language a catalogue is shipped for.
std::vector<std::string> Languages() {
    std::vector<std::string> out;
    std::string list = PENTOVA_LANGUAGES;
    for (size_t at = 0; at <= list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) out.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return out;
}

class EveryPanelState : public PanelLayoutTest,
                        public ::testing::WithParamInterface<std::tuple<State, std::string>> {
protected:
    // The language, as gettext takes it, before anything is built.
    void SetUp() override {
        const std::string& language = std::get<1>(GetParam());
        language_.emplace("LANGUAGE", language.c_str());
        all_.emplace("LC_ALL", "C.UTF-8");
        PanelLayoutTest::SetUp();
    }
    State state() const { return std::get<0>(GetParam()); }
    std::optional<EnvSetting> language_, all_;

    // From a fresh start, settled.
    void Reach(State state) {
        switch (state) {
            case State::Start:
            case State::DamagedStatistics:
            case State::History:
            case State::HistoryEmpty:
            case State::HistoryLosses:
            case State::Records:
            case State::Drill:
                break;
            case State::BeforeAFirstRoll:
                RollAndEnter({6, 6, 6, 2, 3}, SIXES);
                break;
            case State::MidTurn:
            case State::Hidden:
            case State::Practice:
            case State::Why:
            case State::Tutor:
                ScriptedRand::PushFaces({4, 4, 1, 2, 3});
                Roll();
                break;
            case State::AfterAnInaccuracy:
                // Rolling all five again where three were worth holding: the
                // last decision's line names the best hold in full.
                ScriptedRand::PushFaces({1, 3, 5, 2, 6});
                Roll();
                ScriptedRand::PushFaces({1, 3, 5, 2, 4});
                Roll();
                break;
            case State::LastRoll:
                for (auto faces : {std::initializer_list<int>{4, 1, 1, 2, 3},
                                   {4, 1, 1, 2, 3},
                                   {1, 2, 3, 5, 5}}) {
                    ScriptedRand::PushFaces(faces);
                    Roll();
                }
                break;
            case State::GameOver:
            case State::GameOverHidden:
            case State::Review:
                Game();
                break;
        }
        Settle();
        if (state == State::Hidden || state == State::GameOverHidden) Key(kAdviceKey);
        if (state == State::Practice) {
            Key(kPracticeKey);
            Hold(4);
            ScriptedRand::PushFaces({6, 6, 6, 6});
            Roll();
        }
        if (state == State::History || state == State::HistoryEmpty) Key(kHistoryKey);
        if (state == State::HistoryLosses) {
            WaitForKeptRecords();
            Key(kHistoryKey);
            Key(kLossesKey);
            // The kept records are judged on the engine's thread, one after another.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!Reader().frameOf(DecisionText::label(CHANCE)).IsValid()) {
                ASSERT_LT(std::chrono::steady_clock::now(), end) << "no breakdown";
                Settle();
            }
        }
        if (state == State::Records) {
            WaitForKeptRecords();
            Key(kRecordsKey);
            ASSERT_EQ(Turn().rfind("Kept games: 2", 0), 0u) << Turn();
        }
        if (state == State::Tutor) Key(kTutorKey);
        if (state == State::Drill) Key(kDrillKey);
        if (state == State::Why) {
            Key(kWhyKey);
            // The reason comes from the engine's thread after the key.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (Reader().frameOf("Working out why...").IsValid()) {
                ASSERT_LT(std::chrono::steady_clock::now(), end) << "no reason";
                Settle();
            }
        }
        if (state == State::Review) {
            Key(kReviewKey);
            ASSERT_TRUE(session.KeyDown(window, kit::server::kKeyRightArrow));
        }
        Settle();
    }
};

TEST_P(EveryPanelState, NothingOverlapsAndNothingIsCutAtScalesOneAndTwo) {
    if (state() == State::DamagedStatistics) DamagedStatistics();
    // Every level and a full page of games, or none.
    HistoryFile history;
    const bool losses = state() == State::HistoryLosses;
    if (state() == State::History || state() == State::HistoryEmpty || state() == State::Records ||
        losses) {
        history.write(state() == State::History || losses ? HistoryFile::improving(30)
                                                          : std::vector<FinishedGame>{});
        gTrainerStatsDir = history.path();
    }
    if (state() == State::Records || losses) {
        // Two games kept, and one file that is none.
        const fs::path records = fs::path(history.path()) / "records";
        fs::create_directories(records);
        fs::copy_file(std::string(RECORDS_DIR) + "/version-1.txt", records / "game-1.txt");
        fs::copy_file(std::string(RECORDS_DIR) + "/version-1.txt", records / "game-2.txt");
        std::ofstream(records / "game-3.txt") << "damaged\n";
    }
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    Reach(state());
    if (state() == State::DamagedStatistics) {
        // The note's lines follow the statistics: two of them at least.
        ASSERT_FALSE(Line("Games ", 2).empty()) << Note();
    }
    ExpectSoundLayout();
}

INSTANTIATE_TEST_SUITE_P(
    Panel, EveryPanelState,
    ::testing::Combine(::testing::Values(State::Start, State::BeforeAFirstRoll, State::MidTurn,
                                         State::LastRoll, State::Hidden, State::Practice,
                                         State::GameOver, State::GameOverHidden, State::Review,
                                         State::DamagedStatistics, State::History,
                                         State::HistoryEmpty, State::HistoryLosses, State::Records,
                                         State::Why, State::Tutor, State::Drill,
                                         State::AfterAnInaccuracy),
                       ::testing::ValuesIn(Languages())));

// The board with its texts translated: the catalogue is read for real, so a
// script drawn taller than the English one (Japanese, Arabic) is measured.
class BoardInEveryLanguage : public PanelLayoutTest,
                             public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        language_.emplace("LANGUAGE", GetParam().c_str());
        all_.emplace("LC_ALL", nullptr);
        messages_.emplace("LC_MESSAGES", nullptr);
        lang_.emplace("LANG", "C.UTF-8");
        pentova::Locale::setUp();
        PanelLayoutTest::SetUp();
    }
    void TearDown() override {
        PanelLayoutTest::TearDown();
        language_.reset();
        pentova::Locale::setUp();
        lang_.reset();
        messages_.reset();
        all_.reset();
    }
    std::optional<EnvSetting> language_, all_, messages_, lang_;
};

TEST_P(BoardInEveryLanguage, NothingOverlapsAndNothingIsCutAtScalesOneAndTwo) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    {
        SCOPED_TRACE("at the start");
        ExpectSoundLayout(false);
    }
    ScriptedRand::PushFaces({4, 4, 1, 2, 3});
    Roll();
    Settle();
    {
        SCOPED_TRACE("after a roll");
        ExpectSoundLayout(false);
    }
    Game();
    {
        SCOPED_TRACE("at the game's end");
        ExpectSoundLayout(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Board, BoardInEveryLanguage, ::testing::ValuesIn(Languages()));

// The check itself must see a fault: two texts on one row, and a text too
// long for its frame.
TEST(PanelLayoutCheck, FindsOverlapsAndCuts) {
    using namespace kit::render;
    DrawList list;
    const FontStyle font{FontFace::Plain, 12};
    const Rect wide{0, 0, 199, 13};
    list.ops.push_back(TextOp{wide, wide, "Best: hold 4 4", font, {}, HAlign::Left, false});
    list.ops.push_back(TextOp{wide, wide, "341.2", font, {}, HAlign::Right, false});
    {
        SCOPED_TRACE("side by side");
        EXPECT_TRUE(PanelLayout::faults(list, {0, 0, 299, 99}, 1).empty());
    }
    const Rect narrow{0, 20, 39, 33};
    list.ops.push_back(
        TextOp{narrow, narrow, "Expected final score", font, {}, HAlign::Left, false});
    const Rect below{0, 30, 199, 43};
    list.ops.push_back(TextOp{below, below, "Last decision", font, {}, HAlign::Left, false});
    // A control's text too long for it follows the rule: an ellipsis, not a cut.
    const Rect control{0, 50, 39, 63};
    TextOp fitted{control, control, "Expected final score", font, {}, HAlign::Left, false};
    fitted.fit = true;
    list.ops.push_back(fitted);
    const std::vector<std::string> faults = PanelLayout::faults(list, {0, 0, 299, 99}, 2);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("\"Expected final score\" is cut"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("overlaps"), std::string::npos) << faults[1];
}

}  // namespace
