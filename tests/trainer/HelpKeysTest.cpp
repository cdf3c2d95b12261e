// The help window lists every key of the trainer: a key added without a
// line there is one no player finds.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "HelpText.h"
#include "TrainerKeys.h"

namespace {

// The keys a line of the help names before its colon: "N, B: …" names N and B.
bool Lists(const std::string& help, char key) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream names(line.substr(0, colon));
        for (std::string name; std::getline(names, name, ',');) {
            if (name.starts_with(' ')) name.erase(0, 1);
            if (name == std::string(1, upper)) return true;
        }
    }
    return false;
}

TEST(HelpKeys, EveryTrainerKeyHasItsLine) {
    const std::string help = pentova::shell::HelpText::keys();
    for (char key :
         {kAdviceKey, kFollowKey, kPracticeKey, kReviewKey, kHistoryKey, kRecordsKey, kWhyKey,
          kTutorKey, kDrillKey, kSayAgainKey, kLossesKey, kNextErrorKey, kPreviousErrorKey})
        EXPECT_TRUE(Lists(help, key)) << "no line for " << key;
}

TEST(HelpKeys, AKeyNamedOnlyInsideATextIsNotListed) {
    EXPECT_TRUE(Lists("N, B: the next and the previous error\n", 'b'));
    EXPECT_FALSE(Lists("D: the drill, K for the loss\n", 'k'));
}

}  // namespace
