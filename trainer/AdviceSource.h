#ifndef PENTOVA_TRAINER_ADVICESOURCE_H
#define PENTOVA_TRAINER_ADVICESOURCE_H

#include <array>
#include <functional>
#include <string>

#include "Advisor.h"

// The game as the player sees it: the model's state and whether the faces show.
using BoardState = pentova::strategy::BoardState;

constexpr int kHoldMasks = 1 << kDiceCount;

// Bit d set: die d is held.
int HeldMask(const BoardState& state);

// A move: roll with some dice held, or enter a category.
struct Move {
    enum class Kind { None, Roll, Enter, NewGame };
    Kind kind = Kind::None;
    int heldMask = 0;   // Roll: bit d holds die d
    int category = -1;  // Enter
    bool operator==(const Move&) const = default;
};

// Everything the panel shows for one state. Expected figures are final
// scores (points so far plus what is still to come, bonus included).
struct PanelAdvice {
    static constexpr double kNone = -1.0;

    bool valid = false;
    Move best;
    double bestFinal = kNone;
    double expected = kNone;                          // this game's expected final score from here
    double newGame = kNone;                           // of a game begun with New Game now
    std::array<int, kCategoryCount> points{};         // what each category scores now
    std::array<double, kCategoryCount> enterFinal{};  // kNone when it cannot be entered
    std::array<double, kHoldMasks> rollFinal{};       // kNone when no roll is left

    double finalOf(const Move& move) const;
};

// The exact engine as the trainer uses it; it runs on the engine's thread
// only, so implementations need no locks.
class AdviceSource {
public:
    virtual ~AdviceSource() = default;
    // Builds or loads what advice needs. `progress` gets 0..1, or a negative
    // value while the share done is unknown. Returns an error line, or empty.
    virtual std::string prepare(const std::function<void(double)>& progress) = 0;
    // From any thread: a prepare() under way returns soon, unfinished.
    virtual void cancel() {}
    virtual PanelAdvice advise(const BoardState& state) = 0;
};

#endif
