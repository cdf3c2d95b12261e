#include "ShmBuffer.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>
#include <string>

#include "Translate.h"

namespace kit::server {

namespace {

constexpr int kBytesPerPixel = 4;

}  // namespace

status_t ShmBuffer::Create(wl_shm* shm, int width, int height, std::unique_ptr<ShmBuffer>* created,
                           std::string* error) {
    const int stride = width * kBytesPerPixel;
    const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height);
    const int fd = memfd_create("kit-window", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
        if (error)
            *error =
                pentova::format(pentova::tr("no memory for its pixels: %s"), std::strerror(errno));
        if (fd >= 0) close(fd);
        return B_NO_MEMORY;
    }
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        if (error)
            *error =
                pentova::format(pentova::tr("no memory for its pixels: %s"), std::strerror(errno));
        close(fd);
        return B_NO_MEMORY;
    }
    // The compositor must not see the file shrink under it.
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    std::unique_ptr<ShmBuffer> out(new ShmBuffer());
    out->buffer_ = buffer;
    out->memory_ = memory;
    out->size_ = size;
    out->image_ = render::Image::Borrow(static_cast<uint32_t*>(memory), width, height, stride);
    static const wl_buffer_listener listener = {&ShmBuffer::Released};
    wl_buffer_add_listener(buffer, &listener, out.get());
    *created = std::move(out);
    return B_OK;
}

void ShmBuffer::Released(void* data, wl_buffer* /*buffer*/) {
    static_cast<ShmBuffer*>(data)->busy_ = false;
}

ShmBuffer::~ShmBuffer() {
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    if (memory_ != nullptr) munmap(memory_, size_);
}

}  // namespace kit::server
