#ifndef PENTOVA_TRAINER_TRAINERMODE_H
#define PENTOVA_TRAINER_TRAINERMODE_H

// What the coach shows: how the advice shows in play, and whether the
// review or the history is over it. The page shown follows from it.
class TrainerMode {
public:
    enum class Page { Live, Practice, Review, History, Records, Drill };
    // How the advice shows while a game is played.
    enum class Play {
        Advice,    // every state's best move and alternatives
        Hidden,    // none at all
        Practice,  // none until the player has moved; then how that move compares
    };

    Page page() const;
    Play play() const { return play_; }
    bool reviewing() const { return reviewing_; }
    bool historyShown() const { return history_; }
    bool recordsShown() const { return records_; }
    bool drilling() const { return drill_; }

    void toggleAdvice() { play_ = play_ == Play::Hidden ? Play::Advice : Play::Hidden; }
    void togglePractice() { play_ = play_ == Play::Practice ? Play::Advice : Play::Practice; }
    // The history goes over play or the review, and back to it.
    void toggleHistory() { history_ = !history_; }
    // The drill goes over everything else, and back to it.
    void toggleDrill() { drill_ = !drill_; }
    // The list of the games kept goes over every other page, and back.
    void toggleRecords() { records_ = !records_; }
    // A kept game opened from the list: its review, the list and the history closed.
    void openReview() {
        reviewing_ = true;
        records_ = false;
    }
    // Out of the history and the review under it.
    void closeReview() { reviewing_ = history_ = false; }
    void closeHistory() { history_ = false; }
    // A new game: the review was of the game just left.
    void newGame() { reviewing_ = false; }

private:
    Play play_ = Play::Advice;
    bool reviewing_ = false;
    bool history_ = false;
    bool drill_ = false;
    bool records_ = false;
};

#endif
