#include "RecordStore.h"

#include <cstring>
#include <filesystem>
#include <string_view>

#include "DataFile.h"
#include "TerminalEscape.h"

namespace pentova::analysis {

namespace {

constexpr int kMaxSameName = 1000;  // games of one second: far more than a player can finish
constexpr size_t kKiB = 1024;

// "2026-12-25T18:47:47Z" -> "game-20261225-184747".
std::string stemOf(const std::string& date) {
    std::string digits;
    for (char c : date)
        if (c >= '0' && c <= '9') digits += c;
    constexpr size_t kDayDigits = 8;
    if (digits.size() > kDayDigits) digits.insert(kDayDigits, "-");
    return "game-" + digits;
}

std::string sizeText(size_t bytes) {
    return bytes % kKiB == 0 ? std::to_string(bytes / kKiB) + " KiB"
                             : std::to_string(bytes) + " bytes";
}

// Why a read gave no text; empty when it did.
std::string problemOf(const DataFile::Read& in) {
    using Status = DataFile::Read::Status;
    switch (in.status) {
        case Status::Ok:
            return {};
        case Status::Missing:
        case Status::Failed:
            return std::strerror(in.error);
        case Status::NotRegular:
            return "not a regular file";
        case Status::TooLarge:
            return "larger than " + sizeText(GameRecord::kMaxBytes);
    }
    return {};
}

}  // namespace

RecordStore::RecordStore(std::string dataDirectory)
    : directory_(dataDirectory.empty() ? std::string() : dataDirectory + "/" + kFolder) {}

Result<std::string> RecordStore::save(const GameRecord& record) const {
    if (directory_.empty())
        return failure("no place for game records: neither XDG_DATA_HOME nor HOME is set; set one");
    const std::string shown = kit::EscapeForTerminal(directory_);
    if (const Result<> made = DataFile::createDirectories(directory_); !made) {
        const Failure& f = made.error();
        return failure("cannot create the records directory " + shown + ": " + f.reason +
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
            return failure("cannot write game record " + kit::EscapeForTerminal(path) + ": " +
                               f.reason + DataFile::adviceFor(f.error),
                           f.error);
        }
        if (*created) return path;
    }
    return failure("cannot name a new game record in " + shown + ": too many of " +
                   kit::EscapeForTerminal(stem) + "; move some away");
}

Result<GameRecord> RecordStore::load(const std::string& path) {
    const std::string shown = kit::EscapeForTerminal(path);
    const DataFile::Read in = DataFile::read(path, GameRecord::kMaxBytes);
    if (!in.ok())
        return failure("cannot read game record " + shown + ": " + problemOf(in) +
                           "; give the path of a record the trainer wrote",
                       in.error);
    const std::string_view text(reinterpret_cast<const char*>(in.bytes.data()), in.bytes.size());
    if (const int version = GameRecord::versionOf(text); version > GameRecord::kVersion)
        return failure("game record " + shown + " is from a newer version of Pentova (record " +
                       "version " + std::to_string(version) + ", this one reads up to " +
                       std::to_string(GameRecord::kVersion) + "); update Pentova to read it");
    Result<GameRecord> record = GameRecord::fromText(text);
    if (!record)
        return failure("game record " + shown + " is damaged or not a record (" +
                       record.error().reason + "); give another record");
    return record;
}

}  // namespace pentova::analysis
