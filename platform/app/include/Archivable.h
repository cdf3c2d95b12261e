#ifndef _ARCHIVABLE_H
#define _ARCHIVABLE_H

#include <SupportDefs.h>

// Root of the kit's object classes.
class BArchivable {
public:
    BArchivable() = default;
    virtual ~BArchivable() = default;
};

#endif
