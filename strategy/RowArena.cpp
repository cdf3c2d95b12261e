#include "RowArena.h"

#include <algorithm>
#include <new>

namespace pentova::strategy {

namespace {

size_t rounded(size_t bytes) {
    return (bytes + RowArena::kAlign - 1) / RowArena::kAlign * RowArena::kAlign;
}

}  // namespace

int RowArena::due(size_t bytes) const {
    const auto it = expected_.find(bytes);
    return it == expected_.end() ? 0 : it->second;
}

unsigned char* RowArena::pick(Shelves& shelves, size_t bytes) {
    const auto it = shelves.find(bytes);
    if (it == shelves.end() || it->second.empty()) return nullptr;
    unsigned char* p = it->second.back();
    it->second.pop_back();
    return p;
}

bool RowArena::keep(unsigned char* p, size_t bytes) {
    std::vector<unsigned char*>& shelf = resident_[bytes];
    // Loose buffers are the C library's: their pages stay.
    if (static_cast<int>(shelf.size()) < due(bytes) || chunkOf(p) == chunks_.size()) {
        shelf.push_back(p);
        return true;
    }
    return false;
}

void RowArena::drop(const Piece& surplus) {
    if (!surplus.at) return;
    std::vector<Piece> batch;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(surplus);
        pendingBytes_ += surplus.bytes;
        if (pendingBytes_ < kReleaseBatch) return;
        batch.swap(pending_);
        pendingBytes_ = 0;
    }
    // Off the shelves: no other thread can take them while their pages go.
    std::sort(batch.begin(), batch.end(),
              [](const Piece& a, const Piece& b) { return a.at < b.at; });
    for (size_t i = 0; i < batch.size();) {
        const size_t c = chunkOf(batch[i].at);
        unsigned char* from = batch[i].at;
        unsigned char* to = from + batch[i].bytes;
        for (++i; i < batch.size() && batch[i].at == to && chunkOf(batch[i].at) == c; ++i)
            to += batch[i].bytes;
        chunks_[c].release(from, static_cast<size_t>(to - from));
    }
    std::lock_guard lock(mutex_);
    for (const Piece& piece : batch) released_[piece.bytes].push_back(piece.at);
}

void* RowArena::take(size_t bytes) {
    bytes = rounded(bytes);
    std::lock_guard lock(mutex_);
    if (auto due = expected_.find(bytes); due != expected_.end() && due->second > 0) --due->second;
    // Pages in memory first; none faulted in twice where a build could have kept them.
    unsigned char* p = pick(resident_, bytes);
    // Surplus still waiting for its batch is as good, its pages still there.
    for (auto it = pending_.begin(); !p && it != pending_.end(); ++it) {
        if (it->bytes != bytes) continue;
        p = it->at;
        pendingBytes_ -= bytes;
        *it = pending_.back();
        pending_.pop_back();
        break;
    }
    if (!p) p = pick(released_, bytes);
    if (p) return p;
    if (chunk_ < chunks_.size() && used_ + bytes > chunks_[chunk_].size()) {
        ++chunk_;
        used_ = 0;
    }
    if (chunk_ == chunks_.size()) {
        try {
            chunks_.push_back(MappedImage::anonymous(std::max(kChunkBytes, bytes)));
            chunkAt_[chunks_.back().data()] = chunks_.size() - 1;
        } catch (const std::bad_alloc&) {
            loose_.push_back(::operator new (bytes, std::align_val_t{kAlign}));
            return loose_.back();
        }
    }
    p = chunks_[chunk_].writable() + used_;
    used_ += bytes;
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
    bytes = rounded(bytes);
    auto* at = static_cast<unsigned char*>(p);
    {
        std::lock_guard lock(mutex_);
        if (keep(at, bytes)) return;
    }
    drop({at, bytes});
}

void RowArena::expect(size_t bytes) {
    std::lock_guard lock(mutex_);
    ++expected_[rounded(bytes)];
}

RowArena::~RowArena() { freeLoose(); }

void RowArena::freeLoose() {
    for (void* p : loose_) ::operator delete (p, std::align_val_t{kAlign});
    loose_.clear();
}

void RowArena::reset() {
    std::lock_guard lock(mutex_);
    freeLoose();
    resident_.clear();
    released_.clear();
    expected_.clear();
    pending_.clear();
    pendingBytes_ = 0;
    chunk_ = 0;
    used_ = 0;
}

}  // namespace pentova::strategy
