// An executable that carries the game's resources, for the reader and the
// lister to be tested on a real linked file. It reports its own icon.
#include <cstdio>

#include "Resources.h"

int main() {
    std::vector<uint32_t> argb;
    int size = 0;
    std::string error;
    if (kit::storage::LoadAppIcon(&argb, &size, &error) != B_OK) {
        std::fprintf(stderr, "embed_probe: %s\n", error.c_str());
        return 1;
    }
    std::printf("icon %dx%d, %zu pixels\n", size, size, argb.size());
    return 0;
}
