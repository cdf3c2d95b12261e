#ifndef KIT_INTERFACE_ALERTICONVIEW_H
#define KIT_INTERFACE_ALERTICONVIEW_H

#include <View.h>

#include "DrawList.h"

namespace kit {

// The alert's icon (information, idea, warning or stop).
class AlertIconView : public BView {
public:
    AlertIconView(BRect frame, render::IconKind kind);
    render::IconKind Kind() const { return kind_; }

protected:
    void AppendDrawOps(DrawContext& context) const override;

private:
    render::IconKind kind_;
};

}  // namespace kit

#endif
