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

bool RuntimeLibrary::Open(std::string* error) {
    if (handle_ != nullptr) return true;
    // Local: the program resolves nothing through it; the library itself
    // finds its own dependencies (and may open more of them later).
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr && error != nullptr) *error = Failure(LastDlError("not found"));
    return handle_ != nullptr;
}

void* RuntimeLibrary::Find(const char* symbol, std::string* error) {
    dlerror();  // drops an older error, so that the message is this lookup's
    void* address = handle_ != nullptr ? dlsym(handle_, symbol) : nullptr;
    if (address == nullptr && error != nullptr)
        *error = Failure(LastDlError("not open"));  // names the missing symbol
    return address;
}

std::string RuntimeLibrary::Failure(const std::string& why) const {
    return pentova::format(pentova::tr("cannot load %s: %s; install %s"), soname_, why.c_str(),
                           package_);
}

}  // namespace kit::server
