#include "GameStory.h"

#include "DecisionText.h"
#include "Translate.h"
#include "UtcDate.h"

using pentova::analysis::DecisionText;

GameStory::GameStory() : review_(record_) {}

void GameStory::begin(const BoardState& start) {
    if (settled()) {
        previous_ = std::move(review_);
        previousGame_ = game_;
    }
    ++game_;
    record_ = Record(pentova::analysis::UtcDate::now(), start.faces, start.facesVisible);
    review_ = Review(record_);
    refusal_.clear();
}

std::optional<GameStory::Question> GameStory::decided(const BoardState& before, const Action& move,
                                                      const BoardState& now) {
    if (!refusal_.empty()) return std::nullopt;
    const BoardState was = record_.now();
    const bool taken = move.kind == Action::Kind::Roll ? record_.roll(move.hold, now.faces)
                                                       : record_.enter(move.category);
    if (!taken) {
        // TRANSLATORS: "the game's record refused turn 3, roll 2 (held 4 4, rolled 3 dice); ...".
        refusal_ = pentova::format(
            pentova::tr("the game's record refused %1$s (%2$s); this game is not judged or kept: "
                        "start a New Game"),
            DecisionText::when(move, before).c_str(), DecisionText::done(move, before).c_str());
        return std::nullopt;
    }
    review_.add(was, move, record_.now());
    const size_t step = review_.questions().size() - 1;
    return Question{(game_ << kGameShift) | static_cast<int64_t>(step), was};
}

bool GameStory::judged(int64_t id, const Advice& advice) {
    if ((id >> kGameShift) != game_) return false;
    review_.answer(static_cast<size_t>(id & kStepMask), advice);
    return true;
}

const GameStory::Decision* GameStory::lastJudged() const {
    const auto& decisions = review_.decisions();
    return decisions.empty() ? nullptr : &decisions.back();
}

bool GameStory::judging() const { return !review_.complete(); }

FinishedGame GameStory::finished() const {
    FinishedGame game{record_.finalScore(), review_.decisionLoss(),
                      static_cast<int>(review_.decisions().size()),
                      review_.answered(0) ? review_.startExpectation() : -1.0, record_.date()};
    game.abandoned = !over();
    return game;
}

GameStory::Record GameStory::kept() const {
    Record record = record_;
    record.abandon();
    return record;
}
