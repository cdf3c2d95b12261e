#ifndef PENTOVA_STRATEGY_ROWARENA_H
#define PENTOVA_STRATEGY_ROWARENA_H

#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

#include "MappedImage.h"

namespace pentova::strategy {

// Row buffers carved from large chunks and reused by size: a build takes
// and gives back thousands of them. A free buffer keeps its pages only
// while buffers of its size are still to be taken (expect); the rest go
// back to the system at once, so a build's later sets and the table's image
// need not add up, and nothing is faulted in twice that a build could have
// kept. (Buffers are never split: pieces that are never joined again would
// crumble over a game's many builds.) Thread-safe.
class RowArena {
public:
    static constexpr size_t kChunkBytes = size_t{2} << 20;  // one huge page
    static constexpr size_t kAlign = 64;                    // a cache line
    // Surplus released at once: each release stops every thread of the process a moment.
    static constexpr size_t kReleaseBatch = size_t{4} << 20;

    // At least `bytes` bytes, aligned to kAlign, uninitialised.
    void* take(size_t bytes);
    // Back for reuse; `bytes` as taken.
    void give(void* p, size_t bytes);
    // A buffer of `bytes` is to be taken: counted until it is.
    void expect(size_t bytes);
    // Every buffer back at once; the chunks stay.
    void reset();

    RowArena() = default;
    ~RowArena();
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;

private:
    using Shelves = std::map<size_t, std::vector<unsigned char*>>;
    struct Piece {
        unsigned char* at = nullptr;
        size_t bytes = 0;
    };

    // A buffer of the size from `shelves`, or null.
    static unsigned char* pick(Shelves& shelves, size_t bytes);
    int due(size_t bytes) const;  // buffers of the size still to be taken
    // A free piece with its pages: kept, or returned as surplus to release.
    bool keep(unsigned char* p, size_t bytes);
    // Releases a surplus piece's pages (outside the lock) with others in a
    // batch, side by side ones at once, then shelves them.
    void drop(const Piece& surplus);
    size_t chunkOf(const void* p) const;  // chunks_.size() for a loose buffer
    void freeLoose();

    std::mutex mutex_;
    std::vector<MappedImage> chunks_;
    std::map<const unsigned char*, size_t> chunkAt_;
    size_t chunk_ = 0;                // the chunk being carved
    size_t used_ = 0;                 // bytes carved from it
    Shelves resident_;                // free, pages in memory
    Shelves released_;                // free, pages given back (read as zeros)
    std::map<size_t, int> expected_;  // buffers of each size still to be taken
    std::vector<Piece> pending_;      // surplus waiting for its batch
    size_t pendingBytes_ = 0;
    // Taken one by one where no chunk could be had (under a limit on the
    // address space, the C library's arenas may still have room).
    std::vector<void*> loose_;
};

}  // namespace pentova::strategy

#endif
