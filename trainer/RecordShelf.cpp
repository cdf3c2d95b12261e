#include "RecordShelf.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "RecordStore.h"

namespace fs = std::filesystem;

RecordShelf::RecordShelf(std::string recordsDirectory, std::function<void()> news)
    : directory_(std::move(recordsDirectory)), news_(std::move(news)), thread_([this] { run(); }) {}

RecordShelf::~RecordShelf() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void RecordShelf::read() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted_ = true;
    }
    changed_.notify_all();
}

bool RecordShelf::take(Shelf& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ready_) return false;
    out = std::move(done_);
    ready_ = false;
    return true;
}

void RecordShelf::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || wanted_; });
        if (stopping_) return;
        wanted_ = false;
        lock.unlock();
        Shelf shelf = readAll();
        lock.lock();
        if (stopping_) return;
        done_ = std::move(shelf);
        ready_ = true;
        lock.unlock();
        if (news_) news_();
        lock.lock();
    }
}

RecordShelf::Shelf RecordShelf::readAll() const {
    Shelf shelf;
    // The names are the games' dates: the greatest are the newest.
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
            names.push_back(it->path().string());
    }
    std::sort(names.rbegin(), names.rend());
    for (const std::string& path : names) {
        if (stop_ || shelf.entries.size() == kMaxRecords) break;
        auto loaded = pentova::analysis::RecordStore::load(path);
        if (loaded)
            shelf.entries.push_back({path, std::move(*loaded)});
        else
            ++shelf.unreadable;
    }
    return shelf;
}
