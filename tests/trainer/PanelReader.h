#ifndef PENTOVA_TESTS_TRAINER_PANELREADER_H
#define PENTOVA_TESTS_TRAINER_PANELREADER_H

// The coach's pages as a reader takes them in, at one moment: the texts
// drawn beside the board and where, and the accessible tree's names, states
// and extents. Tests read the pages through it, never through their fields.
#include <InterfaceDefs.h>
#include <Rect.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AccessTree.h"

class BWindow;

class PanelReader {
public:
    struct Text {
        std::string text;
        BRect frame;  // in the panel's coordinates
    };
    // One row of the table of choices, from what it reads as.
    struct Row {
        std::string mark, move, final, behind, kind;
    };

    // Locks the window while it reads; `panel` is the pages' frame in the window.
    PanelReader(BWindow& window, BRect panel);

    // Every text drawn, top to bottom, then left to right.
    const std::vector<Text>& texts() const { return texts_; }
    // The text drawn in the row at `top`, within [left, right]; empty when none.
    std::string at(float top, float left = 0, float right = 1e6) const;
    // The first text that starts with `prefix`, and the one `lines` rows under it.
    std::string starting(std::string_view prefix, int lines = 0) const;
    BRect frameOf(std::string_view text) const;  // in the window; invalid when not drawn

    // The rows of choices, top first, from their accessible names.
    std::vector<Row> rows() const;
    // A node the reader can reach by its role and name, or null.
    const kit::AccessNode* node(accessible_role role, std::string_view name) const;
    const kit::AccessNode* button(std::string_view label) const {
        return node(B_ACCESSIBLE_ROLE_PUSH_BUTTON, label);
    }
    // A node whose name starts with `prefix`, or null.
    const kit::AccessNode* nodeStarting(accessible_role role, std::string_view prefix) const;

private:
    BRect panel_;
    std::vector<Text> texts_;
    std::shared_ptr<kit::AccessTree> tree_;
};

#endif
