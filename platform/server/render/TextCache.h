#ifndef KIT_SERVER_RENDER_TEXTCACHE_H
#define KIT_SERVER_RENDER_TEXTCACHE_H

// Least-recently-used cache of rasterised text lines, so that a window redrawn
// with the same labels does not run the rasteriser again. Not synchronised:
// the owner (Fonts) holds its lock around every call.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "DrawList.h"
#include "Image.h"

namespace kit::render {

using TextImage = std::shared_ptr<const Image>;

class TextCache {
public:
    TextCache(size_t max_entries, size_t max_bytes);

    static std::string Key(FontFace face, int pixel_size, Color color, std::string_view text);

    // The image stored under key (now the most recently used), or null.
    TextImage Find(const std::string& key);
    // Stores image under key, evicting the least recently used entries beyond the limits.
    void Insert(const std::string& key, TextImage image);
    void Clear();

    size_t Entries() const { return order_.size(); }
    size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        std::string key;
        TextImage image;
        size_t bytes;
    };
    void Evict();

    size_t max_entries_;
    size_t max_bytes_;
    size_t bytes_ = 0;
    std::list<Entry> order_;  // front: most recently used
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace kit::render

#endif
