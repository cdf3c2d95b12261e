#ifndef PENTOVA_TESTS_MODEL_GAMEPROBE_H
#define PENTOVA_TESTS_MODEL_GAMEPROBE_H

#include <array>
#include <cstdint>

#include "dicegamecore.h"

using Faces = std::array<int, kDiceCount>;

// Reads a dicegame from outside, through its public operations only.
class GameProbe {
public:
    // The category's short name, for messages.
    static const char* name(int32_t category);

    // Everything a caller can see without changing anything.
    struct Snapshot {
        Faces faces{};
        std::array<bool, kDiceCount> held{};
        std::array<bool, kCategoryCount> scored{};
        std::array<int32_t, kCategoryCount> scores{};
        int32_t bottom = 0;
        int32_t bonus = 0;
        bool operator==(const Snapshot&) const = default;
    };

    // The face a die shows; 0 if its image is not that face's.
    static int face_of(const dicegame& game, int32_t die);
    static Faces faces(const dicegame& game);
    static Snapshot snapshot(const dicegame& game);
    static bool set(dicegame& game, int32_t category);
    static int32_t get(const dicegame& game, int32_t category);
    // Queues the faces and rolls; every die must be free.
    static void roll_to(dicegame& game, const Faces& faces);
    // Rolls left before the turn's limit, from the published state.
    static int rolls_left(const dicegame& game);
};

#endif
