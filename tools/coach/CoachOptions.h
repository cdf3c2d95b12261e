#ifndef PENTOVA_COACH_COACHOPTIONS_H
#define PENTOVA_COACH_COACHOPTIONS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Advisor.h"
#include "Result.h"

// What the command line asks for.
struct CoachRequest {
    enum class Mode { Advise, Simulate, Review, Help, Version };
    Mode mode = Mode::Advise;
    pentova::strategy::Rules rules = pentova::strategy::Rules::Carry;
    // The board: card from --used, faces from --dice, --rolls, --held, --hidden.
    pentova::strategy::BoardState state;
    bool diceGiven = false;
    int top = 5;  // alternatives shown after the best move
    std::optional<std::string> table;
    int threads = 0;     // 0: one per core
    int64_t games = 0;   // simulate
    std::string record;  // review: the game record's path
    std::optional<uint32_t> seed;
    double temperature = 0.0;  // simulate: a noisy player's, in points; 0 plays optimally

    int usedCount() const;
    int upperSum() const;
    // Points on the card, with the bonus once the upper sum reaches it.
    int pointsSoFar() const;
};

// Parses the arguments (without the program name), in any order. Every
// option may be given once. On failure the error is one line that starts
// with the offending option or field.
class CoachOptions {
public:
    static pentova::Result<CoachRequest> parse(const std::vector<std::string>& args);
    static const char* usage();
};

#endif
