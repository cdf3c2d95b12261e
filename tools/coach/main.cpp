// pentova-coach: optimal play advice and simulation for Pentova.
#include <iostream>
#include <random>
#include <sstream>

#include "CoachOptions.h"
#include "CoachReport.h"
#include "GameSimulator.h"
#include "ProgressBar.h"
#include "StrategyTable.h"
#include "TableCache.h"
#include "TableFile.h"

namespace {
constexpr int kUsageError = 2;
}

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
    const std::string path = r.tableGiven ? r.table : pentova::strategy::TableFile::defaultPath();
    pentova::strategy::StrategyTable table;
    std::ostringstream notes;
    pentova::strategy::TableCache::obtain(path, r.threads, table, notes);
    std::istringstream lines(notes.str());
    for (std::string line; std::getline(lines, line);)
        std::cerr << "pentova-coach: " << line << "\n";

    if (r.mode == CoachRequest::Mode::Simulate) {
        const uint32_t seed = r.seed ? *r.seed : std::random_device{}();
        GameSimulator simulator(table);
        SimulationSummary summary;
        {
            ProgressBar bar(stderr, r.games);
            summary = simulator.run(r.games, seed, [&bar](int64_t done) { bar.update(done); });
        }
        CoachReport::simulation(std::cout, summary, table.newGame(), seed);
        return 0;
    }
    CoachReport::advice(std::cout, r, table);
    return 0;
}
