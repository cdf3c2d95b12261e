#include "GameSimulator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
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

pentova::Result<SimulationSummary> GameSimulator::run(
    int64_t games, uint32_t seed, int threads, const std::function<void(int64_t)>& progress) {
    using namespace pentova::strategy;
    const int64_t blocks = (games + kBlockGames - 1) / kBlockGames;
    // Blocks are added in order as they are done, so the figures do not
    // depend on the threads; only those done before an earlier one wait.
    SimulationSummary total;
    std::mutex doneMutex;
    std::map<int64_t, SimulationSummary> waiting;
    int64_t added = 0;
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    std::optional<pentova::Failure> refused;  // the first, under doneMutex
    const auto refuse = [&](const pentova::Failure& f) {
        std::lock_guard lock(doneMutex);
        if (!refused) refused = f;
        next = blocks;  // the other threads stop at their next block
    };
    auto work = [&](bool reporter) {
        const std::unique_ptr<Advisor::Player> optimal = advisor_.player();
        std::optional<NoisyChooser> noisy;
        SimulationSummary* part = nullptr;
        bool inGame = false;
        bool expectationAsked = false;  // play() first asks the start's expectation only
        double gameLoss = 0.0;
        GamePlayer::Policy policy = [&](const BoardState& s) -> pentova::Result<Advice> {
            pentova::Result<Advice> advice = optimal->advise(s);
            if (!advice) return advice;
            Advice& a = *advice;
            if (noisy && inGame && !std::exchange(expectationAsked, true)) return advice;
            if (noisy && inGame) {
                const NoisyChooser::Choice c = noisy->choose(a);
                if (c.choice) {
                    const float cost = static_cast<float>(c.cost);
                    part->addDecision(cost);
                    gameLoss += cost;
                }
                a.best = c.action;
            }
            return advice;
        };
        for (int64_t b = next++; b < blocks; b = next++) {
            const uint32_t blockSeed = seed + static_cast<uint32_t>(b) * kBlockSeedStep;
            std::srand(blockSeed);
            if (temperature_ > 0) noisy.emplace(temperature_, blockSeed ^ kNoiseSeed);
            SimulationSummary block;
            part = &block;
            dicegame game;
            GamePlayer player(game, policy);
            const int64_t count = std::min(kBlockGames, games - b * kBlockGames);
            for (int64_t g = 0; g < count; ++g) {
                if (const pentova::Result<> between =
                        g > 0 ? player.newGame() : pentova::Result<>();
                    !between)
                    return refuse(between.error());
                inGame = true;
                expectationAsked = false;
                gameLoss = 0.0;
                if (const pentova::Result<> played = player.play(g == 0, *part); !played)
                    return refuse(played.error());
                inGame = false;
                if (noisy) part->addLoss(gameLoss);
                const int64_t now = ++done;
                if (reporter && progress) progress(now);
            }
            std::lock_guard lock(doneMutex);
            waiting.emplace(b, std::move(block));
            for (auto it = waiting.begin(); it != waiting.end() && it->first == added;
                 it = waiting.erase(it), ++added)
                total.add(it->second);
        }
    };
    const int n = static_cast<int>(std::clamp<int64_t>(threads, 1, blocks));
    {
        std::vector<std::jthread> pool;
        pentova::WorkerThreads::start(pool, n - 1, work, false);
        work(true);
    }
    if (refused) return tl::unexpected(*refused);
    if (progress) progress(games);
    return total;
}
