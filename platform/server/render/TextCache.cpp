/*
 * Keeps text images in a list ordered by last use, with a hash index of iterators into it. Insert,
 * Evict and Clear must change the list, the index and the byte count together.
 */
#include "TextCache.h"

namespace kit::render {

namespace {
// Only pixels count towards the byte limit. A null image costs nothing, and Find's result for it
// looks like a miss.
size_t ImageBytes(const TextImage& image) { return image ? image->SizeInBytes() : 0; }
}  // namespace

TextCache::TextCache(size_t max_entries, size_t max_bytes)
    : max_entries_(max_entries), max_bytes_(max_bytes) {}

std::string TextCache::Key(FontFace face, int pixel_size, Color color, std::string_view text) {
    std::string key;
    key.reserve(text.size() + 16);
    key += std::to_string(static_cast<int>(face));
    key += '/';
    key += std::to_string(pixel_size);
    key += '/';
    // Four raw bytes of fixed length, after two fields ended by slashes, so different inputs
    // cannot run together into one key.
    key += static_cast<char>(color.r);
    key += static_cast<char>(color.g);
    key += static_cast<char>(color.b);
    key += static_cast<char>(color.a);
    key += text;
    return key;
}

TextImage TextCache::Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing moves the node without copying, so the iterator in the index stays valid.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->image;
}

void TextCache::Insert(const std::string& key, TextImage image) {
    if (auto it = index_.find(key); it != index_.end()) {
        bytes_ -= it->second->bytes;
        order_.erase(it->second);
        index_.erase(it);
    }
    size_t bytes = ImageBytes(image);
    order_.push_front(Entry{key, std::move(image), bytes});
    index_.emplace(key, order_.begin());
    bytes_ += bytes;
    Evict();
}

void TextCache::Evict() {
    // The newest entry always stays, even when it alone is over the byte limit.
    while (order_.size() > 1 && (order_.size() > max_entries_ || bytes_ > max_bytes_)) {
        bytes_ -= order_.back().bytes;
        // The key lives in the list node, so the index entry goes first.
        index_.erase(order_.back().key);
        order_.pop_back();
    }
}

void TextCache::Clear() {
    index_.clear();
    order_.clear();
    bytes_ = 0;
}

}  // namespace kit::render
