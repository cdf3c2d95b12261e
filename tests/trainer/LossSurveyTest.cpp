// The kept records' loss by category, judged one record at a time: never
// more than one record's positions asked of the engine at once, abandoned
// records left out, and a record judged once however often it is surveyed.
#include <gtest/gtest.h>

#include <set>

#include "Advisor.h"
#include "GameReview.h"
#include "LossSurvey.h"
#include "RecordStore.h"

namespace {

using pentova::analysis::GameReview;

pentova::strategy::Advisor& Engine() {
    static pentova::strategy::Advisor advisor([] {
        pentova::strategy::Advisor::Options o;
        o.cachePath = TRAINER_TEST_CACHE;
        return o;
    }());
    return advisor;
}

RecordShelf::Entry Kept(const char* fixture, const char* path) {
    auto record = pentova::analysis::RecordStore::load(std::string(RECORDS_DIR) + "/" + fixture);
    EXPECT_TRUE(record) << record.error().reason;
    return {path, *record};
}

TEST(LossSurvey, JudgesTheFinishedRecordsOneAtATimeAndEachOnce) {
    const std::vector<RecordShelf::Entry> shelf = {Kept("version-1.txt", "a"),
                                                   Kept("version-2.txt", "b"),  // abandoned
                                                   Kept("version-1.txt", "c")};
    ASSERT_TRUE(shelf[1].record.abandoned());
    const GameReview one = GameReview::of(shelf[0].record, Engine()).value();
    LossSurvey survey;
    std::vector<LossSurvey::Question> asked = survey.survey(shelf);
    ASSERT_EQ(asked.size(), GameReview(shelf[0].record).questions().size()) << "one record";
    EXPECT_TRUE(survey.survey(shelf).empty()) << "nothing asked twice while it is judged";
    EXPECT_EQ(survey.facts().records, 2) << "the abandoned record is left out";
    EXPECT_EQ(survey.facts().judged, 0);

    std::set<int64_t> ids;
    int records = 0;
    while (!asked.empty()) {
        ++records;
        std::vector<LossSurvey::Question> next;
        for (const LossSurvey::Question& q : asked) {
            EXPECT_TRUE(LossSurvey::owns(q.id));
            EXPECT_TRUE(ids.insert(q.id).second) << "each question an id of its own";
            EXPECT_TRUE(next.empty()) << "the next record waits for the last answer";
            // An answer under an id never asked changes nothing.
            EXPECT_TRUE(survey.answer(q.id + 1000000, Engine().advise(q.position).value()).empty());
            next = survey.answer(q.id, Engine().advise(q.position).value());
        }
        asked = next;
    }
    EXPECT_EQ(records, 2);
    LossSurvey::Facts f = survey.facts();
    EXPECT_EQ(f.judged, 2);
    EXPECT_EQ(f.losses.games(), 2);
    EXPECT_NEAR(f.losses.total(), 2 * one.decisionLoss(), 1e-9);

    // A record gone from the shelf leaves the figures; one judged is not asked again.
    EXPECT_TRUE(survey.survey({shelf[2]}).empty());
    f = survey.facts();
    EXPECT_EQ(f.records, 1);
    EXPECT_EQ(f.judged, 1);
    EXPECT_NEAR(f.losses.total(), one.decisionLoss(), 1e-9);
}

}  // namespace
