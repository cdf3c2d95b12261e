#ifndef PENTOVA_TESTS_TRAINER_HISTORYFILE_H
#define PENTOVA_TESTS_TRAINER_HISTORYFILE_H

// A private statistics directory holding a history of games, for the
// trainer's progress view.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StatsStore.h"
#include "TrainerStats.h"

class HistoryFile {
public:
    explicit HistoryFile(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("pentova-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~HistoryFile() { std::filesystem::remove_all(dir_); }
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;

    void write(const std::vector<FinishedGame>& games) const {
        TrainerStats stats;
        for (const FinishedGame& g : games) stats.add(g);
        std::ofstream(dir_ / StatsStore::kFileName) << stats.toText();
    }
    // `count` games, one a day from 2026-12-01, the loss falling through every level.
    static std::vector<FinishedGame> improving(int count) {
        std::vector<FinishedGame> games;
        for (int i = 0; i < count; ++i) {
            const double loss = 90.0 * (count - i) / count;
            char date[32];
            std::snprintf(date, sizeof date, "2026-12-%02dT10:%02d:00Z", 1 + i % 28, i % 60);
            games.emplace_back(250 + 5 * i % 120, loss, 40, 330.0, date);
        }
        return games;
    }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

#endif
