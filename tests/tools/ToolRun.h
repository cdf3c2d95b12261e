#ifndef PENTOVA_TESTS_TOOLS_TOOLRUN_H
#define PENTOVA_TESTS_TOOLS_TOOLRUN_H

// Runs a command line with no standard input and collects what it printed.

#include <cstdint>
#include <string>
#include <vector>

#include "ScratchDir.h"

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;

    static ToolRun Run(const std::string& command);
};

std::string ReadText(const std::string& path);

#endif
