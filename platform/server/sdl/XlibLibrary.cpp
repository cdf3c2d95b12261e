#include "XlibLibrary.h"

#include "RuntimeLibrary.h"

namespace kit::server {

namespace {

// Filled once, on the thread that opens the driver; read-only after.
XlibLibrary& Table() {
    static XlibLibrary table;
    return table;
}

bool loaded = false;

status_t Bind(RuntimeLibrary& library, XlibLibrary& table, std::string* error) {
#define KIT_XLIB_BIND(name)                                                                  \
    if (const status_t status = library.Bind(&table.name, "X" #name, error); status != B_OK) \
        return status;
    KIT_XLIB_FUNCTIONS(KIT_XLIB_BIND)
#undef KIT_XLIB_BIND
    return B_OK;
}

}  // namespace

status_t XlibLibrary::Load(std::string* error) {
    if (loaded) return B_OK;
    static RuntimeLibrary library(kSoname, kPackage);
    XlibLibrary table;
    if (const status_t status = library.Load(error); status != B_OK) return status;
    if (const status_t status = Bind(library, table, error); status != B_OK) return status;
    Table() = table;
    loaded = true;
    return B_OK;
}

bool XlibLibrary::Loaded() { return loaded; }

const XlibLibrary& XlibLibrary::Get() { return Table(); }

}  // namespace kit::server
