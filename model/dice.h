#ifndef PENTOVA_MODEL_DICE_H
#define PENTOVA_MODEL_DICE_H

#include <cstdint>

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
    int32_t value;
    bool held;
};

#endif
