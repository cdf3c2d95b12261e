#ifndef PENTOVA_TRAINER_TABLEADVISOR_H
#define PENTOVA_TRAINER_TABLEADVISOR_H

#include <memory>
#include <optional>

#include "Advisor.h"
#include "StrategyTable.h"
#include "TurnPlan.h"

// Advice from the strategy table: each turn is solved once from its
// between-turn state, then asked after each roll.
class TableAdvisor : public Advisor {
public:
    // cachePath empty: compute without a file. threads 0: one per core.
    TableAdvisor(std::string cachePath, int threads);

    std::string prepare(const std::function<void(double)>& progress) override;
    Advice advise(const TableState& state) override;

private:
    const pentova::strategy::TurnPlan& planFor(int used, int upper);
    // Expected points to come for each keep before the turn's first roll.
    const std::vector<double>& firstRollKeeps();

    std::string cachePath_;
    int threads_;
    pentova::strategy::StrategyTable table_;
    std::optional<pentova::strategy::TurnPlan> plan_;
    int planUsed_ = -1;
    int planUpper_ = -1;
    std::vector<double> keeps_;  // for plan_, filled when first asked
};

#endif
