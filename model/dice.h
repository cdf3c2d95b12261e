#ifndef PENTOVA_MODEL_DICE_H
#define PENTOVA_MODEL_DICE_H

#include <cstdint>
#include <cstdlib>

#include "gamestate.h"

// The top, middle and bottom row of a face's image, for faces 1..6 (any
// other value gives the blank image): what a die shows, for views that draw
// a face no die holds. The texts are shared constants of static lifetime.
void face_image(int32_t face, const char* rows[3]);

// One six-sided die: the face it shows and whether the player holds it.
class dice {
public:
    dice();

    int32_t roll();
    void hold();
    void set_hold(bool h);
    bool get_hold() const;
    int32_t get_value() const;
    // Fills rows[0..2] with the top, middle and bottom row of the face.
    // The texts are shared constants of static lifetime; never write through them.
    void get_image(const char* rows[3]) const;

private:
    // One value of the C library's generator; the die never seeds it.
    static int32_t draw_face() { return std::rand() % kFaceCount + 1; }

    int32_t value;
    bool held;
};

// Defined here so the cup's loops inline them: rolling is the hot path.
inline int32_t dice::roll() {
    if (!held) value = draw_face();
    return value;
}

inline void dice::hold() { held = !held; }

inline void dice::set_hold(bool h) { held = h; }

inline bool dice::get_hold() const { return held; }

inline int32_t dice::get_value() const { return value; }

#endif
