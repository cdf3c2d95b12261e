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
#include "Locale.h"
#include "ResourceFormat.h"
#include "ResourceSource.h"
#include "Result.h"
#include "TerminalEscape.h"
#include "Translate.h"

namespace {

constexpr size_t kReadChunk = 1 << 16;

int fail(const std::string& message) {
    std::cerr << "pentova-rescomp: " << message << "\n";
    return 1;
}

// The whole source, else "PATH: REASON": a stream would take a read error
// (a directory, a failing disk) for the end of the input.
pentova::Result<std::string> readSource(const std::string& path) {
    auto failed = [&path](int error) {
        return pentova::failure(kit::EscapeForTerminal(path) + ": " + std::strerror(error), error);
    };
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    std::string text;
    char buffer[kReadChunk];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            close(fd);
            return failed(saved);
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return text;
}

}  // namespace

// TRANSLATORS: keep the options and the placeholders in <> as they are: they are typed so.
const char* usageText() {
    return pentova::tr(
        "usage: pentova-rescomp <source.txt> <output.rsrc>\n"
        "Compiles a program's resources from their text into the kit's resource image.\n"
        "\n"
        "  --help     this text\n"
        "  --version  the version\n");
}

int main(int argc, char** argv) {
    pentova::Locale::setUp();
    using pentova::shell::CommandLine;
    const char* const usage = usageText();
    if (argc == 2 && CommandLine::standard(argv[1]) != CommandLine::Standard::None)
        return CommandLine::answer(CommandLine::standard(argv[1]), "pentova-rescomp", usage);
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-')
            return CommandLine::refuse("pentova-rescomp",
                                       pentova::format(pentova::tr("unknown argument '%s'"),
                                                       kit::EscapeForTerminal(argv[i]).c_str()),
                                       usage);
    if (argc != 3)
        return CommandLine::refuse("pentova-rescomp", pentova::tr("give a source and an output"),
                                   usage);
    const std::string source = argv[1];
    const std::string output = argv[2];
    const pentova::Result<std::string> text = readSource(source);
    if (!text) return fail(text.error().reason);
    std::istringstream in(*text);

    const auto entries = kit::tools::ResourceSource::parse(in, source);
    if (!entries) return fail(entries.error().reason);
    std::vector<uint8_t> image;
    std::string error;
    if (kit::storage::ResourceFormat::Encode(*entries, &image, &error) != B_OK)
        return fail(kit::EscapeForTerminal(source) + ": " + error);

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
            return fail(kit::EscapeForTerminal(output) + ": " + pentova::tr("cannot write"));
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, output, ec);
    if (ec) {
        std::remove(partial.c_str());
        return fail(kit::EscapeForTerminal(output) + ": " + ec.message());
    }
    return 0;
}
