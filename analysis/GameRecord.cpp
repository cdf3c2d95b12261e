#include "GameRecord.h"

#include <algorithm>

#include "LineReader.h"
#include "Translate.h"
#include "UtcDate.h"
#include "categorytable.h"
#include "scorerules.h"

namespace pentova::analysis {

using pentova::format;
using pentova::tr;

namespace {

constexpr std::string_view kHeader = "pentova game record";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHidden = "hidden";
constexpr std::string_view kNoneHeld = "-";

std::string facesText(const Faces& faces) {
    std::string s;
    for (int f : faces) s += static_cast<char>('0' + f);
    return s;
}

bool parseFaces(std::string_view text, Faces& faces) {
    if (text.size() != faces.size()) return false;
    for (size_t d = 0; d < faces.size(); ++d) {
        faces[d] = text[d] - '0';
        if (faces[d] < 1 || faces[d] > kFaceCount) return false;
    }
    return true;
}

// Dice are numbered from 1 in the text but from 0 in the array: holding dice 0 and 2 gives "13".
// No held dice gives "-", because an empty word would break the two-word form of a roll line.
std::string heldText(const Held& held) {
    std::string s;
    for (int d = 0; d < kDiceCount; ++d)
        if (held[d]) s += static_cast<char>('1' + d);
    return s.empty() ? std::string(kNoneHeld) : s;
}

// Dice numbers 1..5 in increasing order, or "-".
bool parseHeld(std::string_view text, Held& held) {
    held = {};
    if (text == kNoneHeld) return true;
    if (text.empty()) return false;
    int last = 0;
    for (char c : text) {
        const int die = c - '0';
        // Requiring each number to exceed the last refuses "0", repeats such as "11" and wrong
        // order such as "31", so a set of held dice has just one spelling.
        if (die <= last || die > kDiceCount) return false;
        held[die - 1] = true;
        last = die;
    }
    return true;
}

}  // namespace

// now_ can copy start_ here because start_ is declared before it in the class, and members are
// initialized in that order.
GameRecord::GameRecord(std::string date, const Faces& faces, bool facesVisible)
    : date_(std::move(date)), start_(Replay::start(faces, facesVisible)), now_(start_) {}

// A record is one game: the rolls after its last entry belong to the next.
bool GameRecord::roll(const Held& held, const Faces& faces) {
    if (now_.game_over || !Replay::step(now_, game_move::roll(held, faces))) return false;
    steps_.push_back(RecordStep{Replay::roll(held), faces});
    return true;
}

bool GameRecord::enter(int category) {
    if (!Replay::step(now_, game_move::enter(category))) return false;
    steps_.push_back(RecordStep{Replay::enter(category), {}});
    return true;
}

BoardState GameRecord::start() const { return start_; }

std::vector<BoardState> GameRecord::positions() const {
    std::vector<BoardState> out{start_};
    for (const RecordStep& step : steps_) {
        BoardState p = out.back();
        Replay::step(p, Replay::moveOf(step.move, step.faces));  // checked when recorded
        out.push_back(p);
    }
    return out;
}

std::string GameRecord::toText() const {
    std::string out = std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
    out += "date " + date_ + "\n";
    out += "start " + facesText(start_.faces);
    if (!start_.facesVisible) out += " " + std::string(kHidden);
    out += "\n";
    BoardState p = start_;
    for (const RecordStep& step : steps_) {
        if (step.move.kind == Move::Kind::Roll) {
            out += "roll " + heldText(step.move.hold) + " " + facesText(step.faces) + "\n";
        } else {
            const int c = step.move.category;
            out += std::string("enter ") + category_table::at(c).name + " " +
                   std::to_string(score_rules::points(p, c)) + "\n";
        }
        Replay::step(p, Replay::moveOf(step.move, step.faces));
    }
    out += (abandoned_ ? "abandoned " : "final ") + std::to_string(p.total()) + "\nend\n";
    return out;
}

int GameRecord::versionOf(std::string_view text) { return LineReader::version(text, kHeader); }

Result<GameRecord> GameRecord::fromText(std::string_view text) {
    // What an editor may have done to a record is named, not taken for damage.
    if (text.starts_with(kByteOrderMark))
        return failure(format(tr("line %1$d: %2$s"), 1,
                              tr("it starts with a byte-order mark, which no record has")));
    const int number = versionOf(text);
    if (number == 0) {
        if (const size_t end = text.find('\n');
            end != 0 && end != std::string_view::npos && text[end - 1] == '\r')
            return failure(format(tr("line %1$d: %2$s"), 1,
                                  tr("it ends with a carriage return (CRLF line ends), which no "
                                     "record has")));
        return failure(format(tr("line %1$d: %2$s"), 1,
                              tr("it is not a game record (no 'pentova game record' header)")));
    }
    if (number > kVersion)
        return failure(
            format(tr("line %1$d: %2$s"), 1,
                   format(tr("it is of version %1$d, newer than this program reads (%2$d)"), number,
                          kVersion)
                       .c_str()));
    // Version 1 is the first; version 2 only adds the abandoned end.
    return readVersion1(text, number);
}

Result<GameRecord> GameRecord::readVersion1(std::string_view text, int version) {
    LineReader lines(text);
    std::string_view line;
    lines.next(line);  // the header, read by fromText
    auto fail = [&](const std::string& reason) {
        // TRANSLATORS: where a game record is wrong: "line 4: expected 'final POINTS'".
        return failure(
            format(tr("line %1$d: %2$s"), static_cast<int>(lines.lineNumber()), reason.c_str()));
    };
    // The line that should come next: missing, cut short or with a CR.
    auto next = [&](const char* missing) -> std::optional<std::string> {
        if (lines.next(line)) {
            if (!line.ends_with('\r')) return std::nullopt;
            return std::string(
                tr("it ends with a carriage return (CRLF line ends), which no record has"));
        }
        const bool cut = lines.cutShort();
        lines.passEnd();
        if (!cut) return std::string(missing);
        return std::string(tr("the last line has no line feed: the record is cut short"));
    };
    if (auto wrong = next(tr("the date line is missing"))) return fail(*wrong);
    const auto date = LineReader::field(line, "date");
    if (!date || !UtcDate::valid(*date))
        return fail(tr("expected 'date YYYY-MM-DDTHH:MM:SSZ', a date and time that exist"));
    if (auto wrong = next(tr("the start line is missing"))) return fail(*wrong);
    const auto start = LineReader::field(line, "start");
    const std::vector<std::string_view> startWords =
        start ? LineReader::words(*start) : std::vector<std::string_view>{};
    Faces faces{};
    if (startWords.empty() || startWords.size() > 2 || !parseFaces(startWords[0], faces) ||
        (startWords.size() == 2 && startWords[1] != kHidden))
        return fail(tr("expected 'start FACES' or 'start FACES hidden', faces 1..6"));
    GameRecord record(std::string(*date), faces, startWords.size() == 1);

    for (;;) {
        if (auto wrong = next(tr("the record is cut short"))) return fail(*wrong);
        if (const auto roll = LineReader::field(line, "roll")) {
            const std::vector<std::string_view> w = LineReader::words(*roll);
            Held held{};
            if (w.size() != 2 || !parseHeld(w[0], held) || !parseFaces(w[1], faces))
                return fail(tr("expected 'roll HELD FACES' (held dice 1..5 or -, faces 1..6)"));
            if (!record.roll(held, faces))
                return fail(
                    tr("a roll the game does not allow here (a fourth roll, a roll after "
                       "the game, or a held die that changed)"));
        } else if (const auto enter = LineReader::field(line, "enter")) {
            const std::vector<std::string_view> w = LineReader::words(*enter);
            const int c = w.size() == 2 ? category_table::named(w[0]) : -1;
            int points = 0;
            if (c < 0 || !LineReader::number(w[1], points))
                return fail(tr("expected 'enter CATEGORY POINTS' with a category's short name"));
            if (points != score_rules::points(record.now(), c) || !record.enter(c))
                return fail(tr("an entry the game does not allow here, or scored otherwise"));
        } else if (const auto final = LineReader::field(line, "final")) {
            int points = 0;
            if (!LineReader::number(*final, points)) return fail(tr("expected 'final POINTS'"));
            if (!record.finished()) return fail(tr("the game ends before every category is used"));
            if (points != record.finalScore()) return fail(tr("the final score does not add up"));
            break;
        } else if (const auto left =
                       version >= 2 ? LineReader::field(line, "abandoned") : std::nullopt) {
            int points = 0;
            if (!LineReader::number(*left, points)) return fail(tr("expected 'abandoned POINTS'"));
            if (record.finished()) return fail(tr("the game is over, not abandoned"));
            if (points != record.finalScore()) return fail(tr("the score so far does not add up"));
            record.abandoned_ = true;
            break;
        } else {
            return fail(tr("expected a roll, an entry or the final score"));
        }
    }
    if (auto wrong = next(tr("expected 'end' as the last line"))) return fail(*wrong);
    if (line != kEnd) return fail(tr("expected 'end' as the last line"));
    if (!lines.atEnd()) {
        if (!lines.next(line)) lines.passEnd();
        return fail(tr("nothing may follow 'end'"));
    }
    return record;
}

}  // namespace pentova::analysis
