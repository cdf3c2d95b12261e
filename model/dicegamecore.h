#ifndef PENTOVA_MODEL_DICEGAMECORE_H
#define PENTOVA_MODEL_DICEGAMECORE_H

#include <cstdint>

#include "gamestate.h"
#include "scorerules.h"

class dice;

// The whole state of one game: the cup of five dice, the turn and the score card.
class dicegame {
public:
    dicegame();
    ~dicegame();
    dicegame(const dicegame&) = delete;
    dicegame& operator=(const dicegame&) = delete;

    void init();
    void roll();
    void newroll();
    void hold(int32_t die);
    bool is_held(int32_t die) const;
    void get_image(int32_t die, const char* rows[3]) const;
    int32_t get_sub_score() const;
    bool is_scored(int32_t category) const;

    bool set_ones();
    bool set_twos();
    bool set_threes();
    bool set_fours();
    bool set_fives();
    bool set_sixes();
    bool set_threekind();
    bool set_fourkind();
    bool set_fullhouse();
    bool set_smstraight();
    bool set_lgstraight();
    bool set_chance();
    bool set_fivekind();

    int32_t get_ones() const;
    int32_t get_twos() const;
    int32_t get_threes() const;
    int32_t get_fours() const;
    int32_t get_fives() const;
    int32_t get_sixes() const;
    int32_t get_threekind() const;
    int32_t get_fourkind() const;
    int32_t get_fullhouse() const;
    int32_t get_smstraight() const;
    int32_t get_lgstraight() const;
    int32_t get_chance() const;
    int32_t get_fivekind() const;

    bool is_kind(int32_t n) const;
    bool is_straight(int32_t n) const;
    bool is_full_house() const;

    int32_t get_top_score();  // latches the bonus
    int32_t get_bonus_score() const;
    int32_t get_bottom_score() const;
    int32_t get_score();  // latches the bonus through get_top_score

    // Everything above at once, read without latching anything; constant time.
    game_state state() const;

private:
    // Scoring needs a roll in this turn and an open category.
    bool can_enter(int32_t category) const;
    // Stores the score, uses the category up and ends the turn.
    bool enter(int32_t category, int32_t score);

    int32_t scores[kCategoryCount];
    bool scored[kCategoryCount];
    bool bonus_earned;
    bool rolled;
    int32_t roll_count;
    dice* cup[kDiceCount];
};

#endif
