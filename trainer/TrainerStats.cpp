#include "TrainerStats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::string_view kHeader = "pentova-trainer statistics 1";
constexpr std::string_view kEnd = "end";
constexpr int kLossDigits = 6;

// Splits off the next line; false when none is left.
bool nextLine(std::string_view& text, std::string_view& line) {
    if (text.empty()) return false;
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;  // every line ends with a line feed
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// "key value...": the values after the key, or nullopt when the key differs.
std::optional<std::string_view> field(std::string_view line, std::string_view key) {
    if (line.size() < key.size() || line.substr(0, key.size()) != key) return std::nullopt;
    std::string_view rest = line.substr(key.size());
    if (rest.empty()) return rest;
    if (rest.front() != ' ') return std::nullopt;
    return rest.substr(1);
}

template <typename T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseDouble(std::string_view s, double& out) {
    return parseNumber(s, out) && std::isfinite(out);
}

}  // namespace

void TrainerStats::add(const FinishedGame& game) {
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
    out += "\ngames " + std::to_string(games_);
    out += "\nbest " + std::to_string(best_);
    out += "\ntotal " + std::to_string(total_);
    out += "\ndecisions " + std::to_string(decisions_);
    char loss[64];
    std::snprintf(loss, sizeof loss, "%.*f", kLossDigits, loss_);
    out += "\nloss ";
    out += loss;
    out += "\nlast";
    for (int s : last_) out += " " + std::to_string(s);
    out += "\n";
    out += kEnd;
    out += "\n";
    return out;
}

std::optional<TrainerStats> TrainerStats::fromText(std::string_view text, std::string& why) {
    auto fail = [&why](const char* reason) {
        why = reason;
        return std::nullopt;
    };
    std::string_view line;
    if (!nextLine(text, line) || line != kHeader) return fail("it does not start with its header");

    TrainerStats s;
    auto number = [&](std::string_view key, auto& out) {
        if (!nextLine(text, line)) return false;
        const auto value = field(line, key);
        return value && parseNumber(*value, out);
    };
    if (!number("games", s.games_)) return fail("the games line is missing or wrong");
    if (!number("best", s.best_)) return fail("the best line is missing or wrong");
    if (!number("total", s.total_)) return fail("the total line is missing or wrong");
    if (!number("decisions", s.decisions_)) return fail("the decisions line is missing or wrong");
    if (!nextLine(text, line)) return fail("the loss line is missing");
    const auto loss = field(line, "loss");
    if (!loss || !parseDouble(*loss, s.loss_)) return fail("the loss line is wrong");
    if (!nextLine(text, line)) return fail("the last line is missing");
    auto last = field(line, "last");
    if (!last) return fail("the last line is wrong");
    while (!last->empty()) {
        const size_t space = last->find(' ');
        int score = 0;
        if (!parseNumber(last->substr(0, space), score)) return fail("a last score is no number");
        s.last_.push_back(score);
        last->remove_prefix(space == std::string_view::npos ? last->size() : space + 1);
    }
    if (!nextLine(text, line) || line != kEnd || !text.empty())
        return fail("it is cut short or has trailing data");

    const int64_t kept = std::min<int64_t>(s.games_, kLastKept);
    const bool scoresFit =
        std::all_of(s.last_.begin(), s.last_.end(), [&](int v) { return v >= 0 && v <= s.best_; });
    if (s.games_ < 0 || s.best_ < 0 || s.best_ > kMaxScore || s.total_ < 0 ||
        s.total_ > s.games_ * kMaxScore || s.total_ < s.best_ || s.decisions_ < 0 || s.loss_ < 0 ||
        static_cast<int64_t>(s.last_.size()) != kept || !scoresFit)
        return fail("its figures do not fit together");
    return s;
}
