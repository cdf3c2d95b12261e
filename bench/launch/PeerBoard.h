#ifndef PENTOVA_BENCH_LAUNCH_PEERBOARD_H
#define PENTOVA_BENCH_LAUNCH_PEERBOARD_H

// The board's 66 controls (frames, texts, commands) and its command handling,
// for the peer programs that rebuild the board in other toolkits so that the
// launch benchmark compares like with like. The game's own layout test holds
// the same table.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dicegame;

namespace peer {

enum class Kind { Button, Label, Box };
enum class Align { Left, Center, Right };

struct Control {
    Kind kind;
    int left, top, right, bottom;  // inclusive, window coordinates
    std::string text;              // button label or label text; empty for boxes
    uint32_t command = 0;          // buttons only
    Align align = Align::Left;
    float size = 10;  // font pixels; the grand total is bold
    bool bold = false;
};

// The board in the game's child order.
std::vector<Control> BoardControls();

constexpr int kWindowLeft = 200, kWindowTop = 200, kWindowWidth = 383, kWindowHeight = 401;
constexpr uint8_t kGrey = 219;

// What a command changed: new texts and enabled states by control index.
struct Changes {
    std::vector<std::pair<int, std::string>> texts;
    std::vector<std::pair<int, bool>> enabled;
};

// The board's command handling on the game model, without any toolkit.
class PeerBoard {
public:
    PeerBoard();
    ~PeerBoard();
    Changes Press(uint32_t command);

private:
    std::unique_ptr<dicegame> game_;
};

}  // namespace peer

#endif
