#include "TurnOutlook.h"

#include <algorithm>
#include <vector>

#include "scorerules.h"

namespace pentova::analysis {

namespace {

constexpr int kMostOfFace = kDiceCount;  // an upper category scores at most five of its face

struct Outcome {
    face_counts counts{};
    double probability = 0.0;
};

int keyOf(const face_counts& counts) {
    int key = 0;
    for (int f = kFaceCount - 1; f >= 0; --f) key = key * (kDiceCount + 1) + counts[f];
    return key;
}

int sizeOf(const face_counts& counts) {
    int n = 0;
    for (int c : counts) n += c;
    return n;
}

// The faces `n` free dice can show, as tallies with their chances.
const std::vector<Outcome>& outcomes(int n) {
    static const auto table = [] {
        std::array<std::vector<Outcome>, kDiceCount + 1> t;
        for (int dice = 0; dice <= kDiceCount; ++dice) {
            int ordered = 1;
            for (int i = 0; i < dice; ++i) ordered *= kFaceCount;
            std::unordered_map<int, Outcome> byKey;
            for (int code = 0; code < ordered; ++code) {
                face_counts counts{};
                for (int i = 0, rest = code; i < dice; ++i, rest /= kFaceCount)
                    ++counts[rest % kFaceCount];
                Outcome& o = byKey[keyOf(counts)];
                o.counts = counts;
                o.probability += 1.0 / ordered;
            }
            for (const auto& [key, o] : byKey) t[dice].push_back(o);
        }
        return t;
    }();
    return table[n];
}

Faces facesOf(const face_counts& counts) {
    Faces faces{};
    int d = 0;
    for (int f = 0; f < kFaceCount; ++f)
        for (int i = 0; i < counts[f]; ++i) faces[d++] = f + 1;
    return faces;
}

face_counts keptOf(const Held& held, const Faces& faces) {
    face_counts counts{};
    for (int d = 0; d < kDiceCount; ++d)
        if (held[d]) ++counts[faces[d] - 1];
    return counts;
}

}  // namespace

TurnOutlook::TurnOutlook(AdviceFor advise, const BoardState& at)
    : advise_(std::move(advise)), at_(at) {}

int TurnOutlook::openUpper(const BoardState& at) {
    int open = 0;
    for (int c = 0; c < kUpperCategories; ++c)
        if (!at.used[c]) open |= 1 << c;
    return open;
}

bool TurnOutlook::bonusReachable(int upper, int open) {
    int most = upper;
    for (int c = 0; c < kUpperCategories; ++c)
        if (open & (1 << c)) most += kMostOfFace * (c + 1);
    return score_rules::upper_bonus(most) > 0;
}

const TurnOutlook::Best& TurnOutlook::bestAt(const face_counts& counts, int rolls) {
    auto [it, added] = asked_[rolls].try_emplace(keyOf(counts));
    if (!added) return it->second;
    BoardState s = at_;
    s.faces = facesOf(counts);
    s.held = {};
    s.rolls = rolls;
    s.rolled = true;
    s.facesVisible = true;
    const strategy::Advice advice = advise_(s);
    Best& b = it->second;
    b.expected = advice.best.expected;
    b.stops = advice.best.kind != Move::Kind::Roll;
    b.category = advice.best.kind == Move::Kind::Score ? advice.best.category : -1;
    if (!b.stops) b.keep = keptOf(advice.best.hold, s.faces);
    return b;
}

Outlook TurnOutlook::of(const Held& held, double expected) {
    Outlook o;
    o.expected = expected;
    o.made.fill(Outlook::kNotAsked);
    const bool over = at_.used_count() == kCategoryCount;
    const int upperOpen = openUpper(at_);
    const bool askBonus = !over && score_rules::upper_bonus(at_.upper_sum) == 0 &&
                          bonusReachable(at_.upper_sum, upperOpen);
    if (askBonus) o.bonusInReach = 0.0;
    for (int c = kUpperCategories; c < kCategoryCount; ++c)
        if (!at_.used[c] && c != CHANCE) o.made[c] = 0.0;
    if (at_.rolls >= kRollsPerTurn) return o;

    auto end = [&](const face_counts& counts, const Best& b, double p) {
        o.endExpected += p * b.expected;
        if (over) return;
        for (int c = kUpperCategories; c < kCategoryCount; ++c)
            if (o.made[c] >= 0 && score_rules::score(c, counts) > 0) o.made[c] += p;
        const int points = score_rules::score(b.category, counts);
        int upper = at_.upper_sum;
        if (b.category < kUpperCategories) upper += points;
        o.entered[b.category] += p;
        o.points += p * (points + score_rules::bonus_gained(at_.upper_sum, upper - at_.upper_sum));
        if (askBonus && bonusReachable(upper, upperOpen & ~(1 << b.category))) o.bonusInReach += p;
    };

    std::unordered_map<int, Outcome> keeps{{0, Outcome{keptOf(held, at_.faces), 1.0}}};
    for (int r = at_.rolls + 1; r <= kRollsPerTurn && !keeps.empty(); ++r) {
        std::unordered_map<int, Outcome> rolled;
        for (const auto& [key, k] : keeps)
            for (const Outcome& free : outcomes(kDiceCount - sizeOf(k.counts))) {
                face_counts shown = k.counts;
                for (int f = 0; f < kFaceCount; ++f) shown[f] += free.counts[f];
                Outcome& to = rolled[keyOf(shown)];
                to.counts = shown;
                to.probability += k.probability * free.probability;
            }
        keeps.clear();
        for (const auto& [key, shown] : rolled) {
            const Best& b = bestAt(shown.counts, r);
            if (b.stops || r == kRollsPerTurn) {
                end(shown.counts, b, shown.probability);
                continue;
            }
            Outcome& next = keeps[keyOf(b.keep)];
            next.counts = b.keep;
            next.probability += shown.probability;
        }
    }
    return o;
}

}  // namespace pentova::analysis
