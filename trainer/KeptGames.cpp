#include "KeptGames.h"

#include <cstdio>

namespace {
void sayOnStderr(const std::string& line) {
    if (!line.empty()) std::fprintf(stderr, "pentova-trainer: %s\n", line.c_str());
}
}  // namespace

KeptGames::KeptGames(std::optional<StatsStore> store, std::function<void()> statsLost,
                     std::function<void()> news)
    : store_(std::move(store)) {
    if (!store_ || !store_->usable()) return;
    auto kept = [this, statsLost = std::move(statsLost),
                 news = std::move(news)](const GameKeeper::Kept& k) {
        // On the keeper's thread: the exit status must know even when the
        // window has gone.
        if (!k.loaded && !k.stats.ok && statsLost) statsLost();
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
        note_ = store_->load().error;  // no usable directory: touches no file
        sayOnStderr(note_);
    }
}

void KeptGames::keep(const FinishedGame& game, const pentova::analysis::GameRecord& record) {
    if (keeper_) keeper_->keep(game, record);
}

bool KeptGames::take() {
    std::vector<GameKeeper::Kept> kept;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        kept.swap(kept_);
    }
    for (const GameKeeper::Kept& k : kept) {
        if (k.stats.ok) {
            stats_ = k.stats.stats;
            note_ = k.stats.note;
        } else {
            if (!k.loaded) statsFailed_ = true;
            note_ = k.stats.error;
        }
        if (!k.record.ok && !k.record.error.empty() && note_.empty()) note_ = k.record.error;
        sayOnStderr(k.stats.ok ? k.stats.note : k.stats.error);
        sayOnStderr(k.record.error);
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
