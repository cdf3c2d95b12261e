/*
 * Loads or computes the strategy tables once and answers advice requests from them. start() hands
 * build() to a thread, which fills the table for the chosen rules, then sets ready_ and wakes
 * wait(). mutex_ guards the build's notes and flags, while adviceMutex_ serialises advise(), since
 * prepare() can still change the carry table after the build. advise() checks the board before it
 * waits, so an impossible state throws without waiting for the tables.
 */
#include "AdvisorEngine.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "CarryFile.h"
#include "TableCache.h"
#include "TurnPlan.h"

namespace pentova::strategy {

AdvisorEngine::AdvisorEngine(Advisor::Options options) : options_(std::move(options)) {}

AdvisorEngine::~AdvisorEngine() {
    // Set before the join, so that the carry computation, which is given this flag, can end early.
    stop_ = true;
    if (builder_.joinable()) builder_.join();
}

void AdvisorEngine::start(std::function<void(double)> progress) {
    auto job = [this, progress = std::move(progress)] {
        build(progress);
        {
            std::lock_guard done(mutex_);
            // Set whether or not build() produced a table, so a refused cache file still releases
            // wait(). The lock keeps the change from falling between a waiter's test and its
            // sleep.
            ready_ = true;
        }
        readyChanged_.notify_all();
    };
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
        try {
            // The job is copied into the thread, not moved, so it is still whole for the call
            // below if no thread can be created.
            builder_ = std::jthread(job);
            return;
        } catch (const std::system_error&) {
            // No thread to be had: built here, as a caller of wait() would wait.
        }
    }
    // Runs after the lock is released, because note(), refuse() and the ready step lock mutex_
    // themselves and it is not recursive.
    job();
}

void AdvisorEngine::wait() {
    start({});
    std::unique_lock lock(mutex_);
    readyChanged_.wait(lock, [this] { return ready_.load(); });
}

std::vector<std::string> AdvisorEngine::notes() const {
    std::lock_guard lock(mutex_);
    return notes_;
}

std::string AdvisorEngine::refused() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

void AdvisorEngine::refuse(std::string line) {
    std::lock_guard lock(mutex_);
    refused_ = std::move(line);
}

void AdvisorEngine::note(std::string line) {
    std::lock_guard lock(mutex_);
    notes_.push_back(std::move(line));
}

void AdvisorEngine::build(const std::function<void(double)>& progress) {
    auto report = [&](double f) {
        // Stored before the callback, so progress() called from inside it already gives the new
        // value.
        progress_ = f;
        if (progress) progress(f);
    };
    const std::string path =
        options_.cachePath ? *options_.cachePath : Advisor::defaultCachePath(options_.rules);
    if (options_.rules == Rules::RollAll) {
        std::ostringstream log;
        const CacheFile::Result loaded =
            TableCache::obtain(path, options_.threads, rollAll_, log, options_.stopOnRefusal);
        if (!loaded.ok && !loaded.replaceable()) refuse(loaded.error);
        std::istringstream lines(log.str());
        for (std::string line; std::getline(lines, line);) note(line);
        report(1.0);
        return;
    }
    // Stays true for a missing or damaged file, which is then overwritten; a missing one leaves no
    // note. An empty path skips both loading and saving.
    bool replaceable = true;
    if (!path.empty()) {
        const CarryFile::Result loaded = CarryFile::load(path, carry_);
        if (loaded.ok) {
            report(1.0);
            return;
        }
        replaceable = loaded.replaceable();
        if (loaded.problem == CacheFile::Problem::Damaged) {
            note("strategy table refused: " + loaded.error + "; recomputing");
        } else if (!replaceable) {
            refuse(loaded.error);
            if (options_.stopOnRefusal) return;
            note("strategy table not used: " + loaded.error +
                 "; it is left untouched and nothing is saved");
        }
    }
    if (!carry_.compute(options_.threads, report, &stop_)) return;
    if (path.empty() || !replaceable) return;
    const CarryFile::Result saved = CarryFile::save(path, carry_);
    if (!saved.ok) note("strategy table not saved: " + saved.error);
}

Advice AdvisorEngine::advise(const BoardState& state) {
    const BoardCard card = BoardCard::of(state);
    wait();
    std::lock_guard lock(adviceMutex_);
    if (options_.rules == Rules::RollAll) return rollAllPlayer_.advise(state, card);
    if (!card.gameOver()) prepare(card.used());
    return carryPlayer_.advise(state, card);
}

void AdvisorEngine::prepare(int used) {
    bool present = true;
    // Each open category leads to the set with its bit added, and all of those must be present.
    // With used = 5 (categories 0 and 2), the sets needed are 7, 13, 21 and so on.
    for (int c = 0; c < kCategoryCount; ++c)
        if (!(used & (1 << c)) && !carry_.has(used | (1 << c))) present = false;
    if (present) return;
    // A new part of the game tree: forget the last one, so memory stays bounded.
    carry_.dropLate();
    // The player's solved turns rest on the entries just dropped, so they have to go too.
    carryPlayer_.forget();
    carry_.computeFrom(used, options_.threads);
}

}  // namespace pentova::strategy
