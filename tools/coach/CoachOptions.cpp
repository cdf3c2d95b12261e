#include "CoachOptions.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

#include "CategoryNames.h"
#include "ScoreTable.h"
#include "TerminalEscape.h"
#include "Translate.h"
#include "scorerules.h"

namespace {

using pentova::format;
using pentova::tr;
using pentova::strategy::Rules;

// "--dice: ...": the option as typed, then what is wrong.
std::string optionMessage(const std::string& option, const std::string& why) {
    return option + ": " + why;
}

tl::unexpected<pentova::Failure> refuse(const std::string& option, const std::string& why) {
    return pentova::failure(optionMessage(option, why));
}

constexpr int kMaxThreads = 1024;
constexpr int kMaxTop = 64;
constexpr int64_t kMaxGames = 1'000'000'000;
constexpr double kMaxTemperature = 100.0;

// Accepts text only if the whole of it is one number: "12x" stops at the x and "1e9" as an integer
// stops at the e, so both fail. Leading spaces and a plus sign fail too, as does a minus sign for
// an unsigned type, and so does a value too large for T.
template <typename T>
bool number(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Strips spaces only, not tabs, and returns a view into the caller's text.
std::string_view trimmed(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// Yields one part more than there are separators, so empty text gives one empty part and "1,,3"
// gives "1", "" and "3". Empty parts are kept for the callers to reject. The parts are views,
// valid only as long as the text behind them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        // For "ab,c" the first part starts at 0 with length 2; the last has no separator after it
        // and runs to the end.
        parts.push_back(trimmed(text.substr(
            start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

pentova::Result<> parseUsed(std::string_view text, CoachRequest& r) {
    const pentova::strategy::ScoreTable& scores = pentova::strategy::ScoreTable::instance();
    for (std::string_view item : split(text, ',')) {
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos)
            return refuse("--used",
                          format(tr("expected NAME=SCORE, got '%s'"), std::string(item).c_str()));
        const std::string_view name = trimmed(item.substr(0, eq));
        const std::string_view value = trimmed(item.substr(eq + 1));
        const int cat = CategoryNames::find(name);
        if (cat < 0)
            return refuse("--used",
                          format(tr("unknown category '%1$s'; valid: %2$s"),
                                 std::string(name).c_str(), CategoryNames::list().c_str()));
        if (r.state.used[cat])
            return refuse("--used", format(tr("'%s' given twice"), std::string(name).c_str()));
        int points = 0;
        if (!number(value, points) || !scores.isPossible(cat, points))
            return refuse("--used", format(tr("%1$s is not a possible score for '%2$s'"),
                                           std::string(value).c_str(), std::string(name).c_str()));
        r.state.used[cat] = true;
        r.state.scores[cat] = points;
    }
    return {};
}

pentova::Result<> parseDice(std::string_view text, CoachRequest& r) {
    const std::vector<std::string_view> parts = split(text, ',');
    std::array<int, kDiceCount> faces{};
    if (parts.size() != faces.size())
        return refuse("--dice", tr("expected five faces 1..6 separated by commas"));
    for (size_t i = 0; i < parts.size(); ++i)
        if (!number(parts[i], faces[i]) || faces[i] < 1 || faces[i] > kFaceCount)
            return refuse("--dice",
                          format(tr("'%s' is not a face 1..6"), std::string(parts[i]).c_str()));
    r.state.faces = faces;
    r.diceGiven = true;
    return {};
}

pentova::Result<> parseHeld(std::string_view text, CoachRequest& r) {
    if (trimmed(text).empty()) return {};  // none held
    for (std::string_view part : split(text, ',')) {
        int die = 0;
        if (!number(part, die) || die < 1 || die > kDiceCount)
            return refuse("--held",
                          format(tr("'%s' is not a die 1..5"), std::string(part).c_str()));
        if (r.state.held[die - 1])
            return refuse("--held", format(tr("die %s given twice"), std::string(part).c_str()));
        r.state.held[die - 1] = true;
    }
    return {};
}

const std::vector<std::string> kValued{"--used", "--dice",       "--rolls", "--held",
                                       "--top",  "--rules",      "--table", "--threads",
                                       "--seed", "--temperature"};
const std::vector<std::string> kFlags{"--hidden", "--help", "-h", "--version"};

bool among(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

int CoachRequest::usedCount() const {
    return static_cast<int>(std::count(state.used.begin(), state.used.end(), true));
}

// Sums the upper section without its bonus: with ones=3 and sixes=24 used it gives 27. Unused
// categories count as nothing, whatever their score field holds.
int CoachRequest::upperSum() const {
    int s = 0;
    for (int c = ONES; c <= SIXES; ++c) s += state.used[c] ? state.scores[c] : 0;
    return s;
}

// Adds up the whole card, upper section included, and then the bonus. The bonus is worked out from
// the upper sum each time rather than stored, so it cannot disagree with the card.
int CoachRequest::pointsSoFar() const {
    int s = 0;
    for (int c = 0; c < kCategoryCount; ++c) s += state.used[c] ? state.scores[c] : 0;
    return s + score_rules::upper_bonus(upperSum());
}

const char* CoachOptions::usage() {
    // TRANSLATORS: keep the options, their values' names (LIST, N, FILE...),
    // real, roll-all and the categories' short names as they are: they are typed so.
    return tr(
        "usage: pentova-coach [--used LIST] [--dice F,F,F,F,F --rolls N] [--held D,...]\n"
        "                     [--hidden] [--top N] [--rules real|roll-all] [--table PATH]\n"
        "                     [--threads N]\n"
        "       pentova-coach review FILE [--table PATH] [--threads N]\n"
        "       pentova-coach simulate GAMES [--seed S] [--temperature T]\n"
        "                     [--rules real|roll-all] [--table PATH] [--threads N]\n"
        "\n"
        "Tells the best move in any state of a game and its expected final score, with\n"
        "the best alternatives; with no dice, the expected final score of a new game\n"
        "(or from the card given). 'simulate' plays GAMES games optimally on the game\n"
        "itself. 'review' judges every decision of a game record the trainer kept:\n"
        "its cost, its class, and the game's rating and luck. Options may come in\n"
        "any order, each at most once.\n"
        "\n"
        "  --used LIST     categories used, with their scores: NAME=SCORE,... as the\n"
        "                  board shows them ('3 of a Kind=17,Sm. Straight=30') or\n"
        "                  short (ones twos threes fours fives sixes threekind fourkind\n"
        "                  fullhouse smstraight lgstraight chance fivekind)\n"
        "  --dice LIST     the five faces showing, die 1 to 5, e.g. 1,3,3,5,6\n"
        "  --rolls N       rolls made since the last entry or New Game: 0 (before the\n"
        "                  first roll: which dice to hold), 1, 2 or 3; with every\n"
        "                  category used, the rolls made since the game ended\n"
        "  --held LIST     the dice held now, e.g. 2,3 (the advice does not depend on them)\n"
        "  --hidden        a freshly started program: no dice shown yet\n"
        "  --top N         alternatives to list (default 5)\n"
        "  --rules R       real: the game's own rules, dice held before a first roll\n"
        "                  keep their faces (default); roll-all: every turn rolls all\n"
        "                  five dice\n"
        "  --table PATH    the strategy table file (default\n"
        "                  $XDG_CACHE_HOME/pentova/carry.bin, strategy.bin for roll-all)\n"
        "  --threads N     threads for the table and the simulation (default: one per core)\n"
        "  --seed S        seed of the dice in simulate (default: random, printed)\n"
        "  --temperature T simulate a noisy player instead of optimal play: each option\n"
        "                  weighted by exp((expected - best) / T), T in points\n"
        "  --help          this text\n"
        "  --version       the version\n");
}

pentova::Result<CoachRequest> CoachOptions::parse(const std::vector<std::string>& args) {
    CoachRequest r;
    // What the user typed is quoted in the message: escaped, so it stays one
    // line and no escape sequence reaches the terminal.
    auto fail = [](const std::string& message) {
        return pentova::failure(kit::EscapeForTerminal(message));
    };
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h" || a == "--version") {
            r.mode = a == "--version" ? CoachRequest::Mode::Version : CoachRequest::Mode::Help;
            return r;
        }
    }
    std::set<std::string> seen;
    bool rollsGiven = false;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        // A negative number is a value, not an option (simulate -5).
        const bool negative = name.size() > 1 && name[0] == '-' && name[1] >= '0' && name[1] <= '9';
        if (!name.starts_with("-") || name == "-" || negative) {
            positional.push_back(name);
            continue;
        }
        std::optional<std::string> value;
        if (const size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (!among(kValued, name) && !among(kFlags, name))
            return fail(format(tr("unknown argument '%s' (see --help)"), args[i].c_str()));
        if (!seen.insert(name).second) {
            if (name == "--used")
                return fail(optionMessage(
                    name, tr("given twice; give every used category in one list, e.g. --used "
                             "ones=3,sixes=24")));
            return fail(optionMessage(name, tr("given twice")));
        }
        if (among(kFlags, name)) {
            if (value) return fail(optionMessage(name, tr("takes no value")));
            r.state.facesVisible = false;  // --hidden, the only flag left
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) return fail(optionMessage(name, tr("missing value")));
            value = args[++i];
        }
        pentova::Result<> err;
        if (name == "--used") {
            err = parseUsed(*value, r);
        } else if (name == "--dice") {
            err = parseDice(*value, r);
        } else if (name == "--held") {
            err = parseHeld(*value, r);
        } else if (name == "--rolls") {
            rollsGiven = true;
            if (!number(std::string_view(*value), r.state.rolls) || r.state.rolls < 0 ||
                r.state.rolls > kRollsPerTurn)
                err = refuse(name, format(tr("expected 0, 1, 2 or 3, got '%s'"), value->c_str()));
        } else if (name == "--top") {
            if (!number(std::string_view(*value), r.top) || r.top < 0 || r.top > kMaxTop)
                err = refuse(name, format(tr("expected a number %1$d..%2$d, got '%3$s'"), 0,
                                          kMaxTop, value->c_str()));
        } else if (name == "--rules") {
            if (*value == "real")
                r.rules = Rules::Carry;
            else if (*value == "roll-all")
                r.rules = Rules::RollAll;
            else
                err = refuse(name,
                             format(tr("expected 'real' or 'roll-all', got '%s'"), value->c_str()));
        } else if (name == "--table") {
            if (value->empty()) err = refuse(name, tr("empty path"));
            r.table = *value;
        } else if (name == "--threads") {
            if (!number(std::string_view(*value), r.threads) || r.threads < 1 ||
                r.threads > kMaxThreads)
                err = refuse(name, format(tr("expected a number %1$d..%2$d, got '%3$s'"), 1,
                                          kMaxThreads, value->c_str()));
        } else if (name == "--temperature") {
            if (!number(std::string_view(*value), r.temperature) || !(r.temperature > 0) ||
                r.temperature > kMaxTemperature)
                err = refuse(name, format(tr("expected points above 0 and at most 100, got '%s'"),
                                          value->c_str()));
        } else {
            uint32_t seed = 0;
            if (!number(std::string_view(*value), seed))
                err = refuse(name,
                             format(tr("expected an unsigned number, got '%s'"), value->c_str()));
            r.seed = seed;
        }
        if (!err) return fail(err.error().reason);
    }
    if (!positional.empty()) {
        if (positional[0] == "simulate") {
            r.mode = CoachRequest::Mode::Simulate;
            if (positional.size() < 2)
                return fail(optionMessage("simulate", tr("expected the number of games")));
            if (!number(std::string_view(positional[1]), r.games))
                return fail(optionMessage(
                    "simulate", format(tr("'%s' is not a number of games (1 to 1000000000)"),
                                       positional[1].c_str())));
            if (r.games < 1)
                return fail(optionMessage("simulate",
                                          format(tr("the number of games must be positive, got %s"),
                                                 positional[1].c_str())));
            if (r.games > kMaxGames)
                return fail(optionMessage("simulate", format(tr("at most 1000000000 games, got %s"),
                                                             positional[1].c_str())));
        } else if (positional[0] == "review") {
            r.mode = CoachRequest::Mode::Review;
            if (positional.size() < 2 || positional[1].empty())
                return fail(optionMessage("review", tr("expected the path of a game record")));
            r.record = positional[1];
        } else {
            return fail(format(tr("unknown argument '%s' (see --help)"), positional[0].c_str()));
        }
        if (positional.size() > 2)
            return fail(format(tr("unknown argument '%s' (see --help)"), positional[2].c_str()));
    }
    if (r.mode == CoachRequest::Mode::Review) {
        for (const char* other : {"--used", "--dice", "--rolls", "--held", "--hidden", "--top",
                                  "--rules", "--seed", "--temperature"})
            if (seen.count(other)) return fail(optionMessage(other, tr("not used by review")));
    }
    const bool simulate = r.mode == CoachRequest::Mode::Simulate;
    for (const char* adviceOnly : {"--used", "--dice", "--rolls", "--held", "--hidden", "--top"})
        if (simulate && seen.count(adviceOnly))
            return fail(optionMessage(adviceOnly, tr("not used by simulate")));
    for (const char* simulateOnly : {"--seed", "--temperature"})
        if (!simulate && seen.count(simulateOnly))
            return fail(optionMessage(simulateOnly, tr("only used by simulate")));
    if (simulate && r.rules == Rules::Carry && r.table)
        return fail(optionMessage("--table", tr("simulate under the game's own rules builds its "
                                                "whole table in memory and uses no file; leave "
                                                "--table out")));
    if (seen.count("--held") && !r.diceGiven)
        return fail(
            optionMessage("--held", tr("needs --dice and --rolls, the faces the held dice show")));
    if (r.diceGiven && !rollsGiven)
        return fail(optionMessage("--rolls", tr("needed with --dice (0, 1, 2 or 3)")));
    if (rollsGiven && !r.diceGiven) return fail(optionMessage("--dice", tr("needed with --rolls")));
    if (!r.state.facesVisible) {
        if (r.diceGiven)
            return fail(
                optionMessage("--hidden", tr("no dice are shown, so --dice cannot be given")));
        if (r.usedCount() > 0)
            return fail(
                optionMessage("--hidden", tr("a freshly started program has an empty card")));
    }
    return r;
}
