#include "SimulationSummary.h"

void SimulationSummary::addGame(int final, double expectedAtStart) {
    if (games == 0) firstExpected = expectedAtStart;
    ++games;
    ++finals[static_cast<size_t>(final)];
    expectedSum += expectedAtStart;
}

void SimulationSummary::addDecision(double cost) {
    using pentova::analysis::ErrorClass;
    ++decisions;
    ++classes[ErrorClass::of(cost)];
    if (cost >= ErrorClass::kBestBelow) costs.add(cost);
}

void SimulationSummary::addLoss(double loss) {
    lossSum += loss;
    ++ratings[pentova::analysis::GameRating::of(loss)];
    losses.add(loss);
}

void SimulationSummary::add(const SimulationSummary& later) {
    if (games == 0) firstExpected = later.firstExpected;
    games += later.games;
    for (size_t i = 0; i < finals.size(); ++i) finals[i] += later.finals[i];
    expectedSum += later.expectedSum;
    bonusGames += later.bonusGames;
    fiveKindGames += later.fiveKindGames;
    carryTurns += later.carryTurns;
    carryGames += later.carryGames;
    decisions += later.decisions;
    for (size_t i = 0; i < classes.size(); ++i) classes[i] += later.classes[i];
    costs.add(later.costs);
    lossSum += later.lossSum;
    for (size_t i = 0; i < ratings.size(); ++i) ratings[i] += later.ratings[i];
    losses.add(later.losses);
}
