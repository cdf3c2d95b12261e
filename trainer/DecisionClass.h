#ifndef PENTOVA_TRAINER_DECISIONCLASS_H
#define PENTOVA_TRAINER_DECISIONCLASS_H

#include <string>

// A decision's class by what it cost, as the panel names it.
class DecisionClass {
public:
    enum Kind { Best, Inaccuracy, Mistake, Blunder };
    static constexpr int kCount = Blunder + 1;

    static Kind of(double cost);
    // "best", "inaccuracy", "mistake", "blunder".
    static std::string name(Kind kind);
    static std::string name(double cost) { return name(of(cost)); }
};

#endif
