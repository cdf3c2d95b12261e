#include "StartupNotice.h"

#include <cstdlib>
#include <mutex>
#include <set>

namespace kit::server::desktop {

std::string TakeLaunchId(const char* variable) {
    static std::mutex mutex;
    static std::set<std::string> taken;
    std::lock_guard<std::mutex> lock(mutex);
    if (!taken.insert(variable).second) return {};
    const char* value = std::getenv(variable);
    return value != nullptr ? value : "";
}

std::string StartupRemoveMessage(const std::string& id) {
    std::string message = "remove: ID=\"";
    for (char c : id) {
        if (c == '"' || c == '\\') message += '\\';
        message += c;
    }
    return message + '"';
}

std::vector<std::array<char, kStartupChunk>> StartupInfoChunks(const std::string& message) {
    std::vector<std::array<char, kStartupChunk>> chunks;
    const size_t total = message.size() + 1;  // with its zero
    for (size_t at = 0; at < total; at += kStartupChunk) {
        std::array<char, kStartupChunk> chunk{};
        for (size_t i = 0; i < kStartupChunk && at + i < message.size(); ++i)
            chunk[i] = message[at + i];
        chunks.push_back(chunk);
    }
    return chunks;
}

}  // namespace kit::server::desktop
