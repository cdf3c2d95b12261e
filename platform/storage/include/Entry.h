#ifndef _ENTRY_H
#define _ENTRY_H

// A reference to a file: the device and inode of its directory and its
// name in that directory.

#include <SupportDefs.h>

#include <string>

struct entry_ref {
    entry_ref();
    entry_ref(dev_t dev, ino_t dir, const char* name);
    entry_ref(const entry_ref& other);
    entry_ref& operator=(const entry_ref& other);
    ~entry_ref();

    status_t set_name(const char* name);  // copies; NULL clears

    bool operator==(const entry_ref& other) const;
    bool operator!=(const entry_ref& other) const;

    dev_t device;
    ino_t directory;
    char* name;  // owned; NULL for an empty ref
};

// The ref of an existing file (or directory, or link) named by an absolute
// or relative path. B_ENTRY_NOT_FOUND when there is none, B_BAD_VALUE for
// a null or empty path.
status_t get_ref_for_path(const char* path, entry_ref* ref);

namespace kit {

// The absolute path of the file a ref names. Directories seen by
// get_ref_for_path are remembered by device and inode; others are looked for
// among a few usual places. B_ENTRY_NOT_FOUND when the directory is unknown.
status_t PathForRef(const entry_ref& ref, std::string* path);

}  // namespace kit

#endif
