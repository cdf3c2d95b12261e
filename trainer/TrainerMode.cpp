#include "TrainerMode.h"

TrainerMode::Page TrainerMode::page() const {
    if (drill_) return Page::Drill;
    if (records_) return Page::Records;
    if (history_) return Page::History;
    if (reviewing_) return Page::Review;
    return play_ == Play::Practice ? Page::Practice : Page::Live;
}
