#include "GameHistory.h"

#include <algorithm>

#include "LineReader.h"
#include "UtcDate.h"
#include "scorerules.h"

namespace pentova::analysis {

namespace {

constexpr int kMaxScore = kMaxGrandTotal;
constexpr std::string_view kAbandoned = "abandoned";

std::vector<const PlayedGame*> finishedOf(const std::vector<PlayedGame>& games) {
    std::vector<const PlayedGame*> out;
    for (const PlayedGame& g : games)
        if (!g.abandoned) out.push_back(&g);
    return out;
}

}  // namespace

void GameHistory::keepLatest(size_t count) {
    if (games_.size() > count)
        games_.erase(games_.begin(), games_.end() - static_cast<std::ptrdiff_t>(count));
}

double GameHistory::meanLuck() const {
    const auto games = finishedOf(games_);
    double sum = 0.0;
    for (const PlayedGame* g : games) sum += g->luck();
    return games.empty() ? 0.0 : sum / static_cast<double>(games.size());
}

double GameHistory::meanLoss() const {
    const auto games = finishedOf(games_);
    double sum = 0.0;
    for (const PlayedGame* g : games) sum += g->loss;
    return games.empty() ? 0.0 : sum / static_cast<double>(games.size());
}

int64_t GameHistory::finished() const { return static_cast<int64_t>(finishedOf(games_).size()); }

std::vector<TrendPoint> GameHistory::trend(int window) const {
    std::vector<TrendPoint> out;
    window = std::max(1, window);
    const auto games = finishedOf(games_);
    for (size_t i = 0; i < games.size(); ++i) {
        const size_t first = i + 1 >= static_cast<size_t>(window) ? i + 1 - window : 0;
        TrendPoint p;
        p.game = static_cast<int>(games[i] - games_.data()) + 1;
        p.date = games[i]->date;
        p.score = games[i]->score;
        for (size_t j = first; j <= i; ++j) {
            p.meanScore += games[j]->score;
            p.meanLoss += games[j]->loss;
            p.meanLuck += games[j]->luck();
        }
        const double n = static_cast<double>(i + 1 - first);
        p.meanScore /= n;
        p.meanLoss /= n;
        p.meanLuck /= n;
        out.push_back(p);
    }
    return out;
}

std::string GameHistory::lineOf(const PlayedGame& g) {
    return std::string(kKey) + " " + g.date + " " + std::to_string(g.score) + " " +
           LineReader::exact(g.start) + " " + LineReader::exact(g.loss) + " " +
           std::to_string(g.decisions) + (g.abandoned ? " " + std::string(kAbandoned) : "");
}

std::optional<PlayedGame> GameHistory::parse(std::string_view line) {
    const auto rest = LineReader::field(line, kKey);
    if (!rest) return std::nullopt;
    const std::vector<std::string_view> w = LineReader::words(*rest);
    PlayedGame g;
    if ((w.size() != 5 && (w.size() != 6 || w[5] != kAbandoned)) || !UtcDate::valid(w[0]) ||
        !LineReader::number(w[1], g.score) || !LineReader::number(w[2], g.start) ||
        !LineReader::number(w[3], g.loss) || !LineReader::number(w[4], g.decisions))
        return std::nullopt;
    g.date = std::string(w[0]);
    g.abandoned = w.size() == 6;
    if (g.score < 0 || g.score > kMaxScore || g.start < 0 || g.start > kMaxScore || g.loss < 0 ||
        g.loss > kMaxScore || g.decisions < 0 || g.decisions > kMaxDecisions)
        return std::nullopt;
    return g;
}

}  // namespace pentova::analysis
