// The modifiers a key or click carries, read from a display's modifier
// state: only Shift, Control and Alt count, whatever else is held or locked.
#include <gtest/gtest.h>

#include "DisplayServer.h"
#include "KeySyms.h"

namespace kit::server {
namespace {

TEST(ModifiersTest, XkbRealModifiersGiveShiftControlAndAltOnly) {
    constexpr uint32_t kShift = 1u << 0, kLock = 1u << 1, kControl = 1u << 2, kMod1 = 1u << 3,
                       kMod2 = 1u << 4;  // Caps Lock and Num Lock are Lock and Mod2
    const struct {
        uint32_t state;
        uint32_t modifiers;
    } cases[] = {
        {0, 0},
        {kShift, kModShift},
        {kControl, kModControl},
        {kMod1, kModOption},
        {kLock, 0},
        {kMod2, 0},
        {kShift | kControl | kMod1 | kLock | kMod2, kModShift | kModControl | kModOption},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModifiersOf(c.state, kXkbRealModifiers), c.modifiers) << c.state;
}

}  // namespace
}  // namespace kit::server
