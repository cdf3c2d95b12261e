#ifndef KIT_SERVER_SDL_SDLLIBRARY_H
#define KIT_SERVER_SDL_SDLLIBRARY_H

#include <Errors.h>
#include <SDL.h>

#include <string>

struct SDL_SysWMinfo;

// The SDL functions the driver calls, without their SDL_ prefix.
// clang-format off
#define KIT_SDL_FUNCTIONS(X) \
    X(Init) X(Quit) X(GetError) X(ClearError) X(SetHint) X(SetHintWithPriority) \
    X(GetNumVideoDrivers) \
    X(GetVideoDriver) X(GetCurrentVideoDriver) X(RegisterEvents) X(EventState) \
    X(PollEvent) X(PumpEvents) X(HasEvents) X(PushEvent) X(GetModState) X(free) \
    X(CreateWindow) X(DestroyWindow) X(ShowWindow) X(HideWindow) X(RaiseWindow) \
    X(RestoreWindow) X(GetWindowFlags) \
    X(GetWindowID) X(GetWindowPosition) X(SetWindowPosition) X(GetWindowSize) \
    X(SetWindowSize) X(GetWindowSizeInPixels) X(SetWindowTitle) X(SetWindowIcon) \
    X(SetWindowResizable) X(SetWindowModalFor) X(GetWindowSurface) \
    X(UpdateWindowSurfaceRects) X(CreateRGBSurfaceWithFormat) \
    X(CreateRGBSurfaceWithFormatFrom) X(FreeSurface) X(SetSurfaceBlendMode) X(FillRect) \
    X(UpperBlit) X(CreateRenderer) X(DestroyRenderer) X(GetRendererOutputSize) \
    X(RenderCopy) X(RenderPresent) X(CreateTexture) X(DestroyTexture) \
    X(LockTextureToSurface) X(UnlockTexture) X(GetDesktopDisplayMode) \
    X(GetDisplayUsableBounds)
// clang-format on

namespace kit::server {

// libSDL2, opened when the SDL driver opens: nothing links it, so the
// programs that draw through another driver never map it. SDL's headers
// still give the types and macros.
class SdlLibrary {
public:
    static constexpr const char* kSoname = "libSDL2-2.0.so.0";
    static constexpr const char* kPackage = "libsdl2-2.0-0";

    // Opens libSDL2 the first time; not B_OK with a one-line reason.
    static status_t Load(std::string* error);
    // The functions; only once Load succeeded.
    static const SdlLibrary& Get();

#define KIT_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    KIT_SDL_FUNCTIONS(KIT_SDL_MEMBER)
#undef KIT_SDL_MEMBER
    // SDL_syswm.h (and with it Xlib.h) stays out of this header.
    SDL_bool (*GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
};

// Shorthand for the driver's calls: Sdl().CreateWindow(...).
inline const SdlLibrary& Sdl() { return SdlLibrary::Get(); }

}  // namespace kit::server

#endif
