#ifndef PENTOVA_SHELL_COMMANDLINE_H
#define PENTOVA_SHELL_COMMANDLINE_H

#include <string>

namespace pentova::shell {

// The options every program of the game takes alike.
class CommandLine {
public:
    enum class Standard { None, Help, Version };

    // "--help" and "-h", or "--version".
    static Standard standard(const std::string& argument);
    // The usage text or "program 1.0.0" on standard output: the exit status.
    static int answer(Standard which, const char* program, const char* usage);
    // "program: why" and the usage's first line on standard error: the usage
    // status, 2.
    static int refuse(const char* program, const std::string& why, const char* usage);
    static const char* version();

    static constexpr int kUsageStatus = 2;
};

}  // namespace pentova::shell

#endif
