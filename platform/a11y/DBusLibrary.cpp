/*
 * Fills one process-wide table of libdbus functions, which Load must complete before Get is of
 * use, as its pointers are null until then.
 */
#include "DBusLibrary.h"

#include <mutex>

#include "RuntimeLibrary.h"

namespace kit::a11y {

namespace {

DBusLibrary& Table() {
    static DBusLibrary table;
    return table;
}

bool Bind(server::RuntimeLibrary& library, DBusLibrary& table, std::string* error) {
#define KIT_DBUS_BIND(name) \
    if (!library.Bind(&table.name, "dbus_" #name, error)) return false;
    KIT_DBUS_FUNCTIONS(KIT_DBUS_BIND)
#undef KIT_DBUS_BIND
    return true;
}

}  // namespace

bool DBusLibrary::Load(std::string* error) {
    static std::mutex mutex;
    static bool loaded = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded) return true;
    static server::RuntimeLibrary library(kSoname, kPackage);
    // Bound into a local table first, so a missing function leaves the shared one untouched and a
    // later Load can try again.
    DBusLibrary table;
    if (!library.Open(error) || !Bind(library, table, error)) return false;
    Table() = table;
    table.threads_init_default();
    loaded = true;
    return true;
}

const DBusLibrary& DBusLibrary::Get() { return Table(); }

}  // namespace kit::a11y
