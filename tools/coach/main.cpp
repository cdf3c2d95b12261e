// pentova-coach: optimal play advice and simulation for Pentova.
#include <csignal>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "CoachOptions.h"
#include "CoachReport.h"
#include "Cores.h"
#include "GameSimulator.h"
#include "NoiseReport.h"
#include "ProgressBar.h"
#include "RecordStore.h"
#include "ReviewReport.h"
#include "StrategyTable.h"
#include "TableCache.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kRecordError = 1;
constexpr int kProgressSteps = 1000;

using pentova::strategy::Advisor;
using pentova::strategy::Rules;

void printNotes(const std::vector<std::string>& notes) {
    for (const std::string& line : notes) std::cerr << "pentova-coach: " << line << "\n";
}

int simulate(const CoachRequest& r) {
    const uint32_t seed = r.seed ? *r.seed : std::random_device{}();
    pentova::strategy::CarryTable carry;
    pentova::strategy::StrategyTable rollAll;
    if (r.rules == Rules::Carry) {
        // Every set in memory: games go everywhere.
        ProgressBar bar(stderr, kProgressSteps);
        carry.compute(
            r.threads, [&bar](double f) { bar.update(static_cast<int64_t>(f * kProgressSteps)); },
            nullptr, true);
    } else {
        std::ostringstream log;
        pentova::strategy::TableCache::obtain(
            r.table ? *r.table : Advisor::defaultCachePath(Rules::RollAll), r.threads, rollAll,
            log);
        std::istringstream lines(log.str());
        for (std::string line; std::getline(lines, line);)
            std::cerr << "pentova-coach: " << line << "\n";
    }
    GameSimulator simulator(r.rules, &carry, &rollAll);
    simulator.setTemperature(r.temperature);
    SimulationSummary summary;
    {
        ProgressBar bar(stderr, r.games);
        summary = simulator.run(r.games, seed, pentova::strategy::Cores::resolve(r.threads),
                                [&bar](int64_t done) { bar.update(done); });
    }
    CoachReport::simulation(std::cout, summary, seed);
    if (r.temperature > 0) NoiseReport::print(std::cout, summary, r.temperature);
    return 0;
}

Advisor::Options optionsFor(const CoachRequest& r) {
    Advisor::Options options;
    options.rules = r.rules;
    options.cachePath = r.table;
    options.threads = r.threads;
    return options;
}

void prepare(Advisor& advisor) {
    {
        ProgressBar bar(stderr, kProgressSteps);
        advisor.start([&bar](double f) { bar.update(static_cast<int64_t>(f * kProgressSteps)); });
        advisor.wait();
    }
    printNotes(advisor.notes());
}

int review(const CoachRequest& r) {
    // The record is read first: a bad file fails before any table is loaded.
    const pentova::analysis::RecordStore::Loaded loaded =
        pentova::analysis::RecordStore::load(r.record);
    if (!loaded.record) {
        std::cerr << "pentova-coach: " << loaded.error << "\n";
        return kRecordError;
    }
    Advisor advisor(optionsFor(r));
    prepare(advisor);
    const auto judged = pentova::analysis::GameReview::of(*loaded.record, advisor);
    ReviewReport::print(std::cout, *loaded.record, judged);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CoachOptions::Result parsed = CoachOptions::parse(args);
    if (!parsed.ok) {
        std::cerr << "pentova-coach: " << parsed.error << "\n";
        return kUsageError;
    }
    const CoachRequest& r = parsed.request;
    if (r.mode == CoachRequest::Mode::Help) {
        std::cout << CoachOptions::usage();
        return 0;
    }
    if (r.mode == CoachRequest::Mode::Simulate) return simulate(r);
    if (r.mode == CoachRequest::Mode::Review) return review(r);

    Advisor advisor(optionsFor(r));
    prepare(advisor);
    try {
        CoachReport::advice(std::cout, r, advisor);
    } catch (const std::invalid_argument& e) {
        std::cerr << "pentova-coach: " << e.what() << "\n";
        return kUsageError;
    }
    return 0;
}
