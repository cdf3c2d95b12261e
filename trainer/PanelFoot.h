#ifndef PENTOVA_TRAINER_PANELFOOT_H
#define PENTOVA_TRAINER_PANELFOOT_H

#include <array>
#include <string>
#include <vector>

class BStringView;
class BView;

// The lines at a page's foot, below its own: the page's lines, then the
// statistics and a note wrapped over what room is left, each below the
// last so that nothing overlaps, and only those that fit above the buttons.
class PanelFoot {
public:
    static constexpr int kNoteLines = 5;

    // Adds the page's `own` lines, then the statistics' and the note's, to `page`.
    void build(BView* page, std::vector<BStringView*> own);
    void setStatus(const std::string& stats, const std::string& scores, const std::string& note);
    // Places every line with text from `top` down.
    void layout(float top);

private:
    std::string shortNote() const;

    std::vector<BStringView*> lines_;
    std::array<BStringView*, kNoteLines> noteLines_{};
    std::string stats_, scores_, note_;
};

#endif
