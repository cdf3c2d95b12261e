#ifndef KIT_A11Y_ATSPINAMES_H
#define KIT_A11Y_ATSPINAMES_H

// The names and numbers of the AT-SPI2 protocol the bridge speaks.

#include <InterfaceDefs.h>

#include <cstdint>

namespace kit::a11y::atspi {

inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kNullPath = "/org/a11y/atspi/null";
inline constexpr const char* kCachePath = "/org/a11y/atspi/cache";
inline constexpr const char* kObjectPrefix = "/org/a11y/atspi/accessible/";
inline constexpr const char* kRegistryName = "org.a11y.atspi.Registry";

inline constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
inline constexpr const char* kApplication = "org.a11y.atspi.Application";
inline constexpr const char* kComponent = "org.a11y.atspi.Component";
inline constexpr const char* kAction = "org.a11y.atspi.Action";
inline constexpr const char* kText = "org.a11y.atspi.Text";
inline constexpr const char* kCache = "org.a11y.atspi.Cache";
inline constexpr const char* kSocket = "org.a11y.atspi.Socket";
inline constexpr const char* kEventObject = "org.a11y.atspi.Event.Object";
inline constexpr const char* kEventWindow = "org.a11y.atspi.Event.Window";
inline constexpr const char* kEventFocus = "org.a11y.atspi.Event.Focus";
inline constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
inline constexpr const char* kIntrospectable = "org.freedesktop.DBus.Introspectable";
inline constexpr const char* kErrorUnknownInterface = "org.freedesktop.DBus.Error.UnknownInterface";
inline constexpr const char* kErrorUnknownObject = "org.freedesktop.DBus.Error.UnknownObject";
inline constexpr const char* kErrorUnknownMethod = "org.freedesktop.DBus.Error.UnknownMethod";

// AtspiStateType values.
enum State : uint32_t {
    kStateActive = 1,
    kStateChecked = 4,
    kStateEnabled = 8,
    kStateFocusable = 11,
    kStateFocused = 12,
    kStateModal = 16,
    kStatePressed = 20,
    kStateSensitive = 24,
    kStateShowing = 25,
    kStateVisible = 30,
    kStateIsDefault = 39,
};

// AtspiCoordType and AtspiComponentLayer values.
enum Coords : uint32_t { kCoordsScreen = 0, kCoordsWindow = 1, kCoordsParent = 2 };
enum Layer : uint32_t { kLayerWidget = 3, kLayerWindow = 7 };

inline constexpr uint32_t kRoleApplication = 75;
uint32_t Role(accessible_role role);
const char* RoleName(accessible_role role);

// The kit's state bits as AT-SPI's two words of state bits.
void States(uint32_t kit_states, uint32_t out[2]);

// The kit's state bits that readers hear about when they change, with the
// names of the AT-SPI states they stand for (one bit may stand for two).
struct StateEvent {
    uint32_t kit_state;
    const char* name;
};
extern const StateEvent kStateEvents[];
extern const int kStateEventCount;

}  // namespace kit::a11y::atspi

#endif
