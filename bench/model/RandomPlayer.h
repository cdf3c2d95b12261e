#ifndef PENTOVA_BENCH_MODEL_RANDOMPLAYER_H
#define PENTOVA_BENCH_MODEL_RANDOMPLAYER_H

#include <cstdint>

#include "dicegamecore.h"

// Plays whole games with random holds and a random open category each turn,
// drawing its decisions from the same C library generator as the dice.
class RandomPlayer {
public:
    // Without holds every die is rolled three times a turn.
    explicit RandomPlayer(bool with_holds = true) : with_holds_(with_holds) {}

    // Plays one game to its end and returns the grand total.
    int32_t play();
    // Generator values taken so far, by the dice and by the decisions.
    int64_t draws() const { return draws_; }

private:
    void set_holds(uint32_t mask);

    bool with_holds_;
    dicegame game_;
    int32_t open_[kCategoryCount] = {};
    uint32_t holds_ = 0;
    int64_t draws_ = 0;
};

#endif
