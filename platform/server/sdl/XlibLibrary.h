#ifndef KIT_SERVER_SDL_XLIBLIBRARY_H
#define KIT_SERVER_SDL_XLIBLIBRARY_H

#include <Errors.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

// The Xlib functions the SDL driver calls for what SDL cannot say, without
// their X prefix.
// clang-format off
#define KIT_XLIB_FUNCTIONS(X) \
    X(OpenDisplay) X(CloseDisplay) X(ResourceManagerString) X(InternAtom) \
    X(ChangeProperty) X(GetWindowProperty) X(GetWindowAttributes) X(Flush) X(Free) \
    X(AllocSizeHints) X(GetWMNormalHints) X(SetWMNormalHints) X(RaiseWindow) \
    X(SetInputFocus) X(GetErrorText) X(SetErrorHandler) X(SetIOErrorHandler) \
    X(SetIOErrorExitHandler) X(SendEvent) X(SelectInput)
// clang-format on

namespace kit::server {

// libX11, opened by the SDL driver when SDL may run on X11; the same copy
// SDL's X11 back end opens, so the handlers set here are the ones it meets.
class XlibLibrary {
public:
    static constexpr const char* kSoname = "libX11.so.6";
    static constexpr const char* kPackage = "libx11-6";

    // Opens libX11 the first time; not B_OK with a one-line reason.
    static status_t Load(std::string* error);
    static bool Loaded();
    // The functions; only once Load succeeded.
    static const XlibLibrary& Get();

#define KIT_XLIB_MEMBER(name) decltype(&::X##name) name = nullptr;
    KIT_XLIB_FUNCTIONS(KIT_XLIB_MEMBER)
#undef KIT_XLIB_MEMBER
};

// Shorthand for the driver's calls: Xlib().InternAtom(...).
inline const XlibLibrary& Xlib() { return XlibLibrary::Get(); }

}  // namespace kit::server

#endif
