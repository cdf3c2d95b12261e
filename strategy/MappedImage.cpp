#include "MappedImage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <utility>

namespace pentova::strategy {

namespace {

constexpr size_t kPrefix = 64;  // of a file too large, enough to tell whose it is

}  // namespace

MappedImage::~MappedImage() {
    if (base_) ::munmap(base_, size_);
}

MappedImage::MappedImage(MappedImage&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      writable_(other.writable_) {}

MappedImage& MappedImage::operator=(MappedImage&& other) noexcept {
    if (this != &other) {
        if (base_) ::munmap(base_, size_);
        base_ = std::exchange(other.base_, nullptr);
        size_ = std::exchange(other.size_, 0);
        writable_ = other.writable_;
    }
    return *this;
}

MappedImage MappedImage::anonymous(size_t bytes) {
    if (bytes == 0) return {};
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    // Fewer page faults and TLB misses; ordinary pages where refused.
    ::madvise(p, bytes, MADV_HUGEPAGE);
    return {p, bytes, true};
}

Result<MappedImage, DataFile::Unread> MappedImage::map(const std::string& path, size_t maxBytes) {
    using Kind = DataFile::Unread::Kind;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return DataFile::unread(errno == ENOENT ? Kind::Missing : Kind::Failed, errno);
    Result<MappedImage, DataFile::Unread> r = MappedImage();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r = DataFile::unread(Kind::Failed, errno);
    } else if (!S_ISREG(st.st_mode)) {
        r = DataFile::unread(Kind::NotRegular, 0);
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        DataFile::Bytes prefix(kPrefix);
        const ssize_t n = ::pread(fd, prefix.data(), prefix.size(), 0);
        prefix.resize(n > 0 ? static_cast<size_t>(n) : 0);
        r = DataFile::unread(Kind::TooLarge, 0, std::move(prefix));
    } else if (st.st_size > 0) {
        const size_t size = static_cast<size_t>(st.st_size);
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) {
            r = DataFile::unread(Kind::Failed, errno);
        } else {
            r = MappedImage(p, size, false);
        }
    }
    ::close(fd);
    return r;
}

void MappedImage::release() {
    if (writable_ && base_) ::madvise(base_, size_, MADV_DONTNEED);
}

}  // namespace pentova::strategy

namespace pentova::strategy {

namespace {

// Drops the whole pages of [offset, offset + length) within [base, base + size).
void dropPages(void* base, size_t size, size_t offset, size_t length) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t from = (offset + page - 1) / page * page;
    const size_t to = std::min(size, offset + length) / page * page;
    if (to > from) ::madvise(static_cast<char*>(base) + from, to - from, MADV_DONTNEED);
}

}  // namespace

void MappedImage::forget(size_t offset, size_t length) const {
    if (writable_ || !base_) return;
    dropPages(base_, size_, offset, length);
}

void MappedImage::release(const void* p, size_t length) {
    if (!writable_ || !base_) return;
    dropPages(base_, size_,
              static_cast<size_t>(static_cast<const char*>(p) - static_cast<char*>(base_)), length);
}

}  // namespace pentova::strategy
