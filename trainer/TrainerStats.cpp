#include "TrainerStats.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "LineReader.h"
#include "Translate.h"
#include "UtcDate.h"

namespace {

using pentova::analysis::GameHistory;
using pentova::analysis::LineReader;

constexpr std::string_view kHeader = "pentova-trainer statistics";
constexpr std::string_view kEnd = "end";
constexpr int64_t kMaxGameDecisions = GameHistory::kMaxDecisions;
// The history's losses may add up past the total's by rounding: of a sum
// in another order, and of earlier trainers' six decimals on every line.
constexpr double kSumSlack = 1e-9;
constexpr double kDecimalsSlack = 1e-6;
// Everything before the history: the header and six short lines.
constexpr size_t kMaxHeadBytes = 1024;
static_assert(TrainerStats::kMaxHistory * GameHistory::kMaxLineBytes + kMaxHeadBytes <
                  TrainerStats::kMaxBytes,
              "a full history must fit in a file the reader takes");
static_assert(TrainerStats::kMaxGames * kMaxGameDecisions * TrainerStats::kMaxScore < INT64_MAX / 2,
              "no product of the counts may overflow");

}  // namespace

pentova::Result<> TrainerStats::add(const FinishedGame& game) {
    if (game.score < 0 || game.score > kMaxScore || game.decisions < 0 ||
        game.decisions > kMaxGameDecisions || !std::isfinite(game.loss) ||
        !std::isfinite(game.start))
        return pentova::failure(pentova::tr("the game's figures are impossible"));
    if (games_ >= kMaxGames)
        return pentova::failure(pentova::format(
            pentova::tr("the statistics hold as many games as they can (%lld); move the file away "
                        "to start anew"),
            static_cast<long long>(kMaxGames)));
    const double loss = std::max(0.0, game.loss);  // +0 too for a loss of -0
    if (game.start >= 0) {
        history_.add({game.date.empty() ? pentova::analysis::UtcDate::now() : game.date, game.score,
                      game.start + 0.0, loss, game.decisions, game.abandoned});
        // The oldest game leaves the history; the totals keep it.
        if (history_.size() > kMaxHistory) history_.keepLatest(kMaxHistory);
    }
    if (game.abandoned) return {};
    ++games_;
    best_ = std::max(best_, game.score);
    total_ += game.score;
    decisions_ += game.decisions;
    loss_ += loss;
    last_.push_back(game.score);
    if (static_cast<int>(last_.size()) > kLastKept) last_.erase(last_.begin());
    return {};
}

// 0.0 before the first game, where the division would have no divisor. Scores of 200 and 300 give
// 500 / 2 = 250.
double TrainerStats::meanScore() const {
    return games_ ? static_cast<double>(total_) / static_cast<double>(games_) : 0.0;
}

double TrainerStats::meanDecisionLoss() const {
    return decisions_ ? loss_ / static_cast<double>(decisions_) : 0.0;
}

double TrainerStats::meanGameLoss() const {
    return games_ ? loss_ / static_cast<double>(games_) : 0.0;
}

std::string TrainerStats::toText() const {
    std::string out(kHeader);
    out += " " + std::to_string(kVersion);
    out += "\ngames " + std::to_string(games_);
    out += "\nbest " + std::to_string(best_);
    out += "\ntotal " + std::to_string(total_);
    out += "\ndecisions " + std::to_string(decisions_);
    out += "\nloss " + LineReader::exact(loss_);
    out += "\nlast";
    for (int s : last_) out += " " + std::to_string(s);
    out += "\n";
    for (const auto& g : history_.games()) out += GameHistory::lineOf(g) + "\n";
    out += kEnd;
    out += "\n";
    return out;
}

// Looks at the first line only, so it also gives the number of a newer version that fromText()
// refuses.
int TrainerStats::versionOf(std::string_view text) {
    LineReader lines(text);
    std::string_view line;
    const auto version = lines.next(line) ? LineReader::field(line, kHeader) : std::nullopt;
    int number = 0;
    return version && LineReader::number(*version, number) && number > 0 ? number : 0;
}

pentova::Result<TrainerStats> TrainerStats::fromText(std::string_view text) {
    auto fail = [](const char* reason) { return pentova::failure(reason); };
    LineReader lines(text);
    std::string_view line;
    const auto version = lines.next(line) ? LineReader::field(line, kHeader) : std::nullopt;
    int number = 0;
    if (!version || !LineReader::number(*version, number) || number < 1)
        return fail(pentova::tr("it does not start with its header"));
    if (number > kVersion) return fail(pentova::tr("it was written by a newer trainer"));

    TrainerStats s;
    auto value = [&](std::string_view key, auto& out) {
        if (!lines.next(line)) return false;
        const auto field = LineReader::field(line, key);
        return field && LineReader::number(*field, out);
    };
    if (!value("games", s.games_)) return fail(pentova::tr("the games line is missing or wrong"));
    if (!value("best", s.best_)) return fail(pentova::tr("the best line is missing or wrong"));
    if (!value("total", s.total_)) return fail(pentova::tr("the total line is missing or wrong"));
    if (!value("decisions", s.decisions_))
        return fail(pentova::tr("the decisions line is missing or wrong"));
    if (!value("loss", s.loss_)) return fail(pentova::tr("the loss line is missing or wrong"));
    if (!lines.next(line)) return fail(pentova::tr("the last line is missing"));
    const auto last = LineReader::field(line, "last");
    if (!last) return fail(pentova::tr("the last line is wrong"));
    for (std::string_view word : LineReader::words(*last)) {
        int score = 0;
        if (!LineReader::number(word, score)) return fail(pentova::tr("a last score is no number"));
        s.last_.push_back(score);
    }
    // Version 1 ends here; version 2 adds a line for each game of the history.
    for (;;) {
        if (!lines.next(line)) return fail(pentova::tr("it is cut short"));
        if (line == kEnd) break;
        const auto game = number >= 2 ? GameHistory::parse(line) : std::nullopt;
        if (!game || (game->abandoned && number < 3))
            return fail(pentova::tr("a line of the history is wrong"));
        s.history_.add(*game);
    }
    if (!lines.atEnd()) return fail(pentova::tr("it has trailing data"));
    if (const pentova::Result<> fit = s.fits(); !fit)
        return pentova::failure(pentova::format(pentova::tr("its figures do not fit together: %s"),
                                                fit.error().reason.c_str()));
    return s;
}

pentova::Result<> TrainerStats::fits() const {
    // Ranges first: the products below must not overflow.
    if (games_ < 0 || games_ > kMaxGames)
        return pentova::failure(pentova::tr("the count of games is out of range"));
    if (decisions_ < 0 || decisions_ > games_ * kMaxGameDecisions)
        return pentova::failure(pentova::tr("more decisions than its games can have"));
    if (best_ < 0 || best_ > kMaxScore)
        return pentova::failure(pentova::tr("the best score is beyond any game's"));
    if (games_ == 0 && (best_ != 0 || total_ != 0 || loss_ != 0))
        return pentova::failure(pentova::tr("scores or losses without a game"));
    if (total_ < best_)
        return pentova::failure(pentova::tr("the total is less than the best game"));
    if (total_ > games_ * best_)
        return pentova::failure(pentova::tr("the total is more than every game at the best score"));
    if (loss_ < 0 || loss_ > static_cast<double>(decisions_) * kMaxScore)
        return pentova::failure(pentova::tr("the loss is more than every decision losing all"));
    if (static_cast<int64_t>(last_.size()) != std::min<int64_t>(games_, kLastKept))
        return pentova::failure(pentova::tr("the last scores are not of the last games"));
    if (!std::all_of(last_.begin(), last_.end(), [&](int v) { return v >= 0 && v <= best_; }))
        return pentova::failure(pentova::tr("a last score is above the best"));
    if (static_cast<int64_t>(history_.finished()) > games_)
        return pentova::failure(pentova::tr("more history than games"));
    int64_t scores = 0;
    int64_t decisions = 0;
    double loss = 0.0;
    for (const auto& g : history_.games()) {
        if (g.abandoned) continue;  // counted in no total
        if (g.score > best_)
            return pentova::failure(pentova::tr("a game of the history scores above the best"));
        scores += g.score;
        decisions += g.decisions;
        loss += g.loss;
    }
    if (scores > total_)
        return pentova::failure(pentova::tr("the history scores more than the total"));
    if (decisions > decisions_)
        return pentova::failure(pentova::tr("the history has more decisions than the total"));
    const double rounding = kDecimalsSlack * static_cast<double>(history_.size() + 1);
    if (loss > loss_ * (1 + kSumSlack) + rounding)
        return pentova::failure(pentova::tr("the history loses more than the total"));
    return {};
}
