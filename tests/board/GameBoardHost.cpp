// The board tests on the game's own application.
#include "BoardFixture.h"

namespace {
PentovaApplication& Game(BApplication& app) { return static_cast<PentovaApplication&>(app); }
}  // namespace

std::unique_ptr<BApplication> BoardHost::Make() { return std::make_unique<PentovaApplication>(); }

BWindow* BoardHost::WindowOf(BApplication& app) { return Game(app).window; }

PentovaView* BoardHost::BoardOf(BApplication& app) { return Game(app).window->view; }
