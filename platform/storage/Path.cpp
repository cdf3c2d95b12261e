/*
 * Holds an absolute path together with the status of the last attempt to set it. Each SetTo first
 * resets both, and the constructors drop its return value, so InitCheck is how their failures
 * show. Path and Leaf give null unless the status is B_OK.
 */
#include <Path.h>
#include <unistd.h>

#include <climits>

BPath::BPath() = default;

BPath::BPath(const entry_ref* ref) { SetTo(ref); }

BPath::BPath(const char* path) { SetTo(path); }

status_t BPath::SetTo(const entry_ref* ref) {
    Unset();
    if (ref == nullptr) return status_ = B_BAD_VALUE;
    status_ = kit::PathForRef(*ref, &path_);
    if (status_ != B_OK) path_.clear();
    return status_;
}

status_t BPath::SetTo(const char* path) {
    Unset();
    if (path == nullptr || *path == '\0') return status_ = B_BAD_VALUE;
    path_ = path;
    if (path_.front() != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd) == nullptr) {
            path_.clear();
            return status_ = B_ENTRY_NOT_FOUND;
        }
        // Only the prefix is added: "..", "." and symbolic links stay in the path as given.
        path_ = std::string(cwd) + "/" + path_;
    }
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    return status_ = B_OK;
}

void BPath::Unset() {
    path_.clear();
    status_ = B_NO_INIT;
}

status_t BPath::InitCheck() const { return status_; }

const char* BPath::Path() const { return status_ == B_OK ? path_.c_str() : nullptr; }

const char* BPath::Leaf() const {
    if (status_ != B_OK) return nullptr;
    const size_t slash = path_.rfind('/');
    // Points into path_, so it lasts only until the path changes. "/usr/lib" gives "lib", and "/"
    // gives an empty string.
    return path_.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}
