#ifndef PENTOVA_STRATEGY_TABLEENGINE_H
#define PENTOVA_STRATEGY_TABLEENGINE_H

#include "RulesEngine.h"
#include "RulesPlayer.h"
#include "StrategyTable.h"
#include "TableFile.h"

namespace pentova::strategy {

// RulesEngine for the rules R.
template <Rules R>
class TableEngine : public RulesEngine {
public:
    CacheFile::Result load(const std::string& path) override {
        return TableFile<R>::load(path, table_);
    }
    CacheFile::Result save(const std::string& path) const override {
        return TableFile<R>::save(path, table_);
    }
    bool compute(int threads, const std::function<void(double)>& progress,
                 const std::atomic<bool>* stop, bool keepAll) override {
        return table_.compute(threads, progress, stop, keepAll);
    }
    Advice advise(const BoardState& state, const BoardCard& card, int threads) override;
    std::unique_ptr<Advisor::Player> player() const override {
        return std::make_unique<RulesPlayer<R>>(table_);
    }
    std::string defaultPath() const override { return TableFile<R>::defaultPath(); }
    bool fileHoldsAll() const override { return StrategyTable<R>::kKeptLayers == kCategoryCount; }

private:
    StrategyTable<R> table_;
    RulesPlayer<R> player_{table_};
};

}  // namespace pentova::strategy

#endif
