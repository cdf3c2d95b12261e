// pentova-rescomp: compiles a readable resource source into the kit's binary
// resource image.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "CommandLine.h"
#include "ResourceFormat.h"
#include "ResourceSource.h"

namespace {

constexpr size_t kReadChunk = 1 << 16;

int fail(const std::string& message) {
    std::cerr << "pentova-rescomp: " << message << "\n";
    return 1;
}

// The whole source, or false with errno set: a stream would take a read error
// (a directory, a failing disk) for the end of the input.
bool readSource(const std::string& path, std::string* text) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[kReadChunk];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            close(fd);
            errno = saved;
            return false;
        }
        text->append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return true;
}

}  // namespace

const char kUsage[] =
    "usage: pentova-rescomp <source.txt> <output.rsrc>\n"
    "Compiles a program's resources from their text into the kit's resource image.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n";

int main(int argc, char** argv) {
    using pentova::shell::CommandLine;
    if (argc == 2 && CommandLine::standard(argv[1]) != CommandLine::Standard::None)
        return CommandLine::answer(CommandLine::standard(argv[1]), "pentova-rescomp", kUsage);
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-')
            return CommandLine::refuse("pentova-rescomp",
                                       std::string("unknown argument '") + argv[i] + "'", kUsage);
    if (argc != 3)
        return CommandLine::refuse("pentova-rescomp", "give a source and an output", kUsage);
    const std::string source = argv[1];
    const std::string output = argv[2];
    std::string text;
    if (!readSource(source, &text)) return fail(source + ": " + std::strerror(errno));
    std::istringstream in(text);

    std::vector<kit::storage::ResourceEntry> entries;
    std::string error;
    if (!kit::tools::ResourceSource::parse(in, source, &entries, &error)) return fail(error);
    std::vector<uint8_t> image;
    if (!kit::storage::ResourceFormat::Encode(entries, &image, &error))
        return fail(source + ": " + error);

    // Written beside the target and renamed, so a failed run never leaves a
    // half-written image for the build to embed.
    const std::string partial = output + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()),
                  static_cast<std::streamsize>(image.size()));
        out.close();
        if (!out) {
            std::remove(partial.c_str());
            return fail(output + ": cannot write");
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, output, ec);
    if (ec) {
        std::remove(partial.c_str());
        return fail(output + ": " + ec.message());
    }
    return 0;
}
