/*
 * Holds the program's one display link in an atomic pointer that threads share.
 */
#include "DisplayLink.h"

#include <atomic>

namespace kit {

namespace {
std::atomic<DisplayLink*> installed{nullptr};
}

void DisplayLink::Install(DisplayLink* link) { installed.store(link); }

DisplayLink* DisplayLink::Get() { return installed.load(); }

}  // namespace kit
