#include "GameSimulator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "BoardCard.h"
#include "CarryPlayer.h"
#include "GamePlayer.h"
#include "RollAllPlayer.h"
#include "WorkerThreads.h"

namespace {

constexpr uint32_t kBlockSeedStep = 0x9e3779b9u;  // spreads the blocks' seeds

}  // namespace

GameSimulator::GameSimulator(pentova::strategy::Rules rules,
                             const pentova::strategy::CarryTable* carry,
                             const pentova::strategy::StrategyTable* rollAll)
    : rules_(rules), carry_(carry), rollAll_(rollAll) {}

SimulationSummary GameSimulator::run(int64_t games, uint32_t seed, int threads,
                                     const std::function<void(int64_t)>& progress) {
    using namespace pentova::strategy;
    const int64_t blocks = (games + kBlockGames - 1) / kBlockGames;
    std::vector<SimulationSummary> parts(static_cast<size_t>(blocks));
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    auto work = [&](bool reporter) {
        CarryPlayer carry(*carry_);
        std::unique_ptr<RollAllPlayer> rollAll;
        if (rules_ == Rules::RollAll) rollAll = std::make_unique<RollAllPlayer>(*rollAll_);
        GamePlayer::Policy policy = [&](const BoardState& s) {
            const BoardCard card = BoardCard::of(s);
            return rollAll ? rollAll->advise(s, card) : carry.advise(s, card);
        };
        for (int64_t b = next++; b < blocks; b = next++) {
            std::srand(seed + static_cast<uint32_t>(b) * kBlockSeedStep);
            dicegame game;
            GamePlayer player(game, policy);
            const int64_t count = std::min(kBlockGames, games - b * kBlockGames);
            for (int64_t g = 0; g < count; ++g) {
                if (g > 0) player.newGame();
                player.play(g == 0, parts[static_cast<size_t>(b)]);
                const int64_t now = ++done;
                if (reporter && progress) progress(now);
            }
        }
    };
    const int n = static_cast<int>(std::clamp<int64_t>(threads, 1, blocks));
    {
        std::vector<std::jthread> pool;
        pentova::WorkerThreads::start(pool, n - 1, work, false);
        work(true);
    }
    if (progress) progress(games);
    SimulationSummary s;
    for (const SimulationSummary& p : parts) {
        s.finals.insert(s.finals.end(), p.finals.begin(), p.finals.end());
        s.expectedAtStart.insert(s.expectedAtStart.end(), p.expectedAtStart.begin(),
                                 p.expectedAtStart.end());
        s.bonusGames += p.bonusGames;
        s.fiveKindGames += p.fiveKindGames;
        s.carryTurns += p.carryTurns;
        s.carryGames += p.carryGames;
    }
    return s;
}
