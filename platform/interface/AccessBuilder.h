#ifndef KIT_INTERFACE_ACCESSBUILDER_H
#define KIT_INTERFACE_ACCESSBUILDER_H

// Turns a window's view tree into the tree a screen reader reads.

#include <SupportDefs.h>

#include <memory>

#include "AccessTree.h"

class BView;
class BWindow;

namespace kit {

class AccessBuilder {
public:
    // On the window's thread (or with the window locked). The window's node
    // first, then its views parents first; hidden views are left out.
    static std::shared_ptr<AccessTree> Build(const BWindow& window);
    // The view a node of the window's tree stands for, or null.
    static BView* Find(const BWindow& window, uint32 id);

private:
    static void Visit(const BView& view, int32_t parent, float origin_x, float origin_y,
                      AccessTree& tree);
    static BView* FindIn(BView* view, uint32 id);
    static void Label(const BView& view, AccessNode& node);
};

}  // namespace kit

#endif
