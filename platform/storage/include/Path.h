#ifndef _PATH_H
#define _PATH_H

// An absolute path, made from a ref or a path string.

#include <Entry.h>
#include <SupportDefs.h>

#include <string>

class BPath {
public:
    BPath();
    explicit BPath(const entry_ref* ref);
    explicit BPath(const char* path);

    status_t SetTo(const entry_ref* ref);
    status_t SetTo(const char* path);  // made absolute against the working directory
    void Unset();
    status_t InitCheck() const;

    const char* Path() const;  // NULL when not initialised
    const char* Leaf() const;

private:
    std::string path_;
    status_t status_ = B_NO_INIT;
};

#endif
