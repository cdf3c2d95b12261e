#ifndef PENTOVA_ANALYSIS_GAMERECORD_H
#define PENTOVA_ANALYSIS_GAMERECORD_H

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Replay.h"
#include "Result.h"

namespace pentova::analysis {

// One press that moved the game on: a roll (with the faces it gave) or an entry.
struct RecordStep {
    Move move;
    Faces faces{};  // Roll: the faces after it
    bool operator==(const RecordStep& other) const {
        return Replay::sameMove(move, other.move) && faces == other.faces;
    }
};

// A game as it was played: the faces it started with and every roll and
// entry, from which each position is replayed; finished, or abandoned for a
// new game. Its text format is
// documented in docs/analysis.md; readers keep reading every earlier version.
class GameRecord {
public:
    static constexpr int kVersion = 2;              // 2: a game may end abandoned
    static constexpr size_t kMaxBytes = 64 * 1024;  // a whole game is under 2 KiB

    GameRecord() = default;
    GameRecord(std::string date, const Faces& faces, bool facesVisible);

    // While the game is played, in order; an illegal step is refused (false).
    bool roll(const Held& held, const Faces& faces);
    bool enter(int category);

    const std::string& date() const { return date_; }  // UTC, 2026-12-25T18:47:47Z
    const std::vector<RecordStep>& steps() const { return steps_; }
    BoardState start() const;
    // The position before each step, then the one after the last.
    std::vector<BoardState> positions() const;
    const BoardState& now() const { return now_; }
    bool finished() const { return now_.game_over; }
    // Left for a new game before its end; kept so all the same.
    void abandon() { abandoned_ = !finished(); }
    bool abandoned() const { return abandoned_; }
    int finalScore() const { return now_.total(); }

    std::string toText() const;
    // A record of any version so far, checked move by move; anything else
    // is refused with a reason that names the line.
    static Result<GameRecord> fromText(std::string_view text);
    // The version its header names; 0 when it has none.
    static int versionOf(std::string_view text);

    bool operator==(const GameRecord& other) const {
        return date_ == other.date_ && start_.faces == other.start_.faces &&
               start_.facesVisible == other.start_.facesVisible && steps_ == other.steps_ &&
               abandoned_ == other.abandoned_;
    }

private:
    // Versions 1 and 2 are read by one reader: version 2 adds the abandoned end.
    static Result<GameRecord> readVersion1(std::string_view text, int version);

    std::string date_;
    BoardState start_;
    BoardState now_;
    std::vector<RecordStep> steps_;
    bool abandoned_ = false;
};

}  // namespace pentova::analysis

#endif
