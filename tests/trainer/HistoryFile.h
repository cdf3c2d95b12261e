#ifndef PENTOVA_TESTS_TRAINER_HISTORYFILE_H
#define PENTOVA_TESTS_TRAINER_HISTORYFILE_H

// A private statistics directory holding a history of games, for the
// trainer's progress view.
#include <cstdio>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "StatsStore.h"
#include "TrainerStats.h"

class HistoryFile {
public:
    void write(const std::vector<FinishedGame>& games) const {
        TrainerStats stats;
        for (const FinishedGame& g : games) stats.add(g);
        dir_.Write(StatsStore::kFileName, stats.toText());
    }
    // `count` games a minute apart, the loss falling through every level.
    static std::vector<FinishedGame> improving(int count) {
        std::vector<FinishedGame> games;
        for (int i = 0; i < count; ++i) {
            const double loss = 90.0 * (count - i) / count;
            char date[32];
            std::snprintf(date, sizeof date, "2026-12-%02dT%02d:%02d:00Z", 1 + i / 1440 % 28,
                          i / 60 % 24, i % 60);
            games.emplace_back(250 + 5 * i % 120, loss, 40, 330.0, date);
        }
        return games;
    }
    const std::string& path() const { return dir_.Path(); }

private:
    ScratchDir dir_;
};

#endif
