#ifndef KIT_SERVER_URILIST_H
#define KIT_SERVER_URILIST_H

#include <string>
#include <string_view>
#include <vector>

namespace kit::server {

// The local files named by a text/uri-list (RFC 2483): one URI a line,
// comments skipped, file: URIs percent-decoded once; anything else ignored.
std::vector<std::string> FilePathsFromUriList(std::string_view list);

}  // namespace kit::server

#endif
