/*
 * Holds a single roster pointer, not owned here, which stays null until Install is called.
 */
#include "WindowRoster.h"

#include <atomic>

namespace kit {

namespace {
std::atomic<WindowRoster*> installed{nullptr};
}

void WindowRoster::Install(WindowRoster* roster) { installed.store(roster); }

WindowRoster* WindowRoster::Get() { return installed.load(); }

}  // namespace kit
