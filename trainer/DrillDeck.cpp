#include "DrillDeck.h"

#include <algorithm>
#include <array>
#include <set>

#include "LineReader.h"
#include "Translate.h"
#include "scorerules.h"

namespace {

using pentova::analysis::BoardState;
using pentova::analysis::LineReader;

constexpr std::string_view kHeader = "pentova drill ";
constexpr char kOpen = '-';
constexpr char kScoreSeparator = '.';

// Every score a category can take, from every roll.
bool possibleScore(int category, int score) {
    static const auto scores = [] {
        std::array<std::set<int>, kCategoryCount> s;
        std::array<int32_t, kDiceCount> faces{};
        for (int code = 0; code < 7776; ++code) {
            for (int d = 0, rest = code; d < kDiceCount; ++d, rest /= kFaceCount)
                faces[d] = rest % kFaceCount + 1;
            const face_counts counts = score_rules::tally(faces);
            for (int c = 0; c < kCategoryCount; ++c) s[c].insert(score_rules::score(c, counts));
        }
        return s;
    }();
    return scores[category].count(score) > 0;
}

bool digits(std::string_view s, size_t n, char low, char high) {
    return s.size() == n &&
           std::all_of(s.begin(), s.end(), [&](char ch) { return ch >= low && ch <= high; });
}

}  // namespace

int64_t DrillDeck::gapFor(int box) {
    if (box <= 0) return kMissGap;
    return kFirstGap << (std::min(box, kTopBox) - 1);
}

DrillDeck::Item* DrillDeck::find(const std::string& key) {
    for (Item& item : items_)
        if (item.key == key) return &item;
    return nullptr;
}

bool DrillDeck::offer(const BoardState& at, double cost) {
    const std::string key = keyOf(at);
    if (find(key)) return false;
    if (items_.size() >= kMaxItems) {
        // The position best learned, and of those the cheapest, makes room.
        auto weakest =
            std::min_element(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
                if (a.box != b.box) return a.box > b.box;
                return a.cost < b.cost;
            });
        items_.erase(weakest);
    }
    Item item;
    item.key = key;
    item.cost = cost;
    item.due = asked_;
    items_.push_back(item);
    return true;
}

std::optional<DrillDeck::Item> DrillDeck::next() const {
    if (items_.empty()) return std::nullopt;
    auto before = [&](const Item& a, const Item& b) {
        const bool aDue = a.due <= asked_, bDue = b.due <= asked_;
        if (aDue != bDue) return aDue;
        if (!aDue && a.due != b.due) return a.due < b.due;
        if (a.box != b.box) return a.box < b.box;
        if (a.cost != b.cost) return a.cost > b.cost;
        return a.due < b.due;
    };
    return *std::min_element(items_.begin(), items_.end(), before);
}

bool DrillDeck::answer(const std::string& key, bool right) {
    Item* item = find(key);
    if (!item) return false;
    ++asked_;
    if (right) {
        ++item->right;
        item->box = std::min(item->box + 1, kTopBox);
    } else {
        ++item->missed;
        item->box = 0;
    }
    item->due = asked_ + gapFor(item->box);
    return true;
}

// "33152r1h01000c-.-.9.-.-.-.-.-.-.-.-.-.-": faces, rolls made, holds, the
// card with '-' for an open category.
std::string DrillDeck::keyOf(const BoardState& at) {
    std::string key;
    for (int f : at.faces) key += static_cast<char>('0' + f);
    key += 'r' + std::to_string(at.rolls) + 'h';
    for (bool h : at.held) key += h ? '1' : '0';
    key += 'c';
    for (int c = 0; c < kCategoryCount; ++c) {
        if (c > 0) key += kScoreSeparator;
        key += at.used[c] ? std::to_string(at.scores[c]) : std::string(1, kOpen);
    }
    return key;
}

std::optional<BoardState> DrillDeck::positionOf(std::string_view key) {
    const size_t r = key.find('r'), h = key.find('h'), c = key.find('c');
    if (r != kDiceCount || h != r + 2 || c != h + 1 + kDiceCount) return std::nullopt;
    if (!digits(key.substr(0, r), kDiceCount, '1', '6') ||
        !digits(key.substr(r + 1, 1), 1, '0', '3') ||
        !digits(key.substr(h + 1, kDiceCount), kDiceCount, '0', '1'))
        return std::nullopt;
    BoardState at;
    for (int d = 0; d < kDiceCount; ++d) {
        at.faces[d] = key[d] - '0';
        at.held[d] = key[h + 1 + d] == '1';
    }
    at.rolls = key[r + 1] - '0';
    at.rolled = at.rolls > 0;
    std::string_view card = key.substr(c + 1);
    for (int cat = 0; cat < kCategoryCount; ++cat) {
        const size_t end = cat + 1 < kCategoryCount ? card.find(kScoreSeparator) : card.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view field = card.substr(0, end);
        card.remove_prefix(std::min(card.size(), end + 1));
        if (field.size() == 1 && field[0] == kOpen) continue;
        int score = 0;
        if (!LineReader::number(field, score) || std::to_string(score) != field ||
            !possibleScore(cat, score))
            return std::nullopt;
        at.used[cat] = true;
        at.scores[cat] = score;
        (cat <= SIXES ? at.upper_sum : at.lower_sum) += score;
    }
    if (at.used_count() == kCategoryCount) return std::nullopt;  // nothing left to ask
    at.bonus = score_rules::upper_bonus(at.upper_sum);
    if (keyOf(at) != key) return std::nullopt;
    return at;
}

std::string DrillDeck::toText() const {
    std::string out = std::string(kHeader) + std::to_string(kVersion) + "\n";
    out += "asked " + std::to_string(asked_) + "\n";
    for (const Item& i : items_)
        out += "item " + i.key + " " + LineReader::exact(i.cost) + " " + std::to_string(i.box) +
               " " + std::to_string(i.due) + " " + std::to_string(i.right) + " " +
               std::to_string(i.missed) + "\n";
    return out + "end\n";
}

int DrillDeck::versionOf(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return 0;
    text.remove_prefix(kHeader.size());
    const std::string_view number = text.substr(0, text.find('\n'));
    int version = 0;
    return LineReader::number(number, version) && version > 0 ? version : 0;
}

pentova::Result<DrillDeck> DrillDeck::fromText(std::string_view text) {
    LineReader in(text);
    std::string_view line;
    auto fail = [&](const std::string& what) {
        return pentova::failure(pentova::format(pentova::tr("line %1$d: %2$s"),
                                                static_cast<int>(in.lineNumber()),
                                                std::string(what).c_str()));
    };
    if (!in.next(line) || line != std::string(kHeader) + std::to_string(kVersion))
        return fail(pentova::format(pentova::tr("not a drill file of version %d"),
                                    static_cast<int>(kVersion)));
    DrillDeck deck;
    if (!in.next(line)) return fail(pentova::tr("cut short"));
    const auto asked = LineReader::field(line, "asked");
    if (!asked || !LineReader::number(*asked, deck.asked_) || deck.asked_ < 0)
        return fail(pentova::tr("no count of questions asked"));
    while (in.next(line)) {
        if (line == "end") {
            if (!in.atEnd()) return fail(pentova::tr("text after the end"));
            return deck;
        }
        const auto rest = LineReader::field(line, "item");
        if (!rest) return fail(pentova::tr("not an item"));
        const std::vector<std::string_view> w = LineReader::words(*rest);
        Item item;
        if (w.size() != 6 || !positionOf(w[0]) || !LineReader::number(w[1], item.cost) ||
            !LineReader::number(w[2], item.box) || !LineReader::number(w[3], item.due) ||
            !LineReader::number(w[4], item.right) || !LineReader::number(w[5], item.missed) ||
            item.cost < 0 || item.box < 0 || item.box > kTopBox || item.due < 0 || item.right < 0 ||
            item.missed < 0)
            return fail(pentova::tr("a damaged item"));
        item.key = std::string(w[0]);
        if (deck.find(item.key)) return fail(pentova::tr("an item twice"));
        if (deck.items_.size() == kMaxItems)
            return fail(
                pentova::format(pentova::tr("more than %d items"), static_cast<int>(kMaxItems)));
        deck.items_.push_back(item);
    }
    return fail(pentova::tr("cut short, no end"));
}
