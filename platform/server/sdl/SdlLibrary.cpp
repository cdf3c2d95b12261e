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

status_t Bind(RuntimeLibrary& library, SdlLibrary& table, std::string* error) {
#define KIT_SDL_BIND(name)                                                                      \
    if (const status_t status = library.Bind(&table.name, "SDL_" #name, error); status != B_OK) \
        return status;
    KIT_SDL_FUNCTIONS(KIT_SDL_BIND)
#undef KIT_SDL_BIND
    return library.Bind(&table.GetWindowWMInfo, "SDL_GetWindowWMInfo", error);
}

}  // namespace

status_t SdlLibrary::Load(std::string* error) {
    if (loaded) return B_OK;
    static RuntimeLibrary library(kSoname, kPackage);
    SdlLibrary table;
    if (const status_t status = library.Load(error); status != B_OK) return status;
    if (const status_t status = Bind(library, table, error); status != B_OK) return status;
    Table() = table;
    loaded = true;
    return B_OK;
}

const SdlLibrary& SdlLibrary::Get() { return Table(); }

}  // namespace kit::server
