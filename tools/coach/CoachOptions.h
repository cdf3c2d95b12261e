#ifndef PENTOVA_COACH_COACHOPTIONS_H
#define PENTOVA_COACH_COACHOPTIONS_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dicegamecore.h"

// What the command line asks for.
struct CoachRequest {
    enum class Mode { Advise, Simulate, Help };
    Mode mode = Mode::Advise;
    int used = 0;                              // bit c: category c is used
    std::array<int, kCategoryCount> scores{};  // of the used categories
    std::optional<std::array<int, kDiceCount>> dice;
    int rolls = 0;      // rolls made this turn, 1..3, with dice
    int top = 5;        // alternatives shown after the best move
    std::string table;  // empty: the default cache file
    bool tableGiven = false;
    int threads = 0;    // 0: one per core
    int64_t games = 0;  // simulate
    std::optional<uint32_t> seed;

    int upperSum() const;
    // Points on the card, with the bonus once the upper sum reaches it.
    int pointsSoFar() const;
};

// Parses the arguments (without the program name). On failure the error is
// one line that starts with the offending option or field.
class CoachOptions {
public:
    struct Result {
        bool ok = false;
        std::string error;
        CoachRequest request;
    };
    static Result parse(const std::vector<std::string>& args);
    static const char* usage();
};

#endif
