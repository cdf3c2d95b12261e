/*
 * Converts between paths and refs, which name an entry by the device and inode of its directory
 * plus a leaf name. Since an inode does not lead back to a path, get_ref_for_path records each
 * directory it resolves in a shared cache. PathForRef consults that cache first and then tries a
 * few well-known directories. A mutex guards the cache, and each ref owns its own copy of the
 * name.
 */
#include <Entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Directories seen by get_ref_for_path, by device and inode, so a ref can be
// turned back into a path without searching the file system.
struct DirectoryCache {
    std::mutex mutex;
    // Entries are added or overwritten but not removed, so a path here may be stale and needs
    // SameDirectory before use.
    std::map<std::pair<dev_t, ino_t>, std::string> paths;
};

DirectoryCache& Cache() {
    static DirectoryCache cache;
    return cache;
}

// Allocates with strdup, so the result must be released with free. Null comes back for a null name
// and also when memory runs out.
char* CopyName(const char* name) {
    if (name == nullptr) return nullptr;
    return strdup(name);
}

bool SameDirectory(const std::string& path, dev_t device, ino_t directory) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == device &&
           st.st_ino == directory;
}

std::string Join(const std::string& dir, const char* leaf) {
    // Avoids a double slash: "/" and "tmp" give "/tmp".
    if (dir == "/") return dir + leaf;
    return dir + "/" + leaf;
}

}  // namespace

entry_ref::entry_ref() : device(0), directory(0), name(nullptr) {}

entry_ref::entry_ref(dev_t dev, ino_t dir, const char* leaf)
    : device(dev), directory(dir), name(CopyName(leaf)) {}

entry_ref::entry_ref(const entry_ref& other)
    : device(other.device), directory(other.directory), name(CopyName(other.name)) {}

entry_ref& entry_ref::operator=(const entry_ref& other) {
    if (this == &other) return *this;
    device = other.device;
    directory = other.directory;
    set_name(other.name);
    return *this;
}

entry_ref::~entry_ref() { free(name); }

status_t entry_ref::set_name(const char* leaf) {
    // Copying before freeing keeps the old name when memory runs out, and lets leaf point into the
    // current name.
    char* copy = CopyName(leaf);
    if (leaf != nullptr && copy == nullptr) return B_NO_MEMORY;
    free(name);
    name = copy;
    return B_OK;
}

bool entry_ref::operator==(const entry_ref& other) const {
    if (device != other.device || directory != other.directory) return false;
    // Two null names are equal; a null and a real name are not, and strcmp is never handed a null.
    if (name == nullptr || other.name == nullptr) return name == other.name;
    return strcmp(name, other.name) == 0;
}

bool entry_ref::operator!=(const entry_ref& other) const { return !(*this == other); }

status_t get_ref_for_path(const char* path, entry_ref* ref) {
    if (path == nullptr || *path == '\0' || ref == nullptr) return B_BAD_VALUE;
    std::string text(path);
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    if (text == "/") return B_BAD_VALUE;  // the root has no parent to name it in

    // Three shapes occur: "a" gives directory "." and leaf "a"; "/a" gives an empty directory,
    // turned into "/"; "/tmp/a/" has already lost its last slash and gives "/tmp" and "a".
    const size_t slash = text.rfind('/');
    std::string dir = slash == std::string::npos ? "." : text.substr(0, slash);
    if (dir.empty()) dir = "/";
    const std::string leaf = slash == std::string::npos ? text : text.substr(slash + 1);
    // These two name a directory itself, not an entry listed under its own name in the parent.
    if (leaf == "." || leaf == "..") return B_BAD_VALUE;

    char resolved[PATH_MAX];
    if (realpath(dir.c_str(), resolved) == nullptr) return B_ENTRY_NOT_FOUND;
    struct stat dir_stat;
    if (stat(resolved, &dir_stat) != 0 || !S_ISDIR(dir_stat.st_mode)) return B_ENTRY_NOT_FOUND;
    struct stat leaf_stat;
    // lstat does not follow a link in the last place, so a symbolic link can be referred to even
    // when its target is gone. Links in the directory part were resolved above.
    if (lstat(Join(resolved, leaf.c_str()).c_str(), &leaf_stat) != 0) return B_ENTRY_NOT_FOUND;

    // The name is the one part that can fail to be set, so it goes first; on failure the caller's
    // ref is unchanged.
    const status_t status = ref->set_name(leaf.c_str());
    if (status != B_OK) return status;
    ref->device = dir_stat.st_dev;
    ref->directory = dir_stat.st_ino;
    DirectoryCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.paths[{dir_stat.st_dev, dir_stat.st_ino}] = resolved;
    return B_OK;
}

namespace kit {

status_t PathForRef(const entry_ref& ref, std::string* path) {
    if (ref.name == nullptr || path == nullptr) return B_BAD_VALUE;
    DirectoryCache& cache = Cache();
    {
        // Held during the check as well, because another thread may overwrite the string that
        // found points to. The block ends before the slower search below.
        std::lock_guard<std::mutex> lock(cache.mutex);
        auto found = cache.paths.find({ref.device, ref.directory});
        // A remembered directory may have moved since; check it still is the one.
        if (found != cache.paths.end() && SameDirectory(found->second, ref.device, ref.directory)) {
            *path = Join(found->second, ref.name);
            return B_OK;
        }
    }
    // Fallback for a ref whose directory is not remembered, or has moved. Only these directories
    // themselves are compared, not what lies beneath them, and whether the leaf exists is not
    // tested.
    std::vector<std::string> candidates;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) != nullptr) candidates.emplace_back(cwd);
    if (const char* home = getenv("HOME")) candidates.emplace_back(home);
    candidates.emplace_back("/tmp");
    candidates.emplace_back("/");
    for (const std::string& dir : candidates) {
        char resolved[PATH_MAX];
        if (realpath(dir.c_str(), resolved) == nullptr) continue;
        if (SameDirectory(resolved, ref.device, ref.directory)) {
            *path = Join(resolved, ref.name);
            return B_OK;
        }
    }
    return B_ENTRY_NOT_FOUND;
}

}  // namespace kit
