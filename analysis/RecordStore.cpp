#include "RecordStore.h"

#include <cstring>
#include <filesystem>
#include <string_view>

#include "DataFile.h"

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

RecordStore::Saved RecordStore::save(const GameRecord& record) const {
    Saved s;
    if (directory_.empty()) {
        s.error = "no place for game records: neither XDG_DATA_HOME nor HOME is set; set one";
        return s;
    }
    std::error_code ec;
    DataFile::createDirectories(directory_, ec);
    if (ec) {
        s.error = "cannot create the records directory " + directory_ + ": " + ec.message() +
                  "; make it writable or set XDG_DATA_HOME";
        return s;
    }
    const std::string text = record.toText();
    const std::string stem = directory_ + "/" + stemOf(record.date());
    for (int n = 1; n <= kMaxSameName; ++n) {
        const std::string path = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
        std::string error;
        if (DataFile::create(path, text, true, error)) {
            s.ok = true;
            s.path = path;
            return s;
        }
        if (!error.empty()) {
            s.error = "cannot write game record " + path + ": " + error +
                      "; make the directory writable or set XDG_DATA_HOME";
            return s;
        }
    }
    s.error = "cannot name a new game record in " + directory_ + ": too many of " + stem +
              "; move some away";
    return s;
}

RecordStore::Loaded RecordStore::load(const std::string& path) {
    Loaded l;
    const DataFile::Read in = DataFile::read(path, GameRecord::kMaxBytes);
    if (!in.ok()) {
        l.error = "cannot read game record " + path + ": " + problemOf(in) +
                  "; give the path of a record the trainer wrote";
        return l;
    }
    const std::string_view text(reinterpret_cast<const char*>(in.bytes.data()), in.bytes.size());
    std::string why;
    l.record = GameRecord::fromText(text, why);
    if (!l.record)
        l.error = "game record " + path + " is damaged or not a record (" + why +
                  "); give another record";
    return l;
}

}  // namespace pentova::analysis
