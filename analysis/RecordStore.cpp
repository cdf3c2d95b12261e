#include "RecordStore.h"

#include <filesystem>

#include "TextFile.h"

namespace pentova::analysis {

namespace {

constexpr int kMaxSameName = 1000;  // games of one second: far more than a player can finish

// "2026-12-25T18:47:47Z" -> "game-20261225-184747".
std::string stemOf(const std::string& date) {
    std::string digits;
    for (char c : date)
        if (c >= '0' && c <= '9') digits += c;
    constexpr size_t kDayDigits = 8;
    if (digits.size() > kDayDigits) digits.insert(kDayDigits, "-");
    return "game-" + digits;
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
    std::filesystem::create_directories(directory_, ec);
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
        if (TextFile::create(path, text, error)) {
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
    std::string text, error;
    if (TextFile::read(path, GameRecord::kMaxBytes, text, error) != TextFile::Read::Done) {
        l.error = "cannot read game record " + path + ": " + error +
                  "; give the path of a record the trainer wrote";
        return l;
    }
    std::string why;
    l.record = GameRecord::fromText(text, why);
    if (!l.record)
        l.error = "game record " + path + " is damaged or not a record (" + why +
                  "); give another record";
    return l;
}

}  // namespace pentova::analysis
