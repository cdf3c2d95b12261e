#ifndef PENTOVA_SHELL_HELPTEXT_H
#define PENTOVA_SHELL_HELPTEXT_H

#include <string>

namespace pentova::shell {

// What a program's about window says of it.
struct AboutFacts {
    std::string name;        // "Pentova"
    std::string purpose;     // one line
    std::string dataPlaces;  // where it keeps its files, or that it keeps none
};

// The help and about windows' texts, kept together so that they read alike.
class HelpText {
public:
    static const char* rules();  // the game's rules and the thirteen categories
    static const char* keys();   // every key of the game and of the trainer
    static std::string about(const AboutFacts& facts);
};

}  // namespace pentova::shell

#endif
