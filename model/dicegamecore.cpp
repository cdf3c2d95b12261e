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

// The six face counts packed four bits each (a count is at most 5), face f at
// bits 4f..4f+3: counting touches no memory and reading needs no branch.
constexpr uint32_t kCountBits = 4;
constexpr uint32_t kCountMask = (1u << kCountBits) - 1;

uint32_t tally(dice* const* cup) {
    uint32_t t = 0;
    for (int32_t i = 0; i < kDiceCount; ++i) t += 1u << (kCountBits * cup[i]->get_value());
    return t;
}

int32_t count_of(uint32_t t, int32_t face) {
    return static_cast<int32_t>((t >> (kCountBits * face)) & kCountMask);
}

// An upper category scores its face value for each die showing it.
int32_t upper_score(dice* const* cup, int32_t category) {
    const int32_t face = category + 1;
    return face * count_of(tally(cup), face);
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

bool dicegame::can_enter(int32_t category) const { return rolled && !scored[category]; }

bool dicegame::enter(int32_t category, int32_t score) {
    scores[category] = score;
    scored[category] = true;
    rolled = false;
    for (dice* d : cup) d->set_hold(false);
    roll_count = 0;
    return true;
}

// Each rule is computed only once the category is known to accept it.
bool dicegame::set_ones() { return can_enter(ONES) && enter(ONES, upper_score(cup, ONES)); }
bool dicegame::set_twos() { return can_enter(TWOS) && enter(TWOS, upper_score(cup, TWOS)); }
bool dicegame::set_threes() { return can_enter(THREES) && enter(THREES, upper_score(cup, THREES)); }
bool dicegame::set_fours() { return can_enter(FOURS) && enter(FOURS, upper_score(cup, FOURS)); }
bool dicegame::set_fives() { return can_enter(FIVES) && enter(FIVES, upper_score(cup, FIVES)); }
bool dicegame::set_sixes() { return can_enter(SIXES) && enter(SIXES, upper_score(cup, SIXES)); }
bool dicegame::set_threekind() {
    return can_enter(THREEKIND) && enter(THREEKIND, is_kind(kThree) ? get_sub_score() : 0);
}
bool dicegame::set_fourkind() {
    return can_enter(FOURKIND) && enter(FOURKIND, is_kind(kFour) ? get_sub_score() : 0);
}
bool dicegame::set_fullhouse() {
    return can_enter(FULLHOUSE) && enter(FULLHOUSE, is_full_house() ? kFullHouseScore : 0);
}
bool dicegame::set_smstraight() {
    return can_enter(SMSTRAIGHT) &&
           enter(SMSTRAIGHT, is_straight(kSmallRun) ? kSmallStraightScore : 0);
}
bool dicegame::set_lgstraight() {
    return can_enter(LGSTRAIGHT) &&
           enter(LGSTRAIGHT, is_straight(kLargeRun) ? kLargeStraightScore : 0);
}
bool dicegame::set_chance() { return can_enter(CHANCE) && enter(CHANCE, get_sub_score()); }
bool dicegame::set_fivekind() {
    return can_enter(FIVEKIND) && enter(FIVEKIND, is_kind(kDiceCount) ? kFiveKindScore : 0);
}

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

// The predicates walk all six faces without an early exit; the faces are
// random, so a branch on them would mostly be mispredicted.
bool dicegame::is_kind(int32_t n) const {
    const uint32_t t = tally(cup);
    bool found = false;
    for (int32_t face = 1; face <= kFaces; ++face) found |= count_of(t, face) >= n;
    return found;
}

bool dicegame::is_straight(int32_t n) const {
    const uint32_t t = tally(cup);
    int32_t run = 0;
    bool found = false;
    for (int32_t face = 1; face <= kFaces; ++face) {
        run = count_of(t, face) > 0 ? run + 1 : 0;
        found |= run >= n;
    }
    return found;
}

bool dicegame::is_full_house() const {
    const uint32_t t = tally(cup);
    bool three = false;
    bool two = false;
    for (int32_t face = 1; face <= kFaces; ++face) {
        three |= count_of(t, face) == kThree;
        two |= count_of(t, face) == kPair;
    }
    return three && two;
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
