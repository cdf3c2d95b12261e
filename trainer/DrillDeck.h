#ifndef PENTOVA_TRAINER_DRILLDECK_H
#define PENTOVA_TRAINER_DRILLDECK_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Replay.h"
#include "Result.h"

// The positions a player got wrong, asked again as a quiz with spaced
// repetition: one answered right comes back after a gap that doubles with
// each right answer in a row; one missed comes back sooner than any answered
// right. Time is counted in questions asked, so a week away changes nothing.
// Pure: the file is DrillStore's.
class DrillDeck {
public:
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxItems = 400;
    static constexpr size_t kMaxBytes = 256 * 1024;  // far above kMaxItems lines
    static constexpr int kTopBox = 6;
    static constexpr int64_t kMissGap = 2;   // a missed position: after two others
    static constexpr int64_t kFirstGap = 3;  // a first right answer; doubled a box

    struct Item {
        std::string key;    // the position (keyOf)
        double cost = 0.0;  // what the player's move there gave away at first
        int box = 0;        // right answers in a row, up to kTopBox
        int64_t due = 0;    // asked again once this many questions were asked
        int right = 0, missed = 0;
        bool operator==(const Item&) const = default;
    };

    // Adds a position not in the deck yet, due at once; a full deck makes
    // room by dropping the best learned, cheapest one. False when known.
    bool offer(const pentova::analysis::BoardState& at, double cost);
    // The position to ask next: the due one least learned, costliest first;
    // when none is due, the one due soonest. Empty for an empty deck.
    std::optional<Item> next() const;
    // Counts an answer to the position with `key` and schedules it again.
    // False when the deck has no such position.
    bool answer(const std::string& key, bool right);

    const std::vector<Item>& items() const { return items_; }
    int64_t asked() const { return asked_; }
    // The gap before a position in `box` is asked again.
    static int64_t gapFor(int box);

    // A position as one word, and back; nullopt for a word keyOf never writes
    // or a position no game can reach.
    static std::string keyOf(const pentova::analysis::BoardState& at);
    static std::optional<pentova::analysis::BoardState> positionOf(std::string_view key);

    std::string toText() const;
    // Anything that is not exactly what toText writes is refused with a reason.
    static pentova::Result<DrillDeck> fromText(std::string_view text);
    // The version its header names; 0 when it has none (not a drill file).
    static int versionOf(std::string_view text);

    bool operator==(const DrillDeck&) const = default;

private:
    Item* find(const std::string& key);

    std::vector<Item> items_;
    int64_t asked_ = 0;
};

#endif
