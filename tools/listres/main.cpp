// pentova-listres: lists the resources of an executable (or of a bare
// resource image) and exports an icon as PNG.
//
//   pentova-listres <file>
//   pentova-listres --export-icon <type> <id> <out.png> [--scale <n>] <file>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>

#include "ColorMap.h"
#include "CommandLine.h"
#include "IconPng.h"
#include "Locale.h"
#include "OutputCheck.h"
#include "ResourceListing.h"
#include "Resources.h"
#include "TerminalEscape.h"
#include "Translate.h"

namespace {

using kit::storage::ResourceFormat;
using kit::storage::Resources;

constexpr int kUsageError = 2;

// Returns the exit status, so that callers can report and leave in one statement.
int fail(const std::string& message) {
    std::cerr << "pentova-listres: " << message << "\n";
    return 1;
}

// TRANSLATORS: keep the options and the placeholders in <> as they are: they are typed so.
const char* usageText() {
    return pentova::tr(
        "usage: pentova-listres <file>\n"
        "       pentova-listres --export-icon <type> <id> <out.png> [--scale <n>] <file>\n"
        "Lists the resources of a program or resource image, or writes one icon as PNG.\n"
        "\n"
        "  --help     this text\n"
        "  --version  the version\n");
}

int usage() {
    std::cerr << usageText();
    return kUsageError;
}

// from_chars stops at the first character it cannot use, so the end pointer is compared too: "12x"
// is refused, "-3" is accepted.
std::optional<int> integer(const std::string& text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}

struct Options {
    std::string file;
    bool exportIcon = false;
    // The numbers stay text until exportIcon, which can then quote them as typed in its messages.
    std::string type;
    std::string id;
    std::string png;
    std::string scale = "1";
    // Tells a typed "--scale 1" from the default, which main needs to refuse a scale without an
    // export.
    bool scaleGiven = false;
};

// False after a usage message; an option given twice is refused rather than
// letting one of the two win silently.
bool parseArgs(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if ((arg == "--export-icon" && o->exportIcon) || (arg == "--scale" && o->scaleGiven)) {
            std::cerr << "pentova-listres: "
                      << pentova::format(pentova::tr("%s given twice: give it once"),
                                         kit::EscapeForTerminal(arg).c_str())
                      << "\n";
            return false;
        }
        if (arg == "--export-icon" && i + 3 < argc) {
            o->exportIcon = true;
            o->type = argv[++i];
            o->id = argv[++i];
            o->png = argv[++i];
        } else if (arg == "--scale" && i + 1 < argc) {
            o->scale = argv[++i];
            o->scaleGiven = true;
        } else if (!arg.empty() && arg[0] != '-' && o->file.empty()) {
            o->file = arg;
        } else {
            if (arg != "--export-icon" && arg != "--scale")
                std::cerr << "pentova-listres: "
                          << pentova::format(pentova::tr("unknown argument '%s'"),
                                             kit::EscapeForTerminal(arg).c_str())
                          << "\n";
            return false;
        }
    }
    return !o->file.empty();
}

int exportIcon(const Options& o, const Resources& resources) {
    // What the user gave is quoted escaped, so each message stays one line.
    const std::string type = kit::EscapeForTerminal(o.type);
    const std::string id = kit::EscapeForTerminal(o.id);
    const std::string file = kit::EscapeForTerminal(o.file);
    uint32_t code = 0;
    if (!ResourceFormat::ParseType(o.type, &code))
        return fail(pentova::format(
            pentova::tr("bad type '%s': expected four characters such as ICON"), type.c_str()));
    const auto number = integer(o.id);
    if (!number) return fail(pentova::format(pentova::tr("bad id '%s'"), id.c_str()));
    const auto scale = integer(o.scale);
    if (!scale || *scale < 1 || *scale > kit::tools::IconPng::kMaxScale)
        return fail(pentova::format(pentova::tr("bad scale '%s': expected 1 to %d"),
                                    kit::EscapeForTerminal(o.scale).c_str(),
                                    kit::tools::IconPng::kMaxScale));
    const auto* entry = resources.Find(code, *number);
    if (!entry)
        return fail(pentova::format(pentova::tr("%s: no '%s' %s resource"), file.c_str(),
                                    type.c_str(), id.c_str()));
    const auto side = static_cast<int>(std::lround(std::sqrt(double(entry->data.size()))));
    if (side == 0 || static_cast<size_t>(side) * static_cast<size_t>(side) != entry->data.size())
        return fail(pentova::format(pentova::tr("%s: '%s' %s is not a square icon"), file.c_str(),
                                    type.c_str(), id.c_str()));
    const pentova::Result<> written =
        kit::tools::IconPng::write(o.png, kit::ColorMap::ToArgb(entry->data), side, *scale);
    return written ? 0 : fail(written.error().reason);
}

}  // namespace

int main(int argc, char** argv) {
    pentova::Locale::setUp();
    pentova::OutputCheck::reserveStandardStreams();
    using pentova::shell::CommandLine;
    if (argc == 2 && CommandLine::standard(argv[1]) != CommandLine::Standard::None)
        return CommandLine::answer(CommandLine::standard(argv[1]), "pentova-listres", usageText());
    Options options;
    if (!parseArgs(argc, argv, &options)) return usage();
    // --scale is the only option that qualifies another one.
    if (options.scaleGiven && !options.exportIcon) {
        std::cerr << "pentova-listres: " << pentova::tr("--scale applies only with --export-icon")
                  << "\n";
        return kUsageError;
    }
    Resources resources;
    if (resources.SetTo(options.file) != B_OK) return fail(resources.Error());
    if (options.exportIcon) return exportIcon(options, resources);
    std::cout << kit::tools::ResourceListing::header() << "\n";
    for (const auto& entry : resources.Entries())
        std::cout << kit::tools::ResourceListing::line(entry) << "\n";
    return pentova::OutputCheck::finish("pentova-listres") ? 0 : 1;
}
