#ifndef PENTOVA_TRAINER_BOARDOVERLAY_H
#define PENTOVA_TRAINER_BOARDOVERLAY_H

#include <View.h>

#include <vector>

// Lies over the board and marks what the coach advises there: a ring
// around each die to hold and the button to press. It also marks the held
// dice, in a way of their own that neither hides nor is hidden by a ring:
// a heavy frame on the die and a "HELD" tab below it. It takes no input of
// its own: every mouse event goes on to the board's view beneath, as if
// the overlay were not there.
class BoardOverlay : public BView {
public:
    BoardOverlay(BRect frame, BView* board);

    // Rings around these frames, in the window's coordinates; none clears.
    void mark(const std::vector<BRect>& frames);
    const std::vector<BRect>& marks() const { return marks_; }
    // In a review, the player's own move beside the best (mark()): a ring
    // of another colour, inside the best's, so that both show on one frame.
    void markChosen(const std::vector<BRect>& frames);
    const std::vector<BRect>& chosen() const { return chosen_; }
    // The held dice's frames, in the window's coordinates.
    void markHeld(const std::vector<BRect>& dice);
    const std::vector<BRect>& held() const { return held_; }
    // Where the tab of a held die with `frame` is drawn, in the window's coordinates.
    static BRect tabFor(BRect frame);

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;

private:
    BView* beneath(BPoint where) const;  // the board's topmost view at `where`
    bool isCategory(BRect frame) const;  // `frame` (in the window) is a category's button
    BPoint into(BView* view, BPoint where) const;

    BView* board_;
    BView* pressed_ = nullptr;  // got the mouse-down, gets the moves and the mouse-up
    BView* hovered_ = nullptr;
    std::vector<BRect> marks_;
    std::vector<BRect> chosen_;
    std::vector<BRect> held_;
};

#endif
