#include "TrainerKeys.h"

#include <InterfaceDefs.h>

#include "TrainerPages.h"

namespace {

BMessage by(uint32 what, int32 value) {
    BMessage m(what);
    m.AddInt32("by", value);
    return m;
}

std::optional<BMessage> reviewKey(int8 byte) {
    switch (byte) {
        case B_LEFT_ARROW:
            return by(kReviewStep, -1);
        case B_RIGHT_ARROW:
            return by(kReviewStep, 1);
        case B_UP_ARROW:
            return by(kReviewTurnStep, -1);
        case B_DOWN_ARROW:
            return by(kReviewTurnStep, 1);
        case B_ESCAPE:
            return BMessage(kOpenReview);
        default:
            break;
    }
    if ((byte | 0x20) == kNextErrorKey) return by(kReviewError, 1);
    if ((byte | 0x20) == kPreviousErrorKey) return by(kReviewError, -1);
    return std::nullopt;
}

std::optional<BMessage> recordsKey(int8 byte) {
    switch (byte) {
        case B_UP_ARROW:
            return by(kRecordStep, -1);
        case B_DOWN_ARROW:
            return by(kRecordStep, 1);
        case B_ENTER:
            return BMessage(kOpenRecord);
        case B_ESCAPE:
            return BMessage(kToggleRecords);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<BMessage> TrainerKeys::messageFor(int8 byte, TrainerMode::Page page) {
    using Page = TrainerMode::Page;
    if (page == Page::History && byte == B_ESCAPE) return BMessage(kToggleHistory);
    if (page == Page::History && (byte | 0x20) == kLossesKey) return BMessage(kToggleLosses);
    if (page == Page::Review)
        if (auto m = reviewKey(byte)) return m;
    if (page == Page::Records)
        if (auto m = recordsKey(byte)) return m;
    switch (byte | 0x20) {
        case kAdviceKey:
            return BMessage(kToggleAdvice);
        case kPracticeKey:
            return BMessage(kTogglePractice);
        case kReviewKey:
            return BMessage(kOpenReview);
        case kHistoryKey:
            return BMessage(kToggleHistory);
        case kRecordsKey:
            return BMessage(kToggleRecords);
        default:
            return std::nullopt;
    }
}
