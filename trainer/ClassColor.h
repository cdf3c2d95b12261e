#ifndef PENTOVA_TRAINER_CLASSCOLOR_H
#define PENTOVA_TRAINER_CLASSCOLOR_H

#include <GraphicsDefs.h>

#include "ErrorClass.h"

// The colour a decision's class is shown in, the same in the table of
// choices and on the chart; each at least 4.5:1 against the panel's grey
// (216) and the charts' lighter one, so also for text.
class ClassColor {
public:
    static rgb_color of(pentova::analysis::ErrorClass::Kind kind) {
        switch (kind) {
            case pentova::analysis::ErrorClass::Inaccuracy:
                return {110, 85, 0, 255};
            case pentova::analysis::ErrorClass::Mistake:
                return {160, 60, 0, 255};
            case pentova::analysis::ErrorClass::Blunder:
                return {175, 0, 0, 255};
            case pentova::analysis::ErrorClass::Best:
                break;
        }
        return {0, 0, 0, 255};
    }
};

#endif
