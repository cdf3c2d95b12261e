#ifndef PENTOVA_TOOLS_LISTRES_RESOURCELISTING_H
#define PENTOVA_TOOLS_LISTRES_RESOURCELISTING_H

// One line per resource: type code, id, name, size and, for the kinds the kit
// knows, the contents.

#include <string>
#include <vector>

#include "ResourceFormat.h"

namespace kit::tools {

class ResourceListing {
public:
    static std::string header();
    static std::string line(const kit::storage::ResourceEntry& entry);
    // Text of a string resource: quoted and escaped, the terminating zero
    // dropped; bytes after an inner zero are shown as escapes too.
    static std::string quoteString(const std::vector<uint8_t>& data);
    static std::string contents(const kit::storage::ResourceEntry& entry);
};

}  // namespace kit::tools

#endif
