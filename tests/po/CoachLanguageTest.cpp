// The coach in every shipped language: its refusals of bad arguments, its
// advice, a review and a simulation's figures, each line compared with the
// English run's (see ShownText).
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Advisor.h"
#include "CoachOptions.h"
#include "CoachReport.h"
#include "EnvSetting.h"
#include "GameReview.h"
#include "Locale.h"
#include "NoiseReport.h"
#include "RecordStore.h"
#include "ReviewReport.h"
#include "ShownText.h"

namespace {

using Args = std::vector<std::string>;

pentova::strategy::Advisor& Engine() {
    static pentova::strategy::Advisor advisor([] {
        pentova::strategy::Advisor::Options o;
        o.cachePath = TRAINER_TEST_CACHE;
        return o;
    }());
    return advisor;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> CoachOutput() {
    std::ostringstream out;
    const std::vector<Args> refused = {{"--bogus"},
                                       {"--used", "ones"},
                                       {"--used", "eights=3"},
                                       {"--used", "ones=7"},
                                       {"--dice", "1,2,3"},
                                       {"--dice", "1,2,3,4,9", "--rolls", "1"},
                                       {"--held", "7"},
                                       {"--rolls", "5"},
                                       {"--top", "99"},
                                       {"--rules", "odd"},
                                       {"--table", ""},
                                       {"--threads", "0"},
                                       {"--temperature", "0", "simulate", "5"},
                                       {"--seed", "x", "simulate", "5"},
                                       {"simulate"},
                                       {"simulate", "lots"},
                                       {"simulate", "0"},
                                       {"review"},
                                       {"review", "x", "--top", "3"},
                                       {"--seed", "3"},
                                       {"--dice", "1,2,3,4,5"},
                                       {"--hidden", "--dice", "1,2,3,4,5", "--rolls", "1"},
                                       {"--used", "ones=3", "--used", "twos=6"},
                                       {"--hidden", "--hidden"}};
    for (const Args& args : refused) {
        const auto parsed = CoachOptions::parse(args);
        EXPECT_FALSE(parsed);
        if (!parsed) out << parsed.error().reason << "\n";
    }
    const std::vector<Args> asked = {
        {},
        {"--used", "ones=3,sixes=24"},
        {"--dice", "2,2,5,6,1", "--rolls", "1"},
        {"--dice", "2,2,5,6,1", "--rolls", "0", "--used", "fullhouse=25"},
        {"--dice", "6,6,6,6,6", "--rolls", "3", "--used",
         "ones=3,twos=6,threes=9,fours=12,fives=15,sixes=18,threekind=20,fourkind=0,fullhouse=25,"
         "smstraight=30,lgstraight=40,chance=22"},
        {"--dice", "1,2,3,4,6", "--rolls", "1", "--used",
         "ones=1,twos=2,threes=3,fours=4,fives=5,sixes=6,threekind=0,fourkind=0,fullhouse=0,"
         "smstraight=30,lgstraight=0,chance=16,fivekind=0"}};
    for (const Args& args : asked) {
        const auto r = CoachOptions::parse(args);
        EXPECT_TRUE(r) << r.error().reason;
        if (r) CoachReport::advice(out, *r, Engine());
    }
    const auto loaded =
        pentova::analysis::RecordStore::load(std::string(RECORDS_DIR) + "/version-1.txt");
    EXPECT_TRUE(loaded) << loaded.error().reason;
    if (loaded)
        ReviewReport::print(out, *loaded,
                            pentova::analysis::GameReview::of(*loaded, Engine()).value());
    SimulationSummary s;
    for (int final : {180, 245, 251, 302}) s.addGame(final, 254.0);
    s.bonusGames = 3;
    s.fiveKindGames = 1;
    s.carryTurns = 5;
    s.carryGames = 2;
    for (double cost : {0.0, 0.3, 1.5, 4.0}) s.addDecision(cost);
    for (double loss : {2.0, 8.0, 15.0, 30.0}) s.addLoss(loss);
    CoachReport::simulation(out, s, 5, pentova::strategy::Rules::Carry);
    NoiseReport::print(out, s, 1.0);
    return Lines(out.str());
}

class CoachLanguage : public testing::TestWithParam<std::string> {};

TEST_P(CoachLanguage, SaysNothingInEnglish) {
    EnvSetting all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "C.UTF-8");
    EnvSetting zone("TZ", "UTC");
    std::vector<std::string> english, translated;
    {
        EnvSetting language("LANGUAGE", nullptr);
        pentova::Locale::setUp();
        english = CoachOutput();
    }
    {
        EnvSetting language("LANGUAGE", GetParam().c_str());
        pentova::Locale::setUp();
        translated = CoachOutput();
    }
    EnvSetting language("LANGUAGE", nullptr);
    pentova::Locale::setUp();
    ASSERT_GT(english.size(), 60u);
    const auto kept = ShownText::KeptWords(std::string(PENTOVA_PO_DIR) + "/" + GetParam() + ".po");
    const std::vector<std::string> found = ShownText::Untranslated(english, translated, kept);
    for (const std::string& text : std::set<std::string>(found.begin(), found.end()))
        ADD_FAILURE() << "said in English: '" << text << "'";
}

// A card given with the board's labels as the player reads them.
TEST(CoachLanguage, TakesTheLabelsOfThePlayersLanguage) {
    EnvSetting all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "C.UTF-8");
    {
        EnvSetting language("LANGUAGE", "de");
        pentova::Locale::setUp();
        const auto german =
            CoachOptions::parse({"--used", "Dreierpasch=17,Kl. Straße=30,Fünfer=15"});
        ASSERT_TRUE(german) << german.error().reason;
        EXPECT_TRUE(german->state.used[THREEKIND] && german->state.used[SMSTRAIGHT] &&
                    german->state.used[FIVES]);
        EXPECT_TRUE(CoachOptions::parse({"--used", "3 of a Kind=17"}));  // English still
    }
    EnvSetting language("LANGUAGE", nullptr);
    pentova::Locale::setUp();
    EXPECT_FALSE(CoachOptions::parse({"--used", "Dreierpasch=17"}));
}

INSTANTIATE_TEST_SUITE_P(Shipped, CoachLanguage, testing::Values(PENTOVA_LANGUAGE_LIST),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
