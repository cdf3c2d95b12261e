#ifndef PENTOVA_TRAINER_CHARTLOOK_H
#define PENTOVA_TRAINER_CHARTLOOK_H

#include <GraphicsDefs.h>

#include <string>

class BView;

// What the trainer's charts (a game's score, the history's trend) share so
// that they read alike: the small label font, the frame's and the text's
// colours (each at least 4.5:1 against the charts' grey), the line's pen
// and the room left above and below the values.
class ChartLook {
public:
    static constexpr float kLabelSize = 9;
    static constexpr float kLinePen = 2;
    static constexpr double kHeadroom = 5;  // points above and below the values
    static constexpr rgb_color kFrameColor = {90, 90, 90, 255};
    static constexpr rgb_color kTextColor = {0, 0, 0, 255};

    // Sets the labels' font on a chart.
    static void useLabelFont(BView& chart);
    // The values' range [low, high] with the headroom, never below 0.
    static void widen(double& low, double& high);
    // `text` as it fits `width` on `chart`: whole, or cut after the last
    // character that fits and followed by an ellipsis.
    static std::string fitted(const BView& chart, const std::string& text, float width);
};

#endif
