/*
 * Sums a process's resident memory by mapping name and writes the sums as a table. In smaps a
 * header line names a mapping and its detail lines follow, so the name is carried forward from the
 * header to the next Rss line.
 */
#include "MemoryMap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace launch {

namespace {

constexpr const char kRss[] = "Rss:";
constexpr const char kAnonymous[] = "[anon]";

// A mapping's header line: "start-end perms offset dev inode [name]".
bool Header(const std::string& line, std::string& name) {
    std::istringstream in(line);
    std::string range, perms, offset, dev, inode;
    if (!(in >> range >> perms >> offset >> dev >> inode)) return false;
    // Detail lines can also have five words or more; the hyphen and the four-letter permissions
    // tell a header from them. On false, `name` keeps its value.
    if (range.find('-') == std::string::npos || perms.size() != 4) return false;
    name.clear();
    std::getline(in >> std::ws, name);
    if (name.empty()) name = kAnonymous;
    return true;
}

}  // namespace

MemoryMap::MemoryMap(pid_t pid) {
    // If the process is gone the stream does not open, and the table stays empty.
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, long> sums;
    std::string line, name;
    while (std::getline(smaps, line)) {
        if (line.rfind(kRss, 0) == 0) {
            // A library mapped in several segments adds up to one row.
            sums[name] += std::strtol(line.c_str() + sizeof kRss, nullptr, 10);
        } else {
            Header(line, name);
        }
    }
    rows_.assign(sums.begin(), sums.end());
    std::sort(rows_.begin(), rows_.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
}

bool MemoryMap::Write(const std::string& path, const std::string& title) const {
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) return false;
    long total = 0;
    std::fprintf(out, "%s: Rss (KiB) by mapping\n", title.c_str());
    for (const auto& [name, kib] : rows_) {
        if (kib == 0) continue;
        std::fprintf(out, "%8ld  %s\n", kib, name.c_str());
        total += kib;
    }
    std::fprintf(out, "%8ld  total\n", total);
    // Buffered text may reach the disk only now, so a failed close counts as a failed write.
    return std::fclose(out) == 0;
}

}  // namespace launch
