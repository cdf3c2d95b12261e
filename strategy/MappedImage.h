#ifndef PENTOVA_STRATEGY_MAPPEDIMAGE_H
#define PENTOVA_STRATEGY_MAPPEDIMAGE_H

#include <cstddef>
#include <string>
#include <vector>

#include "DataFile.h"
#include "Result.h"

namespace pentova::strategy {

// Memory a table lives in: pages of its own (huge pages where the system
// gives them), or a regular file mapped read-only and shared with every
// process that maps it.
class MappedImage {
public:
    MappedImage() = default;
    ~MappedImage();
    MappedImage(MappedImage&& other) noexcept;
    MappedImage& operator=(MappedImage&& other) noexcept;
    MappedImage(const MappedImage&) = delete;
    MappedImage& operator=(const MappedImage&) = delete;

    // `bytes` zeroed bytes of our own; throws std::bad_alloc when there are none.
    static MappedImage anonymous(size_t bytes);
    // Opens with O_NONBLOCK, so a FIFO or a device never holds the caller,
    // and maps the file only when it is regular and at most maxBytes long;
    // why not as for DataFile::read.
    static Result<MappedImage, DataFile::Unread> map(const std::string& path, size_t maxBytes);

    const unsigned char* data() const { return static_cast<const unsigned char*>(base_); }
    // Null for a mapped file.
    unsigned char* writable() { return writable_ ? static_cast<unsigned char*>(base_) : nullptr; }
    size_t size() const { return size_; }
    bool readOnly() const { return !writable_; }
    // Of a mapped file: lets the pages of [offset, offset + length) go from
    // this process's memory (they stay in the page cache, read back on use).
    void forget(size_t offset, size_t length) const;
    // Of pages of our own: gives them back; they read as zeros when next used.
    void release();
    // The same for the whole pages within [p, p + length), p inside the image.
    void release(const void* p, size_t length);
    bool empty() const { return size_ == 0; }

private:
    MappedImage(void* base, size_t size, bool writable)
        : base_(base), size_(size), writable_(writable) {}

    void* base_ = nullptr;
    size_t size_ = 0;
    bool writable_ = false;
};

}  // namespace pentova::strategy

#endif
