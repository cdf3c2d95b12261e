#include "AdvisorEngine.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "Translate.h"

namespace pentova::strategy {

AdvisorEngine::AdvisorEngine(Advisor::Options options)
    : options_(std::move(options)), rules_(RulesEngine::make(options_.rules)) {}

AdvisorEngine::~AdvisorEngine() {
    // Set before the join, so that the carry computation, which is given this flag, can end early.
    stop_ = true;
    if (builder_.joinable()) builder_.join();
}

void AdvisorEngine::start(std::function<void(double)> progress) {
    auto job = [this, progress = std::move(progress)] {
        const bool built = build(progress);
        {
            std::lock_guard done(mutex_);
            built_ = built;
            ready_ = true;
        }
        readyChanged_.notify_all();
    };
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
        try {
            builder_ = std::jthread(job);
            return;
        } catch (const std::system_error&) {
            // No thread to be had: built here, as a caller of wait() would wait.
        }
    }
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

bool AdvisorEngine::build(const std::function<void(double)>& progress) {
    auto report = [&](double f) {
        progress_ = f;
        if (progress) progress(f);
    };
    std::string path =
        options_.cachePath ? *options_.cachePath : Advisor::defaultCachePath(options_.rules);
    // Every set wanted, and the file holds only the early ones: built without it.
    if (options_.keepAll && !rules_->fileHoldsAll()) path.clear();
    bool replaceable = true;
    if (!path.empty()) {
        const CacheFile::Result loaded = rules_->load(path);
        if (loaded) {
            report(1.0);
            return true;
        }
        const CacheFile::Refusal& refusal = loaded.error();
        replaceable = refusal.replaceable();
        if (refusal.problem == CacheFile::Problem::Damaged) {
            note(pentova::format(pentova::tr("strategy table refused: %s; recomputing"),
                                 refusal.reason.c_str()));
        } else if (!replaceable) {
            refuse(refusal.reason);
            if (options_.stopOnRefusal) return false;
            note(
                pentova::format(pentova::tr("strategy table not used: %s; it is left untouched and "
                                            "nothing is saved"),
                                refusal.reason.c_str()));
        }
    }
    if (!rules_->compute(options_.threads, report, &stop_, options_.keepAll)) return false;
    if (path.empty() || !replaceable) return true;
    const CacheFile::Result saved = rules_->save(path);
    if (!saved)
        note(pentova::format(pentova::tr("strategy table not saved: %s"),
                             saved.error().reason.c_str()));
    return true;
}

pentova::Result<Advice> AdvisorEngine::advise(const BoardState& state) {
    const pentova::Result<BoardCard> card = BoardCard::of(state);
    if (!card) return tl::unexpected(card.error());
    wait();
    std::lock_guard lock(adviceMutex_);
    return rules_->advise(state, *card, options_.threads);
}

std::unique_ptr<Advisor::Player> AdvisorEngine::player() {
    wait();
    std::lock_guard lock(mutex_);
    if (!built_) return nullptr;
    return rules_->player();
}

}  // namespace pentova::strategy
