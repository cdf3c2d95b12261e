#ifndef _APP_DEFS_H
#define _APP_DEFS_H

// System message codes.

#include <SupportDefs.h>

constexpr uint32 B_QUIT_REQUESTED = 0x5F515251;  // '_QRQ'
constexpr uint32 B_REFS_RECEIVED = 0x5F525243;   // '_RRC'
constexpr uint32 B_READY_TO_RUN = 0x5F525452;    // '_RTR'
constexpr uint32 B_ARGV_RECEIVED = 0x5F415247;   // '_ARG'
constexpr uint32 B_MOUSE_DOWN = 0x5F4D444E;      // '_MDN'
constexpr uint32 B_MOUSE_UP = 0x5F4D5550;        // '_MUP'
constexpr uint32 B_MOUSE_MOVED = 0x5F4D4D56;     // '_MMV'
constexpr uint32 B_KEY_DOWN = 0x5F4B5944;        // '_KYD'
constexpr uint32 B_KEY_UP = 0x5F4B5955;          // '_KYU'
// "active": the window got (true) or lost the desktop's focus.
constexpr uint32 B_WINDOW_ACTIVATED = 0x5F414354;  // '_ACT'

#endif
