#ifndef PENTOVA_STRATEGY_ROWARENA_H
#define PENTOVA_STRATEGY_ROWARENA_H

#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

#include "MappedImage.h"

namespace pentova::strategy {

// Row buffers carved from large chunks and reused by size: a build takes
// and gives back thousands of them. A chunk goes back to the system only
// once every buffer in it is free (its buffers stay ready for reuse), so a
// build's later sets and the table's image need not add up. Thread-safe.
class RowArena {
public:
    static constexpr size_t kChunkBytes = size_t{2} << 20;  // one huge page
    static constexpr size_t kAlign = 64;                    // a cache line

    // At least `bytes` bytes, aligned to kAlign, uninitialised.
    void* take(size_t bytes);
    // Back for reuse; `bytes` as taken.
    void give(void* p, size_t bytes);
    // Every buffer back at once; the chunks stay.
    void reset();

    RowArena() = default;
    ~RowArena();
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;

private:
    std::mutex mutex_;
    std::vector<MappedImage> chunks_;
    std::vector<int> taken_;  // buffers out of each chunk
    std::map<const unsigned char*, size_t> chunkAt_;
    // The chunk holding p, or chunks_.size() for a loose buffer.
    size_t chunkOf(const void* p) const;
    size_t chunk_ = 0;  // the chunk being carved
    size_t used_ = 0;   // bytes carved from it
    std::map<size_t, std::vector<void*>> free_;
    // Taken one by one where no chunk could be had (under a limit on the
    // address space, the C library's arenas may still have room).
    std::vector<void*> loose_;
    void freeLoose();
};

}  // namespace pentova::strategy

#endif
