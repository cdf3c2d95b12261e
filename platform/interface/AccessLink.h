#ifndef KIT_INTERFACE_ACCESSLINK_H
#define KIT_INTERFACE_ACCESSLINK_H

// How the windows reach the accessibility bridge, a layer above them that
// installs itself when linked. Without one, windows publish nothing.

#include <Messenger.h>

#include <memory>

#include "AccessTree.h"

namespace kit {

class AccessLink {
public:
    virtual ~AccessLink() = default;

    static void Install(AccessLink* link);  // lives as long as the process
    static AccessLink* Get();               // null when none is linked

    // A window shows for the first time (any thread); the messenger reaches it.
    virtual void WindowShown(server::WindowId id, const BMessenger& window) = 0;
    // Whether a reader listens: only then do windows build trees (cheap, any thread).
    virtual bool Listening() const = 0;
    // The window's tree after a message, on the window's thread; never blocks.
    virtual void Publish(std::shared_ptr<const AccessTree> tree) = 0;
    virtual void WindowGone(server::WindowId id) = 0;
};

}  // namespace kit

#endif
