#include "dicegamecore.h"

#include "dice.h"
#include "scorerules.h"

namespace {

// The highest roll_count at which roll() still goes ahead: 0, 1 and 2 pass, which makes three
// rolls.
constexpr int32_t kMaxRollIndex = kRollsPerTurn - 1;
// Categories below this one count towards the upper bonus, the rest make up the lower total.
constexpr int32_t kFirstLower = THREEKIND;

// Face f is counted in slot f - 1, so 2 2 5 5 5 gives {0, 2, 0, 0, 3, 0}. This relies on the dice
// showing only 1 to 6.
face_counts tally(dice* const* cup) {
    face_counts t{};
    for (int32_t i = 0; i < kDiceCount; ++i) ++t[cup[i]->get_value() - 1];
    return t;
}

}  // namespace

dicegame::dicegame() {
    // The dice draw their first faces in cup order.
    for (int32_t i = 0; i < kDiceCount; ++i) cup[i] = new dice();
    init();
}

// The cup owns its dice. Copying is deleted in the class, so no second cup can free them again.
dicegame::~dicegame() {
    for (dice* d : cup) delete d;
}

// Resets the card and the turn but not the dice, which keep their faces; with rolled false these
// can't be scored until the next roll().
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
    // A fourth roll is ignored without any sign to the caller. A roll with all dice held changes
    // no face but still counts.
    if (roll_count > kMaxRollIndex) return;
    for (dice* d : cup) d->roll();
    ++roll_count;
    rolled = true;
}

void dicegame::newroll() {
    for (dice* d : cup) d->set_hold(false);
    roll_count = 0;
}

// A toggle: a second call frees the die again. The index is unchecked and must be 0 to 4.
void dicegame::hold(int32_t die) { cup[die]->hold(); }

bool dicegame::is_held(int32_t die) const { return cup[die]->get_hold(); }

void dicegame::get_image(int32_t die, const char* rows[3]) const { cup[die]->get_image(rows); }

int32_t dicegame::get_sub_score() const {
    int32_t sum = 0;
    for (const dice* d : cup) sum += d->get_value();
    return sum;
}

bool dicegame::is_scored(int32_t category) const { return scored[category]; }

// enter() clears rolled, which keeps one roll from being scored in two categories.
bool dicegame::can_enter(int32_t category) const { return rolled && !scored[category]; }

// Returns true so that the setters can chain it behind can_enter() with &&: a refused entry stops
// there, returns false and changes nothing. A score of 0 uses the category up like any other.
bool dicegame::enter(int32_t category, int32_t score) {
    scores[category] = score;
    scored[category] = true;
    rolled = false;
    for (dice* d : cup) d->set_hold(false);
    roll_count = 0;
    return true;
}

// Each rule is computed only once the category is known to accept it.
bool dicegame::set_ones() {
    return can_enter(ONES) && enter(ONES, score_rules::score(ONES, tally(cup)));
}
bool dicegame::set_twos() {
    return can_enter(TWOS) && enter(TWOS, score_rules::score(TWOS, tally(cup)));
}
bool dicegame::set_threes() {
    return can_enter(THREES) && enter(THREES, score_rules::score(THREES, tally(cup)));
}
bool dicegame::set_fours() {
    return can_enter(FOURS) && enter(FOURS, score_rules::score(FOURS, tally(cup)));
}
bool dicegame::set_fives() {
    return can_enter(FIVES) && enter(FIVES, score_rules::score(FIVES, tally(cup)));
}
bool dicegame::set_sixes() {
    return can_enter(SIXES) && enter(SIXES, score_rules::score(SIXES, tally(cup)));
}
bool dicegame::set_threekind() {
    return can_enter(THREEKIND) && enter(THREEKIND, score_rules::score(THREEKIND, tally(cup)));
}
bool dicegame::set_fourkind() {
    return can_enter(FOURKIND) && enter(FOURKIND, score_rules::score(FOURKIND, tally(cup)));
}
bool dicegame::set_fullhouse() {
    return can_enter(FULLHOUSE) && enter(FULLHOUSE, score_rules::score(FULLHOUSE, tally(cup)));
}
bool dicegame::set_smstraight() {
    return can_enter(SMSTRAIGHT) && enter(SMSTRAIGHT, score_rules::score(SMSTRAIGHT, tally(cup)));
}
bool dicegame::set_lgstraight() {
    return can_enter(LGSTRAIGHT) && enter(LGSTRAIGHT, score_rules::score(LGSTRAIGHT, tally(cup)));
}
bool dicegame::set_chance() {
    return can_enter(CHANCE) && enter(CHANCE, score_rules::score(CHANCE, tally(cup)));
}
bool dicegame::set_fivekind() {
    return can_enter(FIVEKIND) && enter(FIVEKIND, score_rules::score(FIVEKIND, tally(cup)));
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

// This and the next two tests look at the faces showing now, whether or not a roll was made or the
// category is open.
bool dicegame::is_kind(int32_t n) const { return score_rules::is_kind(tally(cup), n); }

bool dicegame::is_straight(int32_t n) const { return score_rules::is_straight(tally(cup), n); }

bool dicegame::is_full_house() const { return score_rules::is_full_house(tally(cup)); }

int32_t dicegame::get_top_score() {
    int32_t sum = 0;
    for (int32_t c = ONES; c < kFirstLower; ++c) sum += scores[c];
    // Three of each face make 3 * (1 + 2 + 3 + 4 + 5 + 6) = 63, just enough. The latch holds until
    // init(); upper scores can't shrink within a game, so it can't go stale.
    if (score_rules::upper_bonus(sum) > 0) bonus_earned = true;
    return sum;
}

// Stays 0 until get_top_score() has seen a sufficient upper total.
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

game_state dicegame::state() const {
    game_state s;
    for (int32_t i = 0; i < kDiceCount; ++i) {
        s.faces[i] = cup[i]->get_value();
        s.held[i] = cup[i]->get_hold();
    }
    s.rolls = roll_count;
    s.rolled = rolled;
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        s.used[c] = scored[c];
        s.scores[c] = scores[c];
        (c < kFirstLower ? s.upper_sum : s.lower_sum) += scores[c];
    }
    s.bonus = score_rules::upper_bonus(s.upper_sum);
    s.game_over = s.used_count() == kCategoryCount;
    return s;
}
