/*
 * Opens libSDL2 at run time and fills one process-wide table of function pointers, which Get hands
 * out. Until Load has succeeded, the pointers in that table are null.
 */
#include "SdlLibrary.h"

#include <SDL_syswm.h>

#include <type_traits>

#include "RuntimeLibrary.h"

namespace kit::server {

namespace {

static_assert(
    std::is_same_v<decltype(SdlLibrary::GetWindowWMInfo), decltype(&::SDL_GetWindowWMInfo)>);

// Filled once, on the thread that opens the driver; read-only after.
SdlLibrary& Table() {
    static SdlLibrary table;
    return table;
}

bool loaded = false;

bool Bind(RuntimeLibrary& library, SdlLibrary& table, std::string* error) {
#define KIT_SDL_BIND(name) \
    if (!library.Bind(&table.name, "SDL_" #name, error)) return false;
    KIT_SDL_FUNCTIONS(KIT_SDL_BIND)
#undef KIT_SDL_BIND
    return library.Bind(&table.GetWindowWMInfo, "SDL_GetWindowWMInfo", error);
}

}  // namespace

bool SdlLibrary::Load(std::string* error) {
    if (loaded) return true;
    static RuntimeLibrary library(kSoname, kPackage);
    // Bound into a local table first, so a symbol missing halfway leaves the shared one untouched
    // and a later Load starts over.
    SdlLibrary table;
    if (!library.Open(error) || !Bind(library, table, error)) return false;
    Table() = table;
    loaded = true;
    return true;
}

const SdlLibrary& SdlLibrary::Get() { return Table(); }

}  // namespace kit::server
