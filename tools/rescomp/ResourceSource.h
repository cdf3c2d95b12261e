#ifndef PENTOVA_TOOLS_RESCOMP_RESOURCESOURCE_H
#define PENTOVA_TOOLS_RESCOMP_RESOURCESOURCE_H

// The readable resource source: one block per resource.
//
//   # comment
//   resource 'MIMS' 2 "BEOS:TYPE"
//   string "application/x-vnd.Be-elfexecutable"
//
//   resource 'APPV' 1 "BEOS:APP_VERSION"
//   version 0.0.0 development 0 "short text" "long text"
//
//   resource 'ICON' 101 "BEOS:L:STD_ICON"
//   icon 32
//   ff ff 00 ...        (32 rows of 32 colour-map indices in hex; ff transparent)
//
// Strings take the escapes \" \\ \n \t. A string resource is stored with its
// terminating zero. 'ICON' icons are 32 x 32 and 'MICN' icons 16 x 16.

#include <istream>
#include <string>
#include <vector>

#include "ResourceFormat.h"
#include "Result.h"

namespace kit::tools {

class ResourceSource {
public:
    // The resources in order, else "<name>:<line>: <reason>" (the name
    // escaped for a terminal).
    static pentova::Result<std::vector<kit::storage::ResourceEntry>> parse(std::istream& in,
                                                                           const std::string& name);
};

}  // namespace kit::tools

#endif
