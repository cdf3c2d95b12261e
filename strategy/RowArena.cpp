#include "RowArena.h"

#include <algorithm>
#include <new>

namespace pentova::strategy {

namespace {

size_t rounded(size_t bytes) {
    return (bytes + RowArena::kAlign - 1) / RowArena::kAlign * RowArena::kAlign;
}

}  // namespace

void* RowArena::take(size_t bytes) {
    bytes = rounded(bytes);
    std::lock_guard lock(mutex_);
    if (auto it = free_.find(bytes); it != free_.end() && !it->second.empty()) {
        void* p = it->second.back();
        it->second.pop_back();
        if (const size_t c = chunkOf(p); c < chunks_.size()) ++taken_[c];
        return p;
    }
    if (chunk_ < chunks_.size() && used_ + bytes > chunks_[chunk_].size()) {
        ++chunk_;
        used_ = 0;
    }
    if (chunk_ == chunks_.size()) {
        try {
            chunks_.push_back(MappedImage::anonymous(std::max(kChunkBytes, bytes)));
            taken_.push_back(0);
            chunkAt_[chunks_.back().data()] = chunks_.size() - 1;
        } catch (const std::bad_alloc&) {
            loose_.push_back(::operator new (bytes, std::align_val_t{kAlign}));
            return loose_.back();
        }
    }
    void* p = chunks_[chunk_].writable() + used_;
    used_ += bytes;
    ++taken_[chunk_];
    return p;
}

size_t RowArena::chunkOf(const void* p) const {
    const auto* at = static_cast<const unsigned char*>(p);
    auto it = chunkAt_.upper_bound(at);
    if (it == chunkAt_.begin()) return chunks_.size();
    --it;
    const MappedImage& chunk = chunks_[it->second];
    return at < chunk.data() + chunk.size() ? it->second : chunks_.size();
}

void RowArena::give(void* p, size_t bytes) {
    std::lock_guard lock(mutex_);
    free_[rounded(bytes)].push_back(p);
    const size_t c = chunkOf(p);
    // The chunk being carved still has room to give: it stays.
    if (c < chunks_.size() && --taken_[c] == 0 && c != chunk_) chunks_[c].release();
}

RowArena::~RowArena() { freeLoose(); }

void RowArena::freeLoose() {
    for (void* p : loose_) ::operator delete (p, std::align_val_t{kAlign});
    loose_.clear();
}

void RowArena::reset() {
    std::lock_guard lock(mutex_);
    freeLoose();
    free_.clear();
    std::fill(taken_.begin(), taken_.end(), 0);
    chunk_ = 0;
    used_ = 0;
}

}  // namespace pentova::strategy
