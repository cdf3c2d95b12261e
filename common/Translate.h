#ifndef PENTOVA_COMMON_TRANSLATE_H
#define PENTOVA_COMMON_TRANSLATE_H

// The player's language: every text a user reads goes through these, and the
// build's xgettext run collects their literal arguments into po/'s template.
// Until Locale::setUp() chose a language other than English they return their
// argument itself, without a look-up.

#include <string>

namespace pentova {

// The translation of msgid.
const char* tr(const char* msgid) __attribute__((format_arg(1)));

// The same, for an English word with more than one meaning: context tells
// them apart ("die" the cube, "hold" the button).
const char* trc(const char* context, const char* msgid) __attribute__((format_arg(2)));

// The form for count n: one is the English singular, many its plural.
const char* trn(const char* one, const char* many, unsigned long n) __attribute__((format_arg(1)))
__attribute__((format_arg(2)));

const char* trcn(const char* context, const char* one, const char* many, unsigned long n)
    __attribute__((format_arg(2))) __attribute__((format_arg(3)));

// printf into a string, for translated patterns ("Die %d: %s"); translations
// may reorder the arguments with %1$d.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// Marks a literal for the template where it is stored, not shown; tr() it
// where it is shown.
constexpr const char* noop(const char* msgid) { return msgid; }
constexpr const char* noopc(const char* /*context*/, const char* msgid) { return msgid; }

}  // namespace pentova

#endif
