#include "Translate.h"

#include <libintl.h>

#include <cstdarg>
#include <cstdio>

#include "Locale.h"

namespace pentova {

namespace {

// gettext's key for a message with a context: "context\004msgid".
constexpr char kContextGlue = '\004';

const char* lookUpInContext(const char* context, const char* msgid, const char* plural,
                            unsigned long n) {
    std::string key(context);
    key += kContextGlue;
    key += msgid;
    const char* found = plural ? dngettext(Locale::kTextDomain, key.c_str(), plural, n)
                               : dgettext(Locale::kTextDomain, key.c_str());
    // Untranslated, gettext hands back the key itself (or the plural).
    if (found == key.c_str()) return msgid;
    return found;
}

}  // namespace

const char* tr(const char* msgid) {
    return Locale::translating() ? dgettext(Locale::kTextDomain, msgid) : msgid;
}

const char* trc(const char* context, const char* msgid) {
    return Locale::translating() ? lookUpInContext(context, msgid, nullptr, 0) : msgid;
}

const char* trn(const char* one, const char* many, unsigned long n) {
    if (Locale::translating()) return dngettext(Locale::kTextDomain, one, many, n);
    return n == 1 ? one : many;
}

const char* trcn(const char* context, const char* one, const char* many, unsigned long n) {
    if (Locale::translating()) return lookUpInContext(context, one, many, n);
    return n == 1 ? one : many;
}

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string out;
    if (length > 0) {
        out.resize(static_cast<size_t>(length));
        std::vsnprintf(out.data(), out.size() + 1, pattern, again);
    }
    va_end(again);
    return out;
}

}  // namespace pentova
