#ifndef _HANDLER_H
#define _HANDLER_H

#include <Archivable.h>

#include <string>

class BLooper;
class BMessage;

// Something that receives messages on its looper's thread.
class BHandler : public BArchivable {
public:
    explicit BHandler(const char* name = NULL);
    ~BHandler() override;

    BHandler(const BHandler&) = delete;
    BHandler& operator=(const BHandler&) = delete;

    // Default: ignores the message.
    virtual void MessageReceived(BMessage* message);

    BLooper* Looper() const;
    void SetName(const char* name);
    const char* Name() const;  // NULL when the handler has no name

private:
    friend class BLooper;

    std::string name_;
    bool has_name_ = false;
    BLooper* looper_ = nullptr;
};

#endif
