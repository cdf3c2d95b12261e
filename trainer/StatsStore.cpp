#include "StatsStore.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "DataFile.h"
#include "LockFile.h"
#include "TerminalEscape.h"
#include "Translate.h"

namespace {

using pentova::format;
using pentova::tr;

using pentova::DataFile;

std::string reason(int error) { return std::strerror(error); }

// A name beside `path` that no file has yet.
std::string asideName(const std::string& path) {
    // symlink_status() looks at the name itself, so a dangling link counts as taken. At time
    // 1700000000 the names tried end in ".damaged-1700000000", then ".damaged-1700000000-1", then
    // "-2" in place of "-1".
    const std::string stem = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::string name = stem;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = stem + "-" + std::to_string(n);
    return name;
}

}  // namespace

StatsStore::StatsStore(std::string directory, std::chrono::milliseconds lockWait)
    : directory_(std::move(directory)),
      path_(directory_ + "/" + kFileName),
      shownDirectory_(kit::EscapeForTerminal(directory_)),
      shownPath_(kit::EscapeForTerminal(path_)),
      lockWait_(lockWait) {}

std::string StatsStore::defaultDirectory() {
    return DataFile::userDirectory("XDG_DATA_HOME", ".local/share");
}

bool StatsStore::usable() const { return !directory_.empty() && directory_.front() == '/'; }

StatsStore::Outcome StatsStore::noPlace() const {
    return pentova::failure(
        tr("no statistics: no data directory, as neither XDG_DATA_HOME nor HOME is an absolute "
           "path; set one of them to keep them"));
}

pentova::Result<pentova::HeldFd> StatsStore::lock(const std::atomic<bool>* stop) const {
    return pentova::LockFile::forStore(directory_, kLockName,
                                       tr("statistics in %s are locked by another program "
                                          "(another trainer?); close it and play again"),
                                       tr("cannot lock statistics in %1$s: %2$s"), lockWait_, stop);
}

StatsStore::Outcome StatsStore::load(const std::atomic<bool>* stop) const {
    if (!usable()) return noPlace();
    const std::string file = DataFile::target(path_);
    DataFile::removeLeftovers(file.substr(0, file.rfind('/')));
    bool damaged = false;
    Outcome r = read(false, &damaged);
    if (!damaged) return r;
    // Setting a damaged file aside needs the lock.
    const pentova::Result<pentova::HeldFd> held = lock(stop);
    if (!held) return tl::unexpected(held.error());
    return read(true);
}

StatsStore::Outcome StatsStore::read(bool locked, bool* damaged) const {
    const std::string file = DataFile::target(path_);
    const auto in = DataFile::read(file, TrainerStats::kMaxBytes);
    std::string why;
    using Kind = DataFile::Unread::Kind;
    if (in) {
        const std::string_view text(reinterpret_cast<const char*>(in->data()), in->size());
        // A newer trainer's file is its own: left as it is, and nothing is counted.
        if (TrainerStats::versionOf(text) > TrainerStats::kVersion)
            return pentova::failure(
                format(tr("statistics file %s was written by a newer pentova-trainer; update "
                          "this one to count games"),
                       shownPath_.c_str()));
        pentova::Result<TrainerStats> stats = TrainerStats::fromText(text);
        if (stats) return Contents{std::move(*stats), {}};
        why = stats.error().reason;
    } else {
        switch (in.error().kind) {
            case Kind::Missing:
                return Contents{};
            case Kind::NotRegular:
                return pentova::failure(format(
                    tr("statistics file %s is not a regular file; remove it"), shownPath_.c_str()));
            case Kind::Failed:
                return pentova::failure(
                    format(tr("cannot read statistics file %1$s: %2$s; check its permissions"),
                           shownPath_.c_str(), reason(in.error().error).c_str()),
                    in.error().error);
            case Kind::TooLarge:
                why = format(tr("larger than %lu bytes"),
                             static_cast<unsigned long>(TrainerStats::kMaxBytes));
                break;
        }
    }
    if (damaged) *damaged = true;
    if (!locked)
        return pentova::failure(
            format(tr("statistics file %1$s is damaged (%2$s)"), shownPath_.c_str(), why.c_str()));
    const std::string aside = asideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec)
        return pentova::failure(format(tr("statistics file %1$s is damaged (%2$s) and cannot be "
                                          "moved aside: %3$s; move it away by hand"),
                                       shownPath_.c_str(), why.c_str(), ec.message().c_str()),
                                ec.value());
    return Contents{{},
                    format(tr("statistics file %1$s was damaged (%2$s); kept as %3$s, starting a "
                              "new one"),
                           shownPath_.c_str(), why.c_str(), kit::EscapeForTerminal(aside).c_str())};
}

StatsStore::Outcome StatsStore::record(const FinishedGame& game,
                                       const std::atomic<bool>* stop) const {
    if (!usable()) return noPlace();
    if (const pentova::Result<> made = DataFile::createDirectories(directory_); !made) {
        const pentova::Failure& f = made.error();
        return pentova::failure(format(tr("cannot create statistics directory %1$s: %2$s"),
                                       shownDirectory_.c_str(), f.reason.c_str()) +
                                    DataFile::adviceFor(f.error),
                                f.error);
    }
    const pentova::Result<pentova::HeldFd> held = lock(stop);
    if (!held) return tl::unexpected(held.error());
    Outcome r = read(true);
    if (!r) return r;
    if (const pentova::Result<> added = r->stats.add(game); !added)
        return pentova::failure(format(tr("game not counted in %1$s: %2$s"), shownPath_.c_str(),
                                       added.error().reason.c_str()));
    const pentova::Result<> written = DataFile::replace(path_, r->stats.toText(), true);
    if (!written) {
        const pentova::Failure& f = written.error();
        return pentova::failure(format(tr("cannot write statistics file %1$s: %2$s"),
                                       shownPath_.c_str(), f.reason.c_str()) +
                                    DataFile::adviceFor(f.error),
                                f.error);
    }
    return r;
}
