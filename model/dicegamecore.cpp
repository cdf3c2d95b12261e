#include "dicegamecore.h"

#include "dice.h"

namespace {

constexpr int32_t kFaces = 6;
constexpr int32_t kMaxRollIndex = kRollsPerTurn - 1;
constexpr int32_t kBonusAbove = kUpperBonusThreshold - 1;
constexpr int32_t kFirstLower = THREEKIND;
constexpr int32_t kFullHouseScore = 25;
constexpr int32_t kSmallStraightScore = 30;
constexpr int32_t kLargeStraightScore = 40;
constexpr int32_t kFiveKindScore = 50;
constexpr int32_t kSmallRun = 4;
constexpr int32_t kLargeRun = 5;
constexpr int32_t kThree = 3;
constexpr int32_t kFour = 4;
constexpr int32_t kPair = 2;

// How many dice show each face; index 0 is unused so a face indexes itself.
struct Tally {
    int32_t count[kFaces + 1] = {};
};

Tally tally(dice* const* cup) {
    Tally t;
    for (int32_t i = 0; i < kDiceCount; ++i) ++t.count[cup[i]->get_value()];
    return t;
}

bool has_count(const Tally& t, int32_t exact) {
    for (int32_t face = 1; face <= kFaces; ++face)
        if (t.count[face] == exact) return true;
    return false;
}

}  // namespace

dicegame::dicegame() {
    // The dice draw their first faces in cup order.
    for (int32_t i = 0; i < kDiceCount; ++i) cup[i] = new dice();
    init();
}

dicegame::~dicegame() {
    for (dice* d : cup) delete d;
}

void dicegame::init() {
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        scores[c] = 0;
        scored[c] = false;
    }
    bonus_earned = false;
    rolled = false;
    roll_count = 0;
}

void dicegame::roll() {
    if (roll_count > kMaxRollIndex) return;
    for (dice* d : cup) d->roll();
    ++roll_count;
    rolled = true;
}

void dicegame::newroll() {
    for (dice* d : cup) d->set_hold(false);
    roll_count = 0;
}

void dicegame::hold(int32_t die) { cup[die]->hold(); }

bool dicegame::is_held(int32_t die) const { return cup[die]->get_hold(); }

void dicegame::get_image(int32_t die, const char* rows[3]) const { cup[die]->get_image(rows); }

int32_t dicegame::get_sub_score() const {
    int32_t sum = 0;
    for (const dice* d : cup) sum += d->get_value();
    return sum;
}

bool dicegame::is_scored(int32_t category) const { return scored[category]; }

bool dicegame::enter(int32_t category) {
    if (!rolled || scored[category]) return false;
    scores[category] = rule(category);
    scored[category] = true;
    rolled = false;
    for (dice* d : cup) d->set_hold(false);
    roll_count = 0;
    return true;
}

int32_t dicegame::rule(int32_t category) const {
    if (category < kFirstLower) {
        const int32_t face = category + 1;
        return face * tally(cup).count[face];
    }
    switch (category) {
        case THREEKIND: return is_kind(kThree) ? get_sub_score() : 0;
        case FOURKIND: return is_kind(kFour) ? get_sub_score() : 0;
        case FULLHOUSE: return is_full_house() ? kFullHouseScore : 0;
        case SMSTRAIGHT: return is_straight(kSmallRun) ? kSmallStraightScore : 0;
        case LGSTRAIGHT: return is_straight(kLargeRun) ? kLargeStraightScore : 0;
        case CHANCE: return get_sub_score();
        case FIVEKIND: return is_kind(kDiceCount) ? kFiveKindScore : 0;
        default: return 0;
    }
}

bool dicegame::set_ones() { return enter(ONES); }
bool dicegame::set_twos() { return enter(TWOS); }
bool dicegame::set_threes() { return enter(THREES); }
bool dicegame::set_fours() { return enter(FOURS); }
bool dicegame::set_fives() { return enter(FIVES); }
bool dicegame::set_sixes() { return enter(SIXES); }
bool dicegame::set_threekind() { return enter(THREEKIND); }
bool dicegame::set_fourkind() { return enter(FOURKIND); }
bool dicegame::set_fullhouse() { return enter(FULLHOUSE); }
bool dicegame::set_smstraight() { return enter(SMSTRAIGHT); }
bool dicegame::set_lgstraight() { return enter(LGSTRAIGHT); }
bool dicegame::set_chance() { return enter(CHANCE); }
bool dicegame::set_fivekind() { return enter(FIVEKIND); }

int32_t dicegame::get_ones() const { return scores[ONES]; }
int32_t dicegame::get_twos() const { return scores[TWOS]; }
int32_t dicegame::get_threes() const { return scores[THREES]; }
int32_t dicegame::get_fours() const { return scores[FOURS]; }
int32_t dicegame::get_fives() const { return scores[FIVES]; }
int32_t dicegame::get_sixes() const { return scores[SIXES]; }
int32_t dicegame::get_threekind() const { return scores[THREEKIND]; }
int32_t dicegame::get_fourkind() const { return scores[FOURKIND]; }
int32_t dicegame::get_fullhouse() const { return scores[FULLHOUSE]; }
int32_t dicegame::get_smstraight() const { return scores[SMSTRAIGHT]; }
int32_t dicegame::get_lgstraight() const { return scores[LGSTRAIGHT]; }
int32_t dicegame::get_chance() const { return scores[CHANCE]; }
int32_t dicegame::get_fivekind() const { return scores[FIVEKIND]; }

bool dicegame::is_kind(int32_t n) const {
    const Tally t = tally(cup);
    for (int32_t face = 1; face <= kFaces; ++face)
        if (t.count[face] >= n) return true;
    return false;
}

bool dicegame::is_straight(int32_t n) const {
    const Tally t = tally(cup);
    int32_t run = 0;
    for (int32_t face = 1; face <= kFaces; ++face) {
        run = t.count[face] > 0 ? run + 1 : 0;
        if (run >= n) return true;
    }
    return false;
}

bool dicegame::is_full_house() const {
    const Tally t = tally(cup);
    return has_count(t, kThree) && has_count(t, kPair);
}

int32_t dicegame::get_top_score() {
    int32_t sum = 0;
    for (int32_t c = ONES; c < kFirstLower; ++c) sum += scores[c];
    if (sum > kBonusAbove) bonus_earned = true;
    return sum;
}

int32_t dicegame::get_bonus_score() const { return bonus_earned ? kUpperBonus : 0; }

int32_t dicegame::get_bottom_score() const {
    int32_t sum = 0;
    for (int32_t c = kFirstLower; c < kCategoryCount; ++c) sum += scores[c];
    return sum;
}

int32_t dicegame::get_score() {
    // The upper total comes first so the bonus it latches is already counted.
    const int32_t top = get_top_score();
    const int32_t bonus = get_bonus_score();
    const int32_t bottom = get_bottom_score();
    return top + bonus + bottom;
}
