#ifndef PENTOVA_STRATEGY_RULESENGINE_H
#define PENTOVA_STRATEGY_RULESENGINE_H

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "Advisor.h"
#include "BoardCard.h"
#include "CacheFile.h"

namespace pentova::strategy {

// The table of one set of rules, its file and its play, behind one face:
// the only place that picks the rules' types is make().
class RulesEngine {
public:
    static std::unique_ptr<RulesEngine> make(Rules rules);
    virtual ~RulesEngine() = default;

    virtual CacheFile::Result load(const std::string& path) = 0;
    virtual CacheFile::Result save(const std::string& path) const = 0;
    // As StrategyTable::compute.
    virtual bool compute(int threads, const std::function<void(double)>& progress,
                         const std::atomic<bool>* stop, bool keepAll) = 0;
    // Solves what the state's turn reads when it is missing (forgetting the
    // last such part of the game), then advises; one caller at a time.
    virtual Advice advise(const BoardState& state, const BoardCard& card, int threads) = 0;
    // A player over the table as it is, which must hold every set a game reaches.
    virtual std::unique_ptr<Advisor::Player> player() const = 0;
    virtual std::string defaultPath() const = 0;
    // Whether the file holds every set of the game.
    virtual bool fileHoldsAll() const = 0;
};

}  // namespace pentova::strategy

#endif
