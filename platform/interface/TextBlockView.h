#ifndef KIT_INTERFACE_TEXTBLOCKVIEW_H
#define KIT_INTERFACE_TEXTBLOCKVIEW_H

#include <View.h>

#include <string>

namespace kit {

// Several lines of static text ('\n' separated), from the top of the frame.
class TextBlockView : public BView {
public:
    TextBlockView(BRect frame, const char* name, const char* text);
    const char* Text() const { return text_.c_str(); }

protected:
    void AppendDrawOps(DrawContext& context) const override;
    void AppendAccessible(AccessNode& node) const override;

private:
    std::string text_;
};

}  // namespace kit

#endif
