// pentova-coach: optimal play advice and simulation for Pentova.
#include <sys/stat.h>

#include <csignal>
#include <iostream>
#include <random>
#include <sstream>

#include "CoachOptions.h"
#include "CoachReport.h"
#include "CommandLine.h"
#include "Cores.h"
#include "DataFile.h"
#include "GameSimulator.h"
#include "Locale.h"
#include "NoiseReport.h"
#include "OutputCheck.h"
#include "ProgressBar.h"
#include "RecordStore.h"
#include "ResourceFailure.h"
#include "ReviewReport.h"
#include "TerminalEscape.h"
#include "Translate.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr int kRecordError = 1;
constexpr int kProgressSteps = 1000;
constexpr const char* kProgram = "pentova-coach";

using pentova::strategy::Advisor;
using pentova::strategy::Rules;

// The engine's lines name the table file as given: escaped here, so each
// stays one line and no escape sequence in a path reaches the terminal.
void printNotes(const std::vector<std::string>& notes) {
    for (const std::string& line : notes)
        std::cerr << kProgram << ": " << kit::EscapeForTerminal(line) << "\n";
}

// A table file the coach leaves alone: one line, and what to do.
int refuseTable(const std::string& why) {
    std::cerr << kProgram << ": "
              << pentova::format(pentova::tr("%s; it is left untouched: give --table another path "
                                             "or move it away"),
                                 kit::EscapeForTerminal(why).c_str())
              << "\n";
    return kFailure;
}

// An explicit --table goes into a directory that is there already.
pentova::Result<> checkTableDirectory(const std::string& path) {
    const std::string file = pentova::DataFile::target(path);
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return {};
    const std::string dir = slash == 0 ? "/" : file.substr(0, slash);
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    return pentova::failure(
        "--table: " +
        pentova::format(pentova::tr("no directory %s; create it or give another path"),
                        kit::EscapeForTerminal(dir).c_str()));
}

// Last step of a run that went well: the given status stands only if the output check passes.
int finish(int status) {
    if (!pentova::OutputCheck::finish(kProgram)) return kFailure;
    return status;
}

Advisor::Options optionsFor(const CoachRequest& r) {
    Advisor::Options options;
    options.rules = r.rules;
    options.cachePath = r.table;
    options.threads = r.threads;
    // A table named with --table that is not one to replace ends the run; at
    // the default place it is only a cache: left alone, and done without.
    options.stopOnRefusal = r.table.has_value();
    return options;
}

// The tables ready; false (the refusal said) when the table file is not one to replace.
bool prepare(Advisor& advisor, const CoachRequest& r) {
    // A table a killed run was writing is large: it goes before a new one is made.
    const std::string table =
        pentova::DataFile::target(r.table ? *r.table : Advisor::defaultCachePath(r.rules));
    if (const size_t slash = table.rfind('/'); slash != std::string::npos)
        pentova::DataFile::removeLeftovers(slash == 0 ? "/" : table.substr(0, slash));
    {
        ProgressBar bar(stderr, kProgressSteps);
        advisor.start([&bar](double f) { bar.update(static_cast<int64_t>(f * kProgressSteps)); });
        advisor.wait();
    }
    // At the default path the notes say it was left alone, in one line.
    if (const std::string why = advisor.refused(); !why.empty() && r.table) {
        refuseTable(why);
        return false;
    }
    printNotes(advisor.notes());
    return true;
}

int simulate(const CoachRequest& r) {
    const uint32_t seed = r.seed ? *r.seed : std::random_device{}();
    Advisor::Options options = optionsFor(r);
    options.keepAll = true;  // games go everywhere
    Advisor advisor(options);
    if (!prepare(advisor, r)) return kFailure;
    GameSimulator simulator(advisor);
    simulator.setTemperature(r.temperature);
    pentova::Result<SimulationSummary> summary;
    {
        ProgressBar bar(stderr, r.games);
        summary = simulator.run(r.games, seed, pentova::strategy::Cores::resolve(r.threads),
                                [&bar](int64_t done) { bar.update(done); });
    }
    if (!summary) {
        std::cerr << "pentova-coach: " << summary.error().reason << "\n";
        return kFailure;
    }
    CoachReport::simulation(std::cout, *summary, seed, r.rules);
    if (r.temperature > 0) NoiseReport::print(std::cout, *summary, r.temperature);
    return finish(0);
}

int review(const CoachRequest& r) {
    // The record is read first: a bad file fails before any table is loaded.
    const pentova::Result<pentova::analysis::GameRecord> record =
        pentova::analysis::RecordStore::load(r.record);
    if (!record) {
        std::cerr << "pentova-coach: " << record.error().reason << "\n";
        return kRecordError;
    }
    Advisor advisor(optionsFor(r));
    if (!prepare(advisor, r)) return kFailure;
    const auto judged = pentova::analysis::GameReview::of(*record, advisor);
    if (!judged) {
        std::cerr << "pentova-coach: " << judged.error().reason << "\n";
        return kRecordError;
    }
    ReviewReport::print(std::cout, *record, *judged);
    return finish(0);
}

}  // namespace

int main(int argc, char** argv) {
    pentova::OutputCheck::reserveStandardStreams();
    pentova::ResourceFailure::install(kProgram);
    pentova::Locale::setUp();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const pentova::Result<CoachRequest> parsed = CoachOptions::parse(args);
    pentova::Result<> usable = parsed ? pentova::Result<>() : tl::unexpected(parsed.error());
    if (parsed && parsed->table) usable = checkTableDirectory(*parsed->table);
    if (!usable) {
        std::cerr << kProgram << ": " << usable.error().reason << "\n";
        return kUsageError;
    }
    const CoachRequest& r = *parsed;
    if (r.mode == CoachRequest::Mode::Help) {
        std::cout << CoachOptions::usage();
        return finish(0);
    }
    if (r.mode == CoachRequest::Mode::Version) {
        std::cout << kProgram << " " << pentova::shell::CommandLine::version() << "\n";
        return finish(0);
    }
    if (r.mode == CoachRequest::Mode::Simulate) return simulate(r);
    if (r.mode == CoachRequest::Mode::Review) return review(r);

    Advisor advisor(optionsFor(r));
    if (!prepare(advisor, r)) return kFailure;
    if (const pentova::Result<> shown = CoachReport::advice(std::cout, r, advisor); !shown) {
        std::cerr << "pentova-coach: " << shown.error().reason << "\n";
        return kUsageError;
    }
    return finish(0);
}
