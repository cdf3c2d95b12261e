#include "KeptGames.h"

#include <cstdio>

namespace {
void sayOnStderr(const std::string& line) {
    if (!line.empty()) std::fprintf(stderr, "pentova-trainer: %s\n", line.c_str());
}
}  // namespace

KeptGames::KeptGames(std::optional<StatsStore> store, std::function<void()> statsLost,
                     std::function<void()> news)
    : store_(std::move(store)), statsLost_(std::move(statsLost)) {
    if (!store_ || !store_->usable()) return;
    auto kept = [this, news = std::move(news)](const GameKeeper::Kept& k) {
        // On the keeper's thread: the exit status must know even when the
        // window has gone. A lost record is a lost game as lost statistics are.
        if (k.lost() && statsLost_) statsLost_();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            kept_.push_back(k);
        }
        news();
    };
    keeper_ = std::make_unique<GameKeeper>(
        *store_, pentova::analysis::RecordStore(store_->directory()), kept);
}

void KeptGames::load() {
    if (keeper_) {
        keeper_->load();  // the file and its lock are the keeper's, off this thread
    } else if (store_) {
        // No usable directory: touches no file.
        if (const StatsStore::Outcome loaded = store_->load(); !loaded)
            note_ = loaded.error().reason;
        sayOnStderr(note_);
    }
}

void KeptGames::keep(const FinishedGame& game, const pentova::analysis::GameRecord& record) {
    if (keeper_)
        keeper_->keep(game, record);
    else if (store_ && statsLost_)
        statsLost_();  // kept nowhere (no usable directory, said at the start): lost
}

bool KeptGames::take() {
    std::vector<GameKeeper::Kept> kept;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        kept.swap(kept_);
    }
    for (const GameKeeper::Kept& k : kept) {
        if (k.stats && *k.stats) {
            stats_ = (*k.stats)->stats;
            note_ = (*k.stats)->note;
        } else if (k.stats) {
            note_ = k.stats->error().reason;
        }
        if (k.lost()) statsFailed_ = true;
        if (k.record && !*k.record && note_.empty()) note_ = k.record->error().reason;
        for (const std::string& line : k.lines()) sayOnStderr(line);
    }
    return !kept.empty();
}

bool KeptGames::say(const std::string& note) {
    if (note.empty() || note == note_) return false;
    note_ = note;
    sayOnStderr(note_);
    return true;
}

void KeptGames::flush() {
    if (keeper_) keeper_->flush();
}
