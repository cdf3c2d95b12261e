#ifndef KIT_SERVER_DESKTOP_STARTUPNOTICE_H
#define KIT_SERVER_DESKTOP_STARTUPNOTICE_H

// The launcher's startup notice: the id it handed the program, and what the
// program tells the desktop once its first window is up, so that the busy
// cursor stops and the window may take the focus.

#include <array>
#include <string>
#include <vector>

namespace kit::server::desktop {

// The variables a launcher sets: X11's startup-notification id, Wayland's
// xdg-activation token.
constexpr char kStartupIdVariable[] = "DESKTOP_STARTUP_ID";
constexpr char kActivationTokenVariable[] = "XDG_ACTIVATION_TOKEN";

// The variable's value the first time it is asked for, empty after: a
// notice is for the program's first window only. Read, never unset: other
// threads may be reading the environment.
std::string TakeLaunchId(const char* variable);

// `remove: ID="<id>"`, quoted as the startup-notification protocol wants.
std::string StartupRemoveMessage(const std::string& id);

// A message cut into the 20 bytes of X11 client messages, the last padded
// with zeros (the first goes as _NET_STARTUP_INFO_BEGIN, the rest as
// _NET_STARTUP_INFO); the terminating zero always sent.
constexpr size_t kStartupChunk = 20;
std::vector<std::array<char, kStartupChunk>> StartupInfoChunks(const std::string& message);

constexpr char kNetStartupInfoBegin[] = "_NET_STARTUP_INFO_BEGIN";
constexpr char kNetStartupInfo[] = "_NET_STARTUP_INFO";
constexpr char kNetStartupId[] = "_NET_STARTUP_ID";

}  // namespace kit::server::desktop

#endif
