#include "CommandLine.h"

#include <cstdio>

#include "OutputCheck.h"
#include "Translate.h"

namespace pentova::shell {

namespace {
constexpr int kOutputLost = 1;
}

CommandLine::Standard CommandLine::standard(const std::string& argument) {
    if (argument == "--help" || argument == "-h") return Standard::Help;
    if (argument == "--version") return Standard::Version;
    return Standard::None;
}

int CommandLine::answer(Standard which, const char* program, const char* usage) {
    if (which == Standard::Version)
        std::printf("%s %s\n", program, version());
    else
        std::fputs(usage, stdout);
    return OutputCheck::finish(program) ? 0 : kOutputLost;
}

int CommandLine::refuse(const char* program, const std::string& why, const char* usage) {
    // The usage line alone; --help has the rest.
    const std::string text = usage;
    const std::string line = text.substr(0, text.find('\n'));
    std::fprintf(stderr, "%s: %s\n%s %s\n", program, why.c_str(), line.c_str(),
                 pentova::tr("(--help tells more)"));
    return kUsageStatus;
}

const char* CommandLine::version() { return PENTOVA_VERSION; }

}  // namespace pentova::shell
