/*
 * Keeps one process-wide list of drivers behind a mutex, sorted as entries go in, so readers never
 * sort. Lookups return copies made under the lock, which callers use without holding it.
 */
#include "DriverRegistry.h"

#include <algorithm>
#include <mutex>

namespace kit::server {

namespace {

struct Table {
    std::mutex mutex;
    std::vector<DriverEntry> entries;  // kept sorted by order
};

// Never deleted, so the table can still be used while static objects are destroyed at exit.
Table& TheTable() {
    // Filled by static objects of other libraries, so made on first use.
    static Table* table = new Table();
    return *table;
}

}  // namespace

bool DriverRegistry::Add(const DriverEntry& entry) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    // upper_bound lands after equal orders: adding 100 to {50, 100, 200} inserts at index 2, so
    // ties stay in the order they were added.
    auto at = std::upper_bound(
        table.entries.begin(), table.entries.end(), entry,
        [](const DriverEntry& a, const DriverEntry& b) { return a.order < b.order; });
    table.entries.insert(at, entry);
    return true;
}

std::vector<DriverEntry> DriverRegistry::Entries() {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    return table.entries;
}

std::optional<DriverEntry> DriverRegistry::Find(const std::string& name) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    for (const DriverEntry& entry : table.entries) {
        if (name == entry.name) return entry;
    }
    return std::nullopt;
}

std::string DriverRegistry::Names() {
    std::string names;
    // Entries() locks the non-recursive mutex itself, so it must not be held here.
    for (const DriverEntry& entry : Entries()) {
        if (!names.empty()) names += ", ";
        names += entry.name;
    }
    return names;
}

}  // namespace kit::server
