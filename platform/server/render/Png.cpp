#include "Png.h"

#include <SDL_image.h>

#include <mutex>

namespace kit::render {

namespace {
void InitImage() {
    // IMG_Init is not thread-safe; it only needs to run once.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}
}  // namespace

bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (surface == nullptr) {
        if (error) *error = "pentova: cannot write " + path + ": no image";
        return false;
    }
    InitImage();
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        if (error) *error = "pentova: cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

SurfacePtr LoadPng(const std::string& path, std::string* error) {
    InitImage();
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        if (error) *error = "pentova: cannot read " + path + ": " + IMG_GetError();
        return nullptr;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted && error) *error = "pentova: cannot convert " + path + ": " + SDL_GetError();
    return converted;
}

}  // namespace kit::render
