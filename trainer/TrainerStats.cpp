#include "TrainerStats.h"

#include <algorithm>
#include <cmath>

#include "LineReader.h"
#include "UtcDate.h"

namespace {

using pentova::analysis::GameHistory;
using pentova::analysis::LineReader;

constexpr std::string_view kHeader = "pentova-trainer statistics";
constexpr std::string_view kEnd = "end";
// Far beyond any player, and small enough that games * kMaxScore and the
// sums of a game more never overflow.
constexpr int64_t kMaxGames = 1'000'000'000'000;
constexpr int64_t kMaxDecisions = kMaxGames * 1000;

}  // namespace

void TrainerStats::add(const FinishedGame& game) {
    if (game.start >= 0)
        history_.add({game.date.empty() ? pentova::analysis::UtcDate::now() : game.date, game.score,
                      game.start, std::max(0.0, game.loss), game.decisions, game.abandoned});
    if (game.abandoned) return;
    ++games_;
    best_ = std::max(best_, game.score);
    total_ += game.score;
    decisions_ += game.decisions;
    loss_ += std::max(0.0, game.loss);
    last_.push_back(game.score);
    if (static_cast<int>(last_.size()) > kLastKept) last_.erase(last_.begin());
}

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

int TrainerStats::versionOf(std::string_view text) {
    LineReader lines(text);
    std::string_view line;
    const auto version = lines.next(line) ? LineReader::field(line, kHeader) : std::nullopt;
    int number = 0;
    return version && LineReader::number(*version, number) && number > 0 ? number : 0;
}

std::optional<TrainerStats> TrainerStats::fromText(std::string_view text, std::string& why) {
    auto fail = [&why](const char* reason) {
        why = reason;
        return std::nullopt;
    };
    LineReader lines(text);
    std::string_view line;
    const auto version = lines.next(line) ? LineReader::field(line, kHeader) : std::nullopt;
    int number = 0;
    if (!version || !LineReader::number(*version, number) || number < 1)
        return fail("it does not start with its header");
    if (number > kVersion) return fail("it was written by a newer trainer");

    TrainerStats s;
    auto value = [&](std::string_view key, auto& out) {
        if (!lines.next(line)) return false;
        const auto field = LineReader::field(line, key);
        return field && LineReader::number(*field, out);
    };
    if (!value("games", s.games_)) return fail("the games line is missing or wrong");
    if (!value("best", s.best_)) return fail("the best line is missing or wrong");
    if (!value("total", s.total_)) return fail("the total line is missing or wrong");
    if (!value("decisions", s.decisions_)) return fail("the decisions line is missing or wrong");
    if (!value("loss", s.loss_)) return fail("the loss line is missing or wrong");
    if (!lines.next(line)) return fail("the last line is missing");
    const auto last = LineReader::field(line, "last");
    if (!last) return fail("the last line is wrong");
    for (std::string_view word : LineReader::words(*last)) {
        int score = 0;
        if (!LineReader::number(word, score)) return fail("a last score is no number");
        s.last_.push_back(score);
    }
    // Version 1 ends here; version 2 adds a line for each game of the history.
    for (;;) {
        if (!lines.next(line)) return fail("it is cut short");
        if (line == kEnd) break;
        const auto game = number >= 2 ? GameHistory::parse(line) : std::nullopt;
        if (!game || (game->abandoned && number < 3)) return fail("a line of the history is wrong");
        s.history_.add(*game);
    }
    if (!lines.atEnd()) return fail("it has trailing data");

    const int64_t kept = std::min<int64_t>(s.games_, kLastKept);
    const bool scoresFit =
        std::all_of(s.last_.begin(), s.last_.end(), [&](int v) { return v >= 0 && v <= s.best_; });
    // Ranges first: the products below must not overflow.
    if (s.games_ < 0 || s.games_ > kMaxGames || s.decisions_ < 0 || s.decisions_ > kMaxDecisions)
        return fail("its counts are out of range");
    const double maxLoss = static_cast<double>(s.decisions_) * kMaxScore;  // each at most all
    if (s.best_ < 0 || s.best_ > kMaxScore || s.total_ < 0 || s.total_ > s.games_ * kMaxScore ||
        s.total_ < s.best_ || s.loss_ < 0 || s.loss_ > maxLoss ||
        static_cast<int64_t>(s.last_.size()) != kept || !scoresFit ||
        s.history_.finished() > s.games_)
        return fail("its figures do not fit together");
    return s;
}
