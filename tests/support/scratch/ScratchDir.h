#ifndef PENTOVA_TESTS_SUPPORT_SCRATCH_SCRATCHDIR_H
#define PENTOVA_TESTS_SUPPORT_SCRATCH_SCRATCHDIR_H

// A private directory for a test's files, removed with everything in it.

#include <Entry.h>
#include <SupportDefs.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ScratchDir {
public:
    ScratchDir();  // under $TMPDIR (or /tmp); Path() is empty when it cannot be made
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    // Writes the file `name` and returns its path.
    std::string Write(const std::string& name, std::string_view contents = "") const;
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // The bytes of the file at `path` (anywhere); empty when it cannot be read.
    static std::string Contents(const std::string& path);
    // Writes an empty file `name` and gets its entry_ref.
    status_t Ref(const std::string& name, entry_ref* ref) const;

private:
    std::string path_;
};

#endif
