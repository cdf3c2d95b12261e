#ifndef PENTOVA_TESTS_TOOLS_TOOLRUN_H
#define PENTOVA_TESTS_TOOLS_TOOLRUN_H

// Runs a command line with no standard input and collects what it printed.

#include <cstdint>
#include <string>
#include <vector>

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;

    static ToolRun Run(const std::string& command);
};

// A private directory, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    std::string Write(const std::string& name, const std::string& text) const;
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::string ReadText(const std::string& path);

#endif
