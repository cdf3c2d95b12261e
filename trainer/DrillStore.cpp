#include "DrillStore.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>

#include "DataFile.h"
#include "HeldFd.h"
#include "Translate.h"

namespace {

using pentova::DataFile;
using pentova::format;
using pentova::tr;

constexpr std::chrono::milliseconds kLockPoll{20};

std::string reason(int error) { return std::strerror(error); }

}  // namespace

std::vector<DrillStore::Offer> DrillStore::offersFrom(const pentova::analysis::GameReview& review) {
    std::vector<Offer> out;
    for (const auto& d : review.decisions())
        if (d.kind >= pentova::analysis::ErrorClass::Mistake) out.push_back({d.before, d.cost});
    std::stable_sort(out.begin(), out.end(),
                     [](const Offer& a, const Offer& b) { return a.cost > b.cost; });
    return out;
}

DrillStore::DrillStore(std::string directory, std::chrono::milliseconds lockWait)
    : directory_(std::move(directory)), path_(directory_ + "/" + kFileName), lockWait_(lockWait) {}

bool DrillStore::usable() const { return !directory_.empty() && directory_.front() == '/'; }

std::string DrillStore::lock(int& fd, const std::atomic<bool>* stop) const {
    const std::string name = directory_ + "/" + kLockName;
    const pentova::Result<int> opened = DataFile::openLock(name);
    fd = opened ? *opened : -1;
    if (!opened) {
        const int error = opened.error().error;
        if (error == ELOOP)
            return format(tr("lock file %s is a symbolic link; remove it"), name.c_str());
        if (error == EINVAL)
            return format(tr("lock file %s is not a regular file; remove it"), name.c_str());
        return format(tr("cannot lock the drill in %1$s: %2$s"), directory_.c_str(),
                      reason(error).c_str()) +
               DataFile::adviceFor(error);
    }
    // Polled, so a lock another program keeps ends in a message, not a hang.
    const auto deadline = std::chrono::steady_clock::now() + lockWait_;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK)
            return format(tr("cannot lock %1$s: %2$s"), name.c_str(), reason(errno).c_str());
        if ((stop && *stop) || std::chrono::steady_clock::now() >= deadline)
            return format(tr("the drill in %s is locked by another program (another trainer?); "
                             "close it and drill again"),
                          directory_.c_str());
        std::this_thread::sleep_for(kLockPoll);
    }
    return {};
}

DrillStore::Result DrillStore::read() const {
    Result r;
    const DataFile::Read in = DataFile::read(DataFile::target(path_), DrillDeck::kMaxBytes);
    using Status = DataFile::Read::Status;
    const std::string leave = format(tr("; %s"), tr("move it away to keep the drill's progress"));
    switch (in.status) {
        case Status::Missing:
            r.ok = true;
            return r;
        case Status::NotRegular:
            r.error = format(tr("drill file %s is not a regular file"), path_.c_str()) + leave;
            return r;
        case Status::Failed:
            r.error = format(tr("cannot read drill file %1$s: %2$s"), path_.c_str(),
                             reason(in.error).c_str()) +
                      format(tr("; %s"), tr("check its permissions"));
            return r;
        case Status::TooLarge:
            r.error = format(tr("drill file %1$s is larger than %2$lu bytes"), path_.c_str(),
                             static_cast<unsigned long>(DrillDeck::kMaxBytes)) +
                      leave;
            return r;
        case Status::Ok:
            break;
    }
    const std::string_view text(reinterpret_cast<const char*>(in.bytes.data()), in.bytes.size());
    const int version = DrillDeck::versionOf(text);
    if (version == 0) {
        r.error =
            format(tr("drill file %s is not one pentova-trainer wrote"), path_.c_str()) + leave;
        return r;
    }
    if (version > DrillDeck::kVersion) {
        r.error = format(tr("drill file %s was written by a newer pentova-trainer; update this one "
                            "to drill"),
                         path_.c_str());
        return r;
    }
    std::string why;
    auto deck = DrillDeck::fromText(text, why);
    if (!deck) {
        r.error =
            format(tr("drill file %1$s is damaged (%2$s)"), path_.c_str(), why.c_str()) + leave;
        return r;
    }
    r.ok = true;
    r.deck = std::move(*deck);
    return r;
}

DrillStore::Result DrillStore::load(const std::atomic<bool>* stop) const {
    if (!usable()) {
        Result r;
        r.error = tr("no drill progress: no data directory; set XDG_DATA_HOME or HOME to keep it");
        return r;
    }
    (void)stop;  // reading takes no lock: a write replaces the file whole
    return read();
}

DrillStore::Result DrillStore::record(const std::vector<Offer>& offers,
                                      const std::vector<Answer>& answers,
                                      const std::atomic<bool>* stop) const {
    Result r = load();
    if (!usable()) return r;
    if (const pentova::Result<> made = DataFile::createDirectories(directory_); !made) {
        r.ok = false;
        r.error = format(tr("cannot create the drill's directory %1$s: %2$s"), directory_.c_str(),
                         made.error().reason.c_str()) +
                  DataFile::adviceFor(made.error().error);
        return r;
    }
    pentova::HeldFd hold;
    const std::string error = lock(hold.fd, stop);
    if (!error.empty()) {
        r.ok = false;
        r.error = error;
        return r;
    }
    r = read();
    if (!r.ok) return r;
    for (const Offer& o : offers) r.deck.offer(o.at, o.cost);
    for (const Answer& a : answers) r.deck.answer(a.key, a.right);
    if (const pentova::Result<> written = DataFile::replace(path_, r.deck.toText(), true);
        !written) {
        r.ok = false;
        r.error = format(tr("cannot write drill file %1$s: %2$s"), path_.c_str(),
                         written.error().reason.c_str()) +
                  DataFile::adviceFor(written.error().error);
    }
    return r;
}
