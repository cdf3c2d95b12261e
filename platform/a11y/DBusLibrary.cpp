#include "DBusLibrary.h"

#include <mutex>

#include "RuntimeLibrary.h"

namespace kit::a11y {

namespace {

DBusLibrary& Table() {
    static DBusLibrary table;
    return table;
}

status_t Bind(server::RuntimeLibrary& library, DBusLibrary& table, std::string* error) {
#define KIT_DBUS_BIND(name)                                                                      \
    if (const status_t status = library.Bind(&table.name, "dbus_" #name, error); status != B_OK) \
        return status;
    KIT_DBUS_FUNCTIONS(KIT_DBUS_BIND)
#undef KIT_DBUS_BIND
    return B_OK;
}

}  // namespace

status_t DBusLibrary::Load(std::string* error) {
    static std::mutex mutex;
    static bool loaded = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded) return B_OK;
    static server::RuntimeLibrary library(kSoname, kPackage);
    DBusLibrary table;
    if (const status_t status = library.Load(error); status != B_OK) return status;
    if (const status_t status = Bind(library, table, error); status != B_OK) return status;
    Table() = table;
    table.threads_init_default();
    loaded = true;
    return B_OK;
}

const DBusLibrary& DBusLibrary::Get() { return Table(); }

}  // namespace kit::a11y
