#include "GameSimulator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "GamePlayer.h"
#include "NoisyChooser.h"
#include "WorkerThreads.h"

namespace {

constexpr uint32_t kBlockSeedStep = 0x9e3779b9u;  // spreads the blocks' seeds
constexpr uint32_t kNoiseSeed = 0x5bd1e995u;      // the choices' own stream, apart from the dice

}  // namespace

GameSimulator::GameSimulator(pentova::strategy::Advisor& advisor) : advisor_(advisor) {}

SimulationSummary GameSimulator::run(int64_t games, uint32_t seed, int threads,
                                     const std::function<void(int64_t)>& progress) {
    using namespace pentova::strategy;
    const int64_t blocks = (games + kBlockGames - 1) / kBlockGames;
    std::vector<SimulationSummary> parts(static_cast<size_t>(blocks));
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    auto work = [&](bool reporter) {
        const std::unique_ptr<Advisor::Player> optimal = advisor_.player();
        std::optional<NoisyChooser> noisy;
        SimulationSummary* part = nullptr;
        bool inGame = false;
        bool expectationAsked = false;  // play() first asks the start's expectation only
        GamePlayer::Policy policy = [&](const BoardState& s) {
            Advice a = optimal->advise(s);
            if (noisy && inGame && !std::exchange(expectationAsked, true)) return a;
            if (noisy && inGame) {
                const NoisyChooser::Choice c = noisy->choose(a);
                if (c.choice) part->decisionCosts.push_back(static_cast<float>(c.cost));
                a.best = c.action;
            }
            return a;
        };
        for (int64_t b = next++; b < blocks; b = next++) {
            const uint32_t blockSeed = seed + static_cast<uint32_t>(b) * kBlockSeedStep;
            std::srand(blockSeed);
            if (temperature_ > 0) noisy.emplace(temperature_, blockSeed ^ kNoiseSeed);
            part = &parts[static_cast<size_t>(b)];
            dicegame game;
            GamePlayer player(game, policy);
            const int64_t count = std::min(kBlockGames, games - b * kBlockGames);
            for (int64_t g = 0; g < count; ++g) {
                if (g > 0) player.newGame();
                const size_t first = part->decisionCosts.size();
                inGame = true;
                expectationAsked = false;
                player.play(g == 0, *part);
                inGame = false;
                if (noisy) {
                    double loss = 0.0;
                    for (size_t i = first; i < part->decisionCosts.size(); ++i)
                        loss += part->decisionCosts[i];
                    part->gameLosses.push_back(loss);
                }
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
        s.decisionCosts.insert(s.decisionCosts.end(), p.decisionCosts.begin(),
                               p.decisionCosts.end());
        s.gameLosses.insert(s.gameLosses.end(), p.gameLosses.begin(), p.gameLosses.end());
    }
    return s;
}
