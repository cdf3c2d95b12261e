#include "RandomPlayer.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <initializer_list>

#include "categorytable.h"

namespace {

// One generator value gives the turn's two hold masks, each the AND of three
// random five-bit masks so a die is held with probability 1/8; a second value
// picks the category. That is about 205 values a game.
constexpr uint32_t kMaskBits = 5;
constexpr uint32_t kMask = (1u << kMaskBits) - 1;
constexpr uint32_t kMasksPerHold = 3;
constexpr uint32_t kSecondHoldShift = kMasksPerHold * kMaskBits;
constexpr uint64_t kGeneratorRange = static_cast<uint64_t>(RAND_MAX) + 1;

uint32_t hold_mask(uint32_t bits) {
    return bits & (bits >> kMaskBits) & (bits >> (2 * kMaskBits)) & kMask;
}

// Free dice for each hold mask; a table because the build targets CPUs
// without a population-count instruction.
constexpr auto kFreeDice = [] {
    std::array<int32_t, kMask + 1> free{};
    for (uint32_t m = 0; m <= kMask; ++m) free[m] = kDiceCount - std::popcount(m);
    return free;
}();

// Maps a generator value onto 0..count-1 without a division.
int32_t pick(uint32_t bits, int32_t count) {
    return static_cast<int32_t>(static_cast<uint64_t>(bits) * static_cast<uint64_t>(count) /
                                kGeneratorRange);
}

}  // namespace

void RandomPlayer::set_holds(uint32_t mask) {
    // Only the dice whose hold changes, lowest first.
    for (uint32_t change = holds_ ^ mask; change != 0; change &= change - 1)
        game_.hold(std::countr_zero(change));
    holds_ = mask;
}

int32_t RandomPlayer::play() {
    game_.init();
    for (int32_t c = 0; c < kCategoryCount; ++c) open_[c] = c;
    int32_t open_count = kCategoryCount;
    // Holds survive init; a new game starts with the dice free.
    set_holds(0);

    while (open_count > 0) {
        const uint32_t holds = static_cast<uint32_t>(std::rand());
        const uint32_t category = static_cast<uint32_t>(std::rand());
        draws_ += 2;
        game_.roll();
        draws_ += kDiceCount;
        for (uint32_t shift : {0u, kSecondHoldShift}) {
            set_holds(with_holds_ ? hold_mask(holds >> shift) : 0);
            game_.roll();
            draws_ += kFreeDice[holds_];
        }
        const int32_t slot = pick(category, open_count);
        (game_.*category_table::at(open_[slot]).set)();
        open_[slot] = open_[--open_count];
        holds_ = 0;  // scoring freed every die
    }
    return game_.get_score();
}
