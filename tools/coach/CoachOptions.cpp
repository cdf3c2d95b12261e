#include "CoachOptions.h"

#include <charconv>
#include <string_view>

#include "CategoryNames.h"
#include "ScoreTable.h"

namespace {

constexpr int kMaxThreads = 1024;
constexpr int kMaxTop = 64;
constexpr int64_t kMaxGames = 1'000'000'000;
constexpr int kMaxFace = 6;

template <typename T>
bool number(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string parseUsed(std::string_view text, CoachRequest& r) {
    const pentova::strategy::ScoreTable& scores = pentova::strategy::ScoreTable::instance();
    for (std::string_view item : split(text, ',')) {
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos)
            return "--used: expected NAME=SCORE, got '" + std::string(item) + "'";
        const std::string_view name = item.substr(0, eq);
        const int cat = CategoryNames::find(name);
        if (cat < 0) return "--used: unknown category '" + std::string(name) + "'";
        if (r.used & (1 << cat)) return "--used: '" + std::string(name) + "' given twice";
        int points = 0;
        if (!number(item.substr(eq + 1), points) || !scores.isPossible(cat, points))
            return "--used: " + std::string(item.substr(eq + 1)) +
                   " is not a possible score for '" + std::string(name) + "'";
        r.used |= 1 << cat;
        r.scores[cat] = points;
    }
    return {};
}

std::string parseDice(std::string_view text, CoachRequest& r) {
    const std::vector<std::string_view> parts = split(text, ',');
    std::array<int, kDiceCount> faces{};
    if (parts.size() != faces.size()) return "--dice: expected five faces 1..6 separated by commas";
    for (size_t i = 0; i < parts.size(); ++i)
        if (!number(parts[i], faces[i]) || faces[i] < 1 || faces[i] > kMaxFace)
            return "--dice: '" + std::string(parts[i]) + "' is not a face 1..6";
    r.dice = faces;
    return {};
}

}  // namespace

int CoachRequest::upperSum() const {
    int s = 0;
    for (int c = ONES; c <= SIXES; ++c) s += scores[c];
    return s;
}

int CoachRequest::pointsSoFar() const {
    int s = 0;
    for (int v : scores) s += v;
    return s + (upperSum() >= kUpperBonusThreshold ? kUpperBonus : 0);
}

const char* CoachOptions::usage() {
    return "usage: pentova-coach [--used NAME=SCORE,...] [--dice F,F,F,F,F --rolls N] [--top N]\n"
           "                     [--table PATH] [--threads N]\n"
           "       pentova-coach simulate GAMES [--seed S] [--table PATH] [--threads N]\n"
           "\n"
           "Prints the best move of a turn and its expected final score, with the best\n"
           "alternatives; with no dice, the expected final score from the card given\n"
           "(a new game when nothing is used). 'simulate' plays GAMES games optimally.\n"
           "\n"
           "  --used LIST     categories already used, with their scores, e.g. ones=3,sixes=24\n"
           "                  names: ones twos threes fours fives sixes threekind fourkind\n"
           "                  fullhouse smstraight lgstraight chance fivekind\n"
           "  --dice LIST     the five faces showing, e.g. 1,3,3,5,6\n"
           "  --rolls N       rolls made this turn (1, 2 or 3); needed with --dice\n"
           "  --top N         alternatives to list (default 5)\n"
           "  --table PATH    the strategy table file (default "
           "$XDG_CACHE_HOME/pentova/strategy.bin)\n"
           "  --threads N     threads when the table is computed (default: one per core)\n"
           "  --seed S        seed of the dice in simulate (default: random, printed)\n"
           "  --help          this text\n";
}

CoachOptions::Result CoachOptions::parse(const std::vector<std::string>& args) {
    Result res;
    CoachRequest& r = res.request;
    auto fail = [&res](std::string message) {
        res.ok = false;
        res.error = std::move(message);
        return res;
    };
    bool rollsGiven = false;
    bool usedGiven = false;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            r.mode = CoachRequest::Mode::Help;
            res.ok = true;
            return res;
        }
    }
    size_t i = 0;
    if (!args.empty() && args[0] == "simulate") {
        r.mode = CoachRequest::Mode::Simulate;
        if (args.size() < 2 || args[1].starts_with("-"))
            return fail("simulate: expected the number of games");
        if (!number(std::string_view(args[1]), r.games) || r.games < 1 || r.games > kMaxGames)
            return fail("simulate: '" + args[1] + "' is not a number of games (1 to 1000000000)");
        i = 2;
    }
    const bool simulate = r.mode == CoachRequest::Mode::Simulate;
    for (; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        static const std::vector<std::string> kKnown{"--used",  "--dice",    "--rolls", "--top",
                                                     "--table", "--threads", "--seed"};
        bool known = false;
        for (const std::string& k : kKnown) known = known || k == name;
        if (!known) return fail("unknown argument '" + args[i] + "' (see --help)");
        if (!value) {
            if (i + 1 >= args.size()) return fail(name + ": missing value");
            value = args[++i];
        }
        const bool adviceOnly =
            name == "--used" || name == "--dice" || name == "--rolls" || name == "--top";
        if (simulate && adviceOnly) return fail(name + ": not used by simulate");
        if (!simulate && name == "--seed") return fail("--seed: only used by simulate");
        std::string err;
        if (name == "--used") {
            if (usedGiven) return fail("--used: given twice");
            usedGiven = true;
            err = parseUsed(*value, r);
        } else if (name == "--dice") {
            if (r.dice) return fail("--dice: given twice");
            err = parseDice(*value, r);
        } else if (name == "--rolls") {
            if (rollsGiven) return fail("--rolls: given twice");
            rollsGiven = true;
            if (!number(std::string_view(*value), r.rolls) || r.rolls < 1 ||
                r.rolls > kRollsPerTurn)
                err = "--rolls: expected 1, 2 or 3, got '" + *value + "'";
        } else if (name == "--top") {
            if (!number(std::string_view(*value), r.top) || r.top < 0 || r.top > kMaxTop)
                err = "--top: expected a number 0..64, got '" + *value + "'";
        } else if (name == "--table") {
            if (value->empty()) err = "--table: empty path";
            r.table = *value;
            r.tableGiven = true;
        } else if (name == "--threads") {
            if (!number(std::string_view(*value), r.threads) || r.threads < 1 ||
                r.threads > kMaxThreads)
                err = "--threads: expected a number 1..1024, got '" + *value + "'";
        } else {
            uint32_t seed = 0;
            if (!number(std::string_view(*value), seed))
                err = "--seed: expected an unsigned number, got '" + *value + "'";
            r.seed = seed;
        }
        if (!err.empty()) return fail(err);
    }
    if (r.dice && !rollsGiven) return fail("--rolls: needed with --dice (1, 2 or 3)");
    if (rollsGiven && !r.dice) return fail("--dice: needed with --rolls");
    if (r.dice && r.used == (1 << kCategoryCount) - 1)
        return fail("--dice: every category is used, the game is over");
    res.ok = true;
    return res;
}
