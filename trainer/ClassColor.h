#ifndef PENTOVA_TRAINER_CLASSCOLOR_H
#define PENTOVA_TRAINER_CLASSCOLOR_H

#include <GraphicsDefs.h>

#include "ErrorClass.h"

// The colour a decision's class is shown in, the same in the table of
// choices and on the chart; dark enough for text on the panel.
class ClassColor {
public:
    static rgb_color of(pentova::analysis::ErrorClass::Kind kind) {
        switch (kind) {
            case pentova::analysis::ErrorClass::Inaccuracy:
                return {165, 125, 0, 255};
            case pentova::analysis::ErrorClass::Mistake:
                return {215, 95, 0, 255};
            case pentova::analysis::ErrorClass::Blunder:
                return {195, 0, 0, 255};
            case pentova::analysis::ErrorClass::Best:
                break;
        }
        return {0, 0, 0, 255};
    }
};

#endif
