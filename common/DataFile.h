#ifndef PENTOVA_COMMON_DATAFILE_H
#define PENTOVA_COMMON_DATAFILE_H

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"

namespace pentova {

// The files the programs keep for the user: read without ever blocking and
// only when regular and small enough, replaced or created through a
// temporary file of their own in the directory of the file itself (a
// symbolic link is followed, so the link stays and its target is written).
// A temporary file is named FILE.pentova-tmp.XXXXXX and held under an
// exclusive flock until it has its final name, so one that nobody holds is
// the leftover of a run that was killed.
class DataFile {
public:
    static constexpr std::string_view kTemporaryMark = ".pentova-tmp.";
    using Bytes = std::vector<unsigned char>;
    // Why a file was not read, for the caller to word: the reason is
    // strerror's where the system refused (error, the errno).
    struct Unread : Failure {
        enum class Kind { Missing, NotRegular, TooLarge, Failed };
        Kind kind = Kind::Failed;
        Bytes prefix;  // TooLarge: the first few bytes, to tell whose it is
    };
    static tl::unexpected<Unread> unread(Unread::Kind kind, int error, Bytes prefix = {});

    // The whole file. Opens with O_NONBLOCK, so a FIFO or a device never
    // holds the caller.
    static Result<Bytes, Unread> read(const std::string& path, size_t maxBytes);

    // The file a write to `path` replaces: the end of its chain of symbolic
    // links (which need not exist yet), else `path` itself.
    static std::string target(const std::string& path);

    // Writes `data` to a fresh file beside target(path) and renames it over
    // that; `durable` flushes file and directory to disk first. A file kept
    // there keeps its permissions; a new one is 0644. The failure's reason
    // is strerror's, its error the errno.
    static Result<> replace(const std::string& path, std::string_view data, bool durable);
    // The same with the data in pieces, written one after the other.
    static Result<> replace(const std::string& path, std::initializer_list<std::string_view> parts,
                            bool durable);

    // Writes `data` to a fresh file beside target(path) and puts it there
    // only where no file is (a new one is 0644); `durable` as for replace.
    // False when the name is taken.
    static Result<bool> create(const std::string& path, std::string_view data, bool durable);

    // Opens or creates a lock file without following a symbolic link and
    // only when it is a regular file: its descriptor, else the errno
    // (ELOOP for a link, EINVAL for another kind of file).
    static Result<int> openLock(const std::string& path);

    // Removes the temporary files of ours in `directory` that no writer holds
    // any more (a killed run's); one being written is held, so never taken.
    // Only regular files of this user are opened. How many went.
    static int removeLeftovers(const std::string& directory);

    // What a user can do when writing in a data directory failed with
    // `error` (an errno), as "; ..." to end a message: a full disk is named
    // as one, a file in a directory's place as that.
    static std::string adviceFor(int error);

    // Creates the directory and any missing parent, each new one 0700 as
    // the XDG base directories ask (the umask may take more away); ones
    // already there are left as they are. Like create_directories; a
    // failure's error is the errno (ENOTDIR where a file stands in the way).
    static Result<> createDirectories(const std::string& path);

    // The game's directory in an XDG base directory: `$variable/pentova`
    // when the variable holds an absolute path, else `$HOME/homeBase/pentova`
    // when HOME does, else empty. The XDG rules ignore relative paths.
    static std::string userDirectory(const char* variable, const char* homeBase);
};

}  // namespace pentova

#endif
