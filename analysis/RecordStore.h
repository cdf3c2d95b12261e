#ifndef PENTOVA_ANALYSIS_RECORDSTORE_H
#define PENTOVA_ANALYSIS_RECORDSTORE_H

#include <string>

#include "GameRecord.h"

namespace pentova::analysis {

// The game records in the user's data directory, one file a game, named
// after the game's date. A record is written once, atomically, and never
// replaces another file; a symbolic link at its name is followed, as for
// every data file (DataFile).
class RecordStore {
public:
    static constexpr const char* kFolder = "records";

    // `dataDirectory` is the trainer's ($XDG_DATA_HOME/pentova); the records
    // go in its folder "records", created when first needed.
    explicit RecordStore(std::string dataDirectory);

    // Where it went, else one line naming what is wrong and what to do.
    Result<std::string> save(const GameRecord& record) const;
    // The record, else one line naming the file, what is wrong and what to do.
    static Result<GameRecord> load(const std::string& path);

    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
};

}  // namespace pentova::analysis

#endif
