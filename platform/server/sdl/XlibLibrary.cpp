/*
 * Fills one shared table of libX11 function pointers at run time, so the driver reaches Xlib
 * through Get once Load has succeeded.
 */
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

bool Bind(RuntimeLibrary& library, XlibLibrary& table, std::string* error) {
#define KIT_XLIB_BIND(name) \
    if (!library.Bind(&table.name, "X" #name, error)) return false;
    KIT_XLIB_FUNCTIONS(KIT_XLIB_BIND)
#undef KIT_XLIB_BIND
    return true;
}

}  // namespace

bool XlibLibrary::Load(std::string* error) {
    if (loaded) return true;
    static RuntimeLibrary library(kSoname, kPackage);
    // Bound aside first: a missing symbol leaves the shared table untouched and loaded false, so a
    // later Load tries again.
    XlibLibrary table;
    if (!library.Open(error) || !Bind(library, table, error)) return false;
    Table() = table;
    loaded = true;
    return true;
}

bool XlibLibrary::Loaded() { return loaded; }

const XlibLibrary& XlibLibrary::Get() { return Table(); }

}  // namespace kit::server
