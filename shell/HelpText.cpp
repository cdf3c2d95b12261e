#include "HelpText.h"

#include "CommandLine.h"
#include "Translate.h"

namespace pentova::shell {

const char* HelpText::rules() {
    // TRANSLATORS: the help window's lines, each as the window shows it; keep
    // them about as long. Use the board's category names.
    return pentova::tr(
        "How to play\n"
        "Roll five dice up to three times a turn.\n"
        "Press hold under a die to keep it between\n"
        "rolls; press again to free it.\n"
        "Then press a category to enter the dice there.\n"
        "Each category takes one entry a game; a rule\n"
        "the dice do not meet scores 0.\n"
        "1's to 6's worth 63 or more earn a bonus of 35.\n"
        "After the thirteenth entry the game is over.\n"
        "\n"
        "Categories\n"
        "1's ... 6's: that face times its dice\n"
        "3 of a Kind: all dice, three alike\n"
        "4 of a Kind: all dice, four alike\n"
        "Full House: 25, three and two alike\n"
        "Sm. Straight: 30, four faces in a row\n"
        "Lg. Straight: 40, five faces in a row\n"
        "Chance: the sum of all dice\n"
        "Pentova: 50, five alike");
}

const char* HelpText::keys() {
    // TRANSLATORS: the keys' names (Enter, Tab, Ctrl+N, F1, Escape...) are
    // those printed on the keys; A, F, P, R, H, W, T, D and S stay as they are.
    return pentova::tr(
        "Keys of the game\n"
        "Enter: Roll\n"
        "Tab, Shift+Tab: the next, the previous button\n"
        "Space: press the button with the focus\n"
        "Ctrl+N: New Game\n"
        "Ctrl+W: close the window\n"
        "Ctrl+Q: quit\n"
        "F1: this help; Escape closes it\n"
        "\n"
        "Keys of the trainer\n"
        "A: hide the advice, or show it again\n"
        "F: play the advised move\n"
        "P: practice, the advice after your move\n"
        "R: review the last game, or close the review\n"
        "\u2190 \u2192: the previous, the next decision\n"
        "\u2191 \u2193: the previous, the next turn\n"
        "H: your progress over every game\n"
        "W: why the best move is best\n"
        "T: the tutor, asking before a costly move\n"
        "D: the drill of your own mistakes\n"
        "L: the games kept, to open one in the review\n"
        "N, B: in the review, the next and the previous error\n"
        "K: in the progress, the loss by category\n"
        "S: a screen reader says the last advice again\n"
        "Escape: close the progress, else the review");
}

std::string HelpText::about(const AboutFacts& facts) {
    return facts.name + " " + CommandLine::version() + "\n" + facts.purpose + "\n\n" +
           pentova::tr("Free software under the MIT (Expat) licence.") + "\n\n" + facts.dataPlaces;
}

}  // namespace pentova::shell
