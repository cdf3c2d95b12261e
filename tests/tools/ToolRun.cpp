/*
 * Runs a shell command through popen, taking its standard output from the pipe and its standard
 * error from a scratch file, which is read once pclose has waited for the command to end.
 */
#include "ToolRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

ToolRun ToolRun::Run(const std::string& command) {
    ScratchDir dir;
    const std::string err = dir.Path("stderr");
    ToolRun run;
    FILE* pipe = popen((command + " </dev/null 2>" + err).c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    // A command that did not exit normally gives -1, the same status as when popen fails.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadText(err);
    return run;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
