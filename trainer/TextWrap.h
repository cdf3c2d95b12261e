#ifndef PENTOVA_TRAINER_TEXTWRAP_H
#define PENTOVA_TRAINER_TEXTWRAP_H

#include <string>
#include <vector>

class BView;

// Breaks a line of text at spaces into lines no wider than `width` in the
// font of `view`; a word wider than that is broken where it must be.
class TextWrap {
public:
    static std::vector<std::string> lines(const BView& view, const std::string& text, float width);
};

#endif
