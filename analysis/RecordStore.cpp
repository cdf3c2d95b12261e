#include "RecordStore.h"

#include <cstring>
#include <filesystem>
#include <string_view>

#include "DataFile.h"
#include "TerminalEscape.h"
#include "Translate.h"

namespace pentova::analysis {

using pentova::format;
using pentova::tr;
using pentova::trn;

namespace {

constexpr int kMaxSameName = 1000;  // games of one second: far more than a player can finish
constexpr size_t kKiB = 1024;

// "2026-12-25T18:47:47Z" -> "game-20261225-184747".
std::string stemOf(const std::string& date) {
    std::string digits;
    for (char c : date)
        if (c >= '0' && c <= '9') digits += c;
    // The first eight digits are the day, the rest the time; a date with no more than eight digits
    // gets no hyphen.
    constexpr size_t kDayDigits = 8;
    if (digits.size() > kDayDigits) digits.insert(kDayDigits, "-");
    return "game-" + digits;
}

std::string sizeText(size_t bytes) {
    const unsigned long kib = static_cast<unsigned long>(bytes / kKiB);
    return bytes % kKiB == 0
               ? format(tr("%lu KiB"), kib)
               : format(trn("%lu byte", "%lu bytes", bytes), static_cast<unsigned long>(bytes));
}

// Why a read gave no text, in the record's words.
std::string problemOf(const DataFile::Unread& unread) {
    using Kind = DataFile::Unread::Kind;
    switch (unread.kind) {
        case Kind::Missing:
        case Kind::Failed:
            break;
        case Kind::NotRegular:
            return tr("not a regular file");
        case Kind::TooLarge:
            return format(tr("larger than %s"), sizeText(GameRecord::kMaxBytes).c_str());
    }
    return std::strerror(unread.error);
}

}  // namespace

// An empty data directory stays empty instead of becoming "/records" at the root of the file
// system; save() tests for it.
RecordStore::RecordStore(std::string dataDirectory)
    : directory_(dataDirectory.empty() ? std::string() : dataDirectory + "/" + kFolder) {}

Result<std::string> RecordStore::save(const GameRecord& record) const {
    if (directory_.empty())
        return failure(
            tr("no place for game records: neither XDG_DATA_HOME nor HOME is set; set one"));
    const std::string shown = kit::EscapeForTerminal(directory_);
    if (const Result<> made = DataFile::createDirectories(directory_); !made) {
        const Failure& f = made.error();
        return failure(format(tr("cannot create the records directory %1$s: %2$s"), shown.c_str(),
                              f.reason.c_str()) +
                           DataFile::adviceFor(f.error),
                       f.error);
    }
    const std::string text = record.toText();
    const std::string stem = directory_ + "/" + stemOf(record.date());
    for (int n = 1; n <= kMaxSameName; ++n) {
        const std::string path = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
        const Result<bool> created = DataFile::create(path, text, true);
        if (!created) {
            const Failure& f = created.error();
            return failure(format(tr("cannot write game record %1$s: %2$s"),
                                  kit::EscapeForTerminal(path).c_str(), f.reason.c_str()) +
                               DataFile::adviceFor(f.error),
                           f.error);
        }
        if (*created) return path;
    }
    return failure(
        format(tr("cannot name a new game record in %1$s: too many of %2$s; move some away"),
               shown.c_str(), kit::EscapeForTerminal(stem).c_str()));
}

Result<GameRecord> RecordStore::load(const std::string& path) {
    const std::string shown = kit::EscapeForTerminal(path);
    const auto in = DataFile::read(path, GameRecord::kMaxBytes);
    if (!in)
        return failure(
            format(tr("cannot read game record %1$s: %2$s; give the path of a record the "
                      "trainer wrote"),
                   shown.c_str(), problemOf(in.error()).c_str()),
            in.error().error);
    const std::string_view text(reinterpret_cast<const char*>(in->data()), in->size());
    if (const int version = GameRecord::versionOf(text); version > GameRecord::kVersion)
        return failure(format(tr("game record %1$s is from a newer version of Pentova (record "
                                 "version %2$d, this one reads up to %3$d); update Pentova to read "
                                 "it"),
                              shown.c_str(), version, GameRecord::kVersion));
    Result<GameRecord> record = GameRecord::fromText(text);
    if (!record)
        return failure(format(tr("game record %1$s is damaged or not a record (%2$s); give another "
                                 "record"),
                              shown.c_str(), record.error().reason.c_str()));
    return record;
}

}  // namespace pentova::analysis
