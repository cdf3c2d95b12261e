#ifndef PENTOVA_COMMON_DATAFILE_H
#define PENTOVA_COMMON_DATAFILE_H

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pentova {

// The files the programs keep for the user: read without ever blocking and
// only when regular and small enough, replaced or created through a
// temporary file of their own in the directory of the file itself (a
// symbolic link is followed, so the link stays and its target is written).
class DataFile {
public:
    struct Read {
        enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };
        Status status = Status::Failed;
        std::vector<unsigned char> bytes;  // TooLarge: the first few, to tell whose it is
        int error = 0;                     // errno when Failed
        bool ok() const { return status == Status::Ok; }
    };

    // Opens with O_NONBLOCK, so a FIFO or a device never holds the caller.
    static Read read(const std::string& path, size_t maxBytes);

    // The file a write to `path` replaces: the end of its chain of symbolic
    // links (which need not exist yet), else `path` itself.
    static std::string target(const std::string& path);

    // Writes `data` to a fresh file beside target(path) and renames it over
    // that; `durable` flushes file and directory to disk first. A file kept
    // there keeps its permissions; a new one is 0644. Empty when done, else
    // the reason (strerror).
    static std::string replace(const std::string& path, std::string_view data, bool durable);
    // The same with the data in pieces, written one after the other.
    static std::string replace(const std::string& path,
                               std::initializer_list<std::string_view> parts, bool durable);

    // Writes `data` to a fresh file beside target(path) and puts it there
    // only where no file is (a new one is 0644); `durable` as for replace.
    // False with `error` empty when the name is taken, else with the reason.
    static bool create(const std::string& path, std::string_view data, bool durable,
                       std::string& error);

    // Opens or creates a lock file without following a symbolic link and
    // only when it is a regular file; -1 with `error` set otherwise (ELOOP
    // for a link).
    static int openLock(const std::string& path, int& error);

    // Creates the directory and any missing parent, each new one 0700 as
    // the XDG base directories ask (the umask may take more away); ones
    // already there are left as they are. Like create_directories.
    static void createDirectories(const std::string& path, std::error_code& ec);

    // The game's directory in an XDG base directory: `$variable/pentova`
    // when the variable holds an absolute path, else `$HOME/homeBase/pentova`
    // when HOME does, else empty. The XDG rules ignore relative paths.
    static std::string userDirectory(const char* variable, const char* homeBase);
};

}  // namespace pentova

#endif
