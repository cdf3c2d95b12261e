#include "DrillStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "DataFile.h"
#include "LockFile.h"
#include "Translate.h"

namespace {

using pentova::DataFile;
using pentova::failure;
using pentova::format;
using pentova::tr;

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

pentova::Result<pentova::HeldFd> DrillStore::lock(const std::atomic<bool>* stop) const {
    return pentova::LockFile::forStore(
        directory_, kLockName,
        tr("the drill in %s is locked by another program (another trainer?); close it and drill "
           "again"),
        tr("cannot lock the drill in %1$s: %2$s"), lockWait_, stop);
}

DrillStore::Result DrillStore::read() const {
    const auto in = DataFile::read(DataFile::target(path_), DrillDeck::kMaxBytes);
    using Kind = DataFile::Unread::Kind;
    const std::string leave = format(tr("; %s"), tr("move it away to keep the drill's progress"));
    if (!in) {
        switch (in.error().kind) {
            case Kind::Missing:
                return DrillDeck{};
            case Kind::NotRegular:
                return failure(format(tr("drill file %s is not a regular file"), path_.c_str()) +
                               leave);
            case Kind::Failed:
                return failure(format(tr("cannot read drill file %1$s: %2$s"), path_.c_str(),
                                      reason(in.error().error).c_str()) +
                               format(tr("; %s"), tr("check its permissions")));
            case Kind::TooLarge:
                return failure(format(tr("drill file %1$s is larger than %2$lu bytes"),
                                      path_.c_str(),
                                      static_cast<unsigned long>(DrillDeck::kMaxBytes)) +
                               leave);
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(in->data()), in->size());
    const int version = DrillDeck::versionOf(text);
    if (version == 0)
        return failure(format(tr("drill file %s is not one pentova-trainer wrote"), path_.c_str()) +
                       leave);
    if (version > DrillDeck::kVersion)
        return failure(format(tr("drill file %s was written by a newer pentova-trainer; update "
                                 "this one to drill"),
                              path_.c_str()));
    Result deck = DrillDeck::fromText(text);
    if (!deck)
        return failure(format(tr("drill file %1$s is damaged (%2$s)"), path_.c_str(),
                              deck.error().reason.c_str()) +
                       leave);
    return deck;
}

DrillStore::Result DrillStore::load(const std::atomic<bool>* stop) const {
    if (!usable())
        return failure(
            tr("no drill progress: no data directory; set XDG_DATA_HOME or HOME to keep it"));
    (void)stop;  // reading takes no lock: a write replaces the file whole
    return read();
}

DrillStore::Result DrillStore::record(const std::vector<Offer>& offers,
                                      const std::vector<Answer>& answers,
                                      const std::atomic<bool>* stop) const {
    if (!usable()) return load();
    if (const pentova::Result<> made = DataFile::createDirectories(directory_); !made)
        return failure(format(tr("cannot create the drill's directory %1$s: %2$s"),
                              directory_.c_str(), made.error().reason.c_str()) +
                       DataFile::adviceFor(made.error().error));
    const pentova::Result<pentova::HeldFd> held = lock(stop);
    if (!held) return tl::unexpected(held.error());
    Result r = read();
    if (!r) return r;
    for (const Offer& o : offers) r->offer(o.at, o.cost);
    for (const Answer& a : answers) r->answer(a.key, a.right);
    if (const pentova::Result<> written = DataFile::replace(path_, r->toText(), true); !written)
        return failure(format(tr("cannot write drill file %1$s: %2$s"), path_.c_str(),
                              written.error().reason.c_str()) +
                       DataFile::adviceFor(written.error().error));
    return r;
}
