/*
 * Lets tests address a dicegame by category and die number and gathers what it shows. set and get
 * go through the member pointers in category_table, and snapshot builds on faces, which builds on
 * face_of. Of these methods set and roll_to change the game; roll_to also relies on the shared
 * ScriptedRand queue.
 */
#include "GameProbe.h"

#include <cstring>

#include "ScriptedRand.h"
#include "categorytable.h"

namespace {

constexpr int kFaces = 6;
constexpr int kRows = 3;

// Written out here rather than read from the model so a wrong image shows up.
constexpr const char* kExpectedRows[kFaces + 1][kRows] = {
    {"", "", ""},
    {"       ", "   o   ", "       "},
    {"o      ", "       ", "      o"},
    {"o      ", "   o   ", "      o"},
    {"o     o", "       ", "o     o"},
    {"o     o", "   o   ", "o     o"},
    {"o     o", "o     o", "o     o"},
};

}  // namespace

const char* GameProbe::name(int32_t category) { return category_table::at(category).name; }

// Returns 0 for a face outside 1 to 6 before it can index the table, and also when any image row
// differs, so a mismatch surfaces as a wrong face in the caller's comparison.
int GameProbe::face_of(const dicegame& game, int32_t die) {
    const int face = game.state().faces[die];
    if (face < 1 || face > kFaces) return 0;
    // The published face must be the one the image shows, row for row.
    const char* rows[kRows] = {};
    game.get_image(die, rows);
    for (int r = 0; r < kRows; ++r)
        if (std::strcmp(rows[r], kExpectedRows[face][r]) != 0) return 0;
    return face;
}

Faces GameProbe::faces(const dicegame& game) {
    Faces f{};
    for (int32_t i = 0; i < kDiceCount; ++i) f[i] = face_of(game, i);
    return f;
}

// get_top_score and get_score are not read here, because reading them latches the bonus and would
// alter the game being recorded. The roll count is not part of the snapshot either.
GameProbe::Snapshot GameProbe::snapshot(const dicegame& game) {
    Snapshot s;
    s.faces = faces(game);
    for (int32_t i = 0; i < kDiceCount; ++i) s.held[i] = game.is_held(i);
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        s.scored[c] = game.is_scored(c);
        s.scores[c] = get(game, c);
    }
    s.bottom = game.get_bottom_score();
    s.bonus = game.get_bonus_score();
    return s;
}

bool GameProbe::set(dicegame& game, int32_t category) {
    return (game.*category_table::at(category).set)();
}

int32_t GameProbe::get(const dicegame& game, int32_t category) {
    return (game.*category_table::at(category).get)();
}

void GameProbe::roll_to(dicegame& game, const Faces& faces) {
    // Queued before the roll, in die order. A held die would draw nothing, which shifts the later
    // faces and leaves one queued for the next roll.
    for (int f : faces) ScriptedRand::PushFace(f);
    game.roll();
}

int GameProbe::rolls_left(const dicegame& game) { return kRollsPerTurn - game.state().rolls; }
