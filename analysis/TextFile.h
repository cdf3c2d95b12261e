#ifndef PENTOVA_ANALYSIS_TEXTFILE_H
#define PENTOVA_ANALYSIS_TEXTFILE_H

#include <cstddef>
#include <string>

namespace pentova::analysis {

// The small text files the trainer keeps, read and written safely.
class TextFile {
public:
    enum class Read {
        Done,
        Missing,     // no such file
        Unreadable,  // the system refused (permissions, I/O)
        Refused,     // not a regular file, or larger than allowed
    };
    // Reads a regular file of at most `maxBytes`; but for Done, `error` says
    // why not ("not a regular file", "larger than 64 KiB", the system's reason).
    static Read read(const std::string& path, size_t maxBytes, std::string& text,
                     std::string& error);
    // Writes `text` to a new temporary file beside `path`, flushed to disk,
    // and renames it over `path`. Returns an error line, or empty.
    static std::string write(const std::string& path, const std::string& text);
    // The same, but never over an existing file: false with `error` empty
    // when `path` is taken.
    static bool create(const std::string& path, const std::string& text, std::string& error);
};

}  // namespace pentova::analysis

#endif
