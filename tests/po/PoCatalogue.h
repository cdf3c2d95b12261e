#ifndef PENTOVA_TESTS_PO_POCATALOGUE_H
#define PENTOVA_TESTS_PO_POCATALOGUE_H

// A .po or .pot file read as gettext's tools write it, for checking
// translations against the template.

#include <map>
#include <string>
#include <utility>
#include <vector>

class PoCatalogue {
public:
    struct Entry {
        std::string context;
        std::string id;
        std::string plural;              // empty without a plural
        std::vector<std::string> texts;  // msgstr, or msgstr[0..n-1]
        bool fuzzy = false;
        bool cFormat = false;
        int line = 0;
    };
    using Key = std::pair<std::string, std::string>;  // context, id

    // False with *error set when the file cannot be read or parsed.
    bool read(const std::string& path, std::string* error);

    const std::map<Key, Entry>& entries() const { return entries_; }
    // The header's value for field ("Plural-Forms"), empty when missing.
    std::string header(const std::string& field) const;

private:
    std::map<Key, Entry> entries_;
    std::string header_;
};

#endif
