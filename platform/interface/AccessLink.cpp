/*
 * Keeps one process-wide pointer to the installed link. The release store pairs with the acquire
 * load, so a thread that gets the link also sees it fully constructed.
 */
#include "AccessLink.h"

#include <atomic>

namespace kit {

namespace {
std::atomic<AccessLink*> installed{nullptr};
}

void AccessLink::Install(AccessLink* link) { installed.store(link, std::memory_order_release); }

AccessLink* AccessLink::Get() { return installed.load(std::memory_order_acquire); }

}  // namespace kit
