// The floor for launch-to-first-frame: plain SDL2, one window the size of the
// game's, one frame filled and presented through the window framebuffer, exit.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kLeft = 200, kTop = 200, kWidth = 383, kHeight = 401;
constexpr Uint8 kGrey = 219;
}  // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's Wayland back end has no software window surface: only its texture path.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool on_wayland =
        wayland != nullptr && *wayland != '\0' && std::getenv("DISPLAY") == nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, on_wayland ? "1" : "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "launch_minimal: cannot open a display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("launch", kLeft, kTop, kWidth, kHeight, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "launch_minimal: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kGrey, kGrey, kGrey));
    SDL_UpdateWindowSurface(window);
    // Stays until the benchmark, which watches the window from outside, ends it.
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    std::_Exit(0);
}
