#ifndef KIT_APP_WINDOWROSTER_H
#define KIT_APP_WINDOWROSTER_H

// What BApplication needs of its windows, which the interface kit above it
// implements: the live windows (to ask them to quit) and the modal waits.

#include <SupportDefs.h>

#include <vector>

class BLooper;
class BWindow;

namespace kit {

class WindowRoster {
public:
    virtual ~WindowRoster() = default;

    // The live windows' loopers, in creation order.
    virtual std::vector<BLooper*> Windows() const = 0;
    // The window at index in the same order, or null.
    virtual BWindow* WindowAt(int32 index) const = 0;
    // Every thread in a modal wait gives up, now and until ResetModalWaits().
    virtual void CancelModalWaits() = 0;
    virtual void ResetModalWaits() = 0;

    static void Install(WindowRoster* roster);
    // Null when the program has no windows kit.
    static WindowRoster* Get();
};

}  // namespace kit

#endif
