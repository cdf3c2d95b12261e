#ifndef PENTOVA_TRAINER_TUTORQUESTION_H
#define PENTOVA_TRAINER_TUTORQUESTION_H

#include <Alert.h>

// The tutor's modal question, keyboard first: Enter and Escape take the
// move back (the safe answer is the default), P plays it anyway.
class TutorQuestion : public BAlert {
public:
    static constexpr int32 kPlay = 0;
    static constexpr int32 kTakeBack = 1;
    static constexpr char kPlayKey = 'p';

    explicit TutorQuestion(const char* question);
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    // Shows the question and waits: true when the move is to be played.
    static bool ask(const char* question);
};

#endif
