/*
 * Packs the functions a window allows into the words of its hints property, one bit per function,
 * next to constant flags and decorations.
 */
#include "MotifHints.h"

namespace kit::server {

namespace {

constexpr uint32_t kHintsFunctions = 1U << 0;
constexpr uint32_t kHintsDecorations = 1U << 1;
constexpr uint32_t kFuncResize = 1U << 1;
constexpr uint32_t kFuncMove = 1U << 2;
constexpr uint32_t kFuncMinimize = 1U << 3;
constexpr uint32_t kFuncMaximize = 1U << 4;
constexpr uint32_t kFuncClose = 1U << 5;
constexpr uint32_t kDecorAll = 1U << 0;

}  // namespace

MotifHints::Fields MotifHints::For(const WindowFunctions& f) {
    // A window that may only move and close gets 4 | 32 = 36; with nothing allowed the word is 0.
    const uint32_t allowed = (f.move ? kFuncMove : 0) | (f.resize ? kFuncResize : 0) |
                             (f.minimize ? kFuncMinimize : 0) | (f.maximize ? kFuncMaximize : 0) |
                             (f.close ? kFuncClose : 0);
    return {kHintsFunctions | kHintsDecorations, allowed, kDecorAll, 0, 0};
}

}  // namespace kit::server
