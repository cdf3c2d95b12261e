/*
 * Makes a uniquely named directory for one test, writes and reads files in it, and deletes the
 * whole tree when the object goes.
 */
#include "ScratchDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

ScratchDir::ScratchDir() {
    const char* tmp = getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/pentova-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, hence the writable string. On failure path_ stays
    // empty, and the destructor then removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // The error_code overload reports failure without throwing a filesystem_error out of the
    // destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::Write(const std::string& name, std::string_view contents) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return path;
}

std::string ScratchDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // The view carries the length, so zero bytes in the data are written too.
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

status_t ScratchDir::Ref(const std::string& name, entry_ref* ref) const {
    // The file is written first so that the path exists when it is resolved; a file already there
    // under that name is emptied.
    return get_ref_for_path(Write(name).c_str(), ref);
}

std::string ScratchDir::Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
