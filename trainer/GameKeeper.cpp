#include "GameKeeper.h"

#include "DataFile.h"

using pentova::analysis::GameRecord;
using pentova::analysis::RecordStore;

GameKeeper::GameKeeper(std::optional<StatsStore> stats, std::optional<RecordStore> records,
                       std::function<void(const Kept&)> done)
    : stats_(std::move(stats)),
      records_(std::move(records)),
      done_(std::move(done)),
      thread_([this] { run(); }) {}

GameKeeper::~GameKeeper() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Atomic, unlike stopping_, because the stores read it through a pointer while the worker
        // runs without the mutex.
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool GameKeeper::Kept::lost() const {
    return !loaded && ((stats && !*stats) || (record && !*record));
}

std::vector<std::string> GameKeeper::Kept::lines() const {
    std::vector<std::string> out;
    if (stats) out.push_back(*stats ? (*stats)->note : stats->error().reason);
    if (record && !*record) out.push_back(record->error().reason);
    std::erase_if(out, [](const std::string& line) { return line.empty(); });
    return out;
}

void GameKeeper::keep(const FinishedGame& game, std::optional<GameRecord> record) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!hold_) hold_.emplace();
        jobs_.push_back(Job{game, std::move(record)});
    }
    changed_.notify_all();
}

void GameKeeper::load() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{{}, std::nullopt, true});
    }
    changed_.notify_all();
}

void GameKeeper::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

GameKeeper::Kept GameKeeper::keepOne(const Job& job) const {
    Kept kept;
    if (job.load) {
        kept.loaded = true;
        if (records_) pentova::DataFile::removeLeftovers(records_->directory());
        if (stats_) kept.stats = stats_->load(&stop_);
        return kept;
    }
    if (records_ && job.record) kept.record = records_->save(*job.record);
    if (stats_) kept.stats = stats_->record(job.game, &stop_);
    return kept;
}

void GameKeeper::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to keep
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        const Kept kept = keepOne(job);
        if (done_) done_(kept);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) hold_.reset();
        changed_.notify_all();
    }
}
