#include "Locale.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace pentova {

bool Locale::translating_ = false;

namespace {

bool set(const char* value) { return value && *value; }

// "C", "POSIX", "C.UTF-8", "en", "en_GB.UTF-8", "en@shaw": no translation.
bool untranslated(std::string_view name) {
    if (name == "C" || name == "POSIX" || name.substr(0, 2) == "C.") return true;
    if (name.substr(0, 2) != "en") return false;
    return name.size() == 2 || std::strchr("_.@", name[2]) != nullptr;
}

bool plainC(const char* name) {
    return name && (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0);
}

// /proc/self/exe's directory, empty when it cannot be read.
std::string programDirectory() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string exe(path, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

}  // namespace

std::string Locale::languagesFor(const Environment& env) {
    const char* locale = set(env.lcAll)        ? env.lcAll
                         : set(env.lcMessages) ? env.lcMessages
                         : set(env.lang)       ? env.lang
                                               : nullptr;
    if (plainC(locale)) return {};
    const std::string_view chosen = set(env.language) ? env.language : locale ? locale : "";
    const std::string_view first = chosen.substr(0, chosen.find(':'));
    if (first.empty() || untranslated(first)) return {};
    return std::string(chosen);
}

std::string Locale::catalogueDirectory() {
    const std::string dir = programDirectory();
    constexpr std::string_view kBuildTree = PENTOVA_BUILD_TREE "/";
    if (dir.empty()) return PENTOVA_BUILD_LOCALEDIR;
    if ((dir + "/").compare(0, kBuildTree.size(), kBuildTree) == 0) return PENTOVA_BUILD_LOCALEDIR;
    return dir + "/" PENTOVA_LOCALEDIR_FROM_PROGRAM;
}

void Locale::setUp() {
    Environment env;
    env.language = std::getenv("LANGUAGE");
    env.lcAll = std::getenv("LC_ALL");
    env.lcMessages = std::getenv("LC_MESSAGES");
    env.lang = std::getenv("LANG");
    const std::string languages = languagesFor(env);
    translating_ = !languages.empty();
    if (!translating_) return;

    setlocale(LC_CTYPE, "");
    // gettext ignores LANGUAGE under the C locale, which is what an unset LANG
    // or a locale missing from the system leaves: C.UTF-8 is always there and
    // lets the language list choose.
    const char* messages = setlocale(LC_MESSAGES, "");
    if (!messages || plainC(messages)) {
        setlocale(LC_MESSAGES, "C.UTF-8");
        if (!set(env.language)) setenv("LANGUAGE", languages.c_str(), 1);
    }
    bindtextdomain(kTextDomain, catalogueDirectory().c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
}

}  // namespace pentova
