#ifndef PENTOVA_TRAINER_PAGEFACTS_H
#define PENTOVA_TRAINER_PAGEFACTS_H

#include <optional>
#include <string>
#include <vector>

#include "AdviceSource.h"
#include "CoachEngine.h"
#include "GameHistory.h"
#include "GameReview.h"
#include "LossSurvey.h"
#include "RankedChoices.h"
#include "RecordShelf.h"

class GameStory;
class TrainerStats;

// What the pages show, worked out before they are given it: a page only
// words and places these.

// A finished game, judged: its summary and the chart of its turns.
struct GameOverFacts {
    int finalScore = 0;
    double start = 0.0, loss = 0.0, luck = 0.0;
    pentova::analysis::GameRating::Level rating{};
    // Not the best, costliest first: the summary lists every blunder.
    std::vector<pentova::analysis::ReviewedDecision> costliest;
    std::vector<double> series;  // each turn's start, then the final score
    std::vector<int> classes;    // each turn's worst error class, for the chart

    static GameOverFacts of(const pentova::analysis::GameReview& review, bool hidden);
};

// A state of the game being played, with its advice and what the game's
// decisions so far cost.
struct PlayFacts {
    BoardState state;
    std::optional<Advice> advice;  // none: not ready, `engine` says why
    CoachEngine::Status engine;
    bool hidden = false;  // the advice is hidden
    bool canReview = false;
    std::vector<Choice> choices;  // the advice's best first; or the last decision's
    int more = 0;                 // choices beyond those listed
    bool judging = false;         // the last decision is still being judged
    std::optional<pentova::analysis::ReviewedDecision> last;  // the last judged
    int decisions = 0;
    double loss = 0.0;
    std::optional<GameOverFacts> over;  // at the game's end, once judged
    std::optional<std::string> why;     // the reason shown in place of the table, if asked
    std::string tutor;                  // the tutor's level when on, in a word or two

    static PlayFacts of(const BoardState& state, const Advice* advice, CoachEngine::Status engine,
                        bool hidden, bool practice, const GameStory& story, bool canReview);
};

// The progress over every game kept.
struct HistoryFacts {
    static constexpr int kRows = 5;
    size_t games = 0;                                   // kept in all
    size_t abandoned = 0;                               // of them; in no mean and not drawn
    std::vector<pentova::analysis::PlayedGame> drawn;   // finished
    std::vector<pentova::analysis::TrendPoint> points;  // of the games drawn
    std::vector<pentova::analysis::PlayedGame> newest;  // newest first, at most kRows
    LossSurvey::Facts losses;                           // of the kept records
    bool lossesShown = false;                           // in place of the trend

    // Only the newest games the chart has room for are drawn, with the means
    // their place in the whole history gives them.
    static HistoryFacts of(const TrainerStats& stats);
};

// The games kept, a row each, newest first, from the row `first` on.
struct RecordsFacts {
    static constexpr int kRows = 16;
    struct Row {
        int index = 0;  // in the shelf
        std::string date;
        int score = 0;
        std::string rating;  // from the statistics of the same game; empty when not there
        bool finished = true;
    };
    int total = 0;
    int unreadable = 0;
    int chosen = 0;  // the row chosen, in the shelf
    std::vector<Row> rows;

    static RecordsFacts of(const RecordShelf::Shelf& shelf, const TrainerStats& stats, int chosen);
};

#endif
