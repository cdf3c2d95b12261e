#include "RuntimeLibrary.h"

#include <dlfcn.h>

#include "Translate.h"

namespace kit::server {

namespace {

std::string LastDlError(const char* fallback) {
    const char* why = dlerror();
    return why != nullptr ? why : fallback;
}

}  // namespace

status_t RuntimeLibrary::Load(std::string* error) {
    if (handle_ != nullptr) return B_OK;
    // Local: the program resolves nothing through it; the library itself
    // finds its own dependencies (and may open more of them later).
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr) return B_OK;
    if (error != nullptr) *error = Message(LastDlError("not found"));
    return B_ENTRY_NOT_FOUND;
}

status_t RuntimeLibrary::Find(const char* symbol, void** address, std::string* error) {
    dlerror();  // drops an older error, so that the message is this lookup's
    *address = handle_ != nullptr ? dlsym(handle_, symbol) : nullptr;
    if (*address != nullptr) return B_OK;
    if (error != nullptr) *error = Message(LastDlError("not open"));  // names the missing symbol
    return B_NAME_NOT_FOUND;
}

std::string RuntimeLibrary::Message(const std::string& cause) const {
    return pentova::format(pentova::tr("cannot load %s: %s; install %s"), soname_, cause.c_str(),
                           package_);
}

}  // namespace kit::server
