#include <gtest/gtest.h>

#include <filesystem>

#include "Resources.h"
#include "ToolRun.h"

using kit::storage::AppVersion;
using kit::storage::ResourceFormat;
using kit::storage::Resources;

namespace {

const std::string kMimsHeader = "resource 'MIMS' 1 \"x\"\n";

// Gives rows lines of side pixels with single spaces between them: IconRows(3, 2) is "ff ff ff"
// twice. Fewer rows than side makes an icon that ends too early, as the missing rows case needs.
std::string IconRows(int side, int rows, const std::string& pixel = "ff") {
    std::string text;
    for (int y = 0; y < rows; y++) {
        for (int x = 0; x < side; x++) text += (x ? " " : "") + pixel;
        text += "\n";
    }
    return text;
}

}  // namespace

TEST(Rescomp, BadSourcesNameTheLineAndTheFault) {
    const struct {
        const char* name;
        std::string source;
        const char* message;  // the start of what follows "<file>:"
    } cases[] = {
        {"unknown type", "resource 'MIM' 1 \"x\"\nstring \"\"\n", "1: unknown type 'MIM'"},
        {"id not a number", "resource 'MIMS' one \"x\"\n", "1: bad id 'one'"},
        {"id too large", "resource 'MIMS' 2147483648 \"x\"\n", "1: bad id"},
        {"header incomplete", "resource 'MIMS' 1\n",
         "1: expected: resource 'TYPE' <id> \"<name>\""},
        {"unknown keyword", kMimsHeader + "strin \"a\"\n", "2: unknown keyword 'strin'"},
        {"contents outside", "# nothing yet\nstring \"a\"\n", "2: 'string' outside a resource"},
        {"unterminated", kMimsHeader + "string \"abc\n", "2: unterminated quote"},
        {"unknown escape", kMimsHeader + "string \"a\\q\"\n", "2: unknown escape \\q"},
        {"no contents at end", kMimsHeader, "1: resource 'MIMS' 1 has no contents"},
        {"no contents before next", kMimsHeader + "resource 'MIMS' 2 \"y\"\n",
         "2: resource 'MIMS' 1 has no contents"},
        {"duplicate", kMimsHeader + "string \"\"\n\nresource 'MIMS' 1 \"y\"\nstring \"\"\n",
         "5: duplicate resource 'MIMS' 1 (first on line 1)"},
        {"large icon of the wrong size", "resource 'ICON' 101 \"i\"\nicon 16\n" + IconRows(16, 16),
         "2: wrong icon size 16: 'ICON' icons are 32 x 32"},
        {"mini icon of the wrong size", "resource 'MICN' 101 \"i\"\nicon 32\n",
         "2: wrong icon size 32"},
        {"bad hex", "resource 'TEST' 1 \"i\"\nicon 2\nff ff\nff zz\n", "4: bad hex pixel 'zz'"},
        {"index out of range", "resource 'TEST' 1 \"i\"\nicon 2\nff 1ff\nff ff\n",
         "3: bad hex pixel '1ff'"},
        {"negative index", "resource 'TEST' 1 \"i\"\nicon 2\nff -1\nff ff\n",
         "3: bad hex pixel '-1'"},
        {"short row", "resource 'TEST' 1 \"i\"\nicon 2\nff\n",
         "3: icon row 1 has 1 pixels, expected 2"},
        {"missing rows", "resource 'TEST' 1 \"i\"\nicon 3\n" + IconRows(3, 2),
         "4: icon ends after 2 of 3 rows"},
        {"bad version", "resource 'APPV' 1 \"v\"\nversion 1.2 development 0 \"\" \"\"\n",
         "2: bad version number '1.2'"},
        {"unknown variety", "resource 'APPV' 1 \"v\"\nversion 1.2.3 omega 0 \"\" \"\"\n",
         "2: unknown variety 'omega'"},
        {"short text too long",
         "resource 'APPV' 1 \"v\"\nversion 1.2.3 final 0 \"" + std::string(64, 's') + "\" \"\"\n",
         "2: short text longer than 63 bytes"},
    };
    // A new directory for each case keeps an output left by one case from being blamed on the
    // next.
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string source = dir.Write("bad.txt", c.source);
        const std::string output = dir.Path("out.rsrc");
        const ToolRun run = ToolRun::Run(std::string(RESCOMP) + " " + source + " " + output);
        EXPECT_EQ(run.status, 1) << c.name;
        // Only the start of the message is compared, so a table entry may stop early: "1: bad id"
        // matches whatever the compiler adds after it.
        const std::string start = "pentova-rescomp: " + source + ":" + c.message;
        EXPECT_EQ(run.err.substr(0, start.size()), start) << c.name;
        // The first newline must also be the last character, which allows exactly one line. An
        // empty text would pass here, since size() - 1 wraps round to npos, but the comparison
        // above has already failed it.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name << ": one line: " << run.err;
        EXPECT_FALSE(std::filesystem::exists(output)) << c.name << ": no output is left behind";
        // A failed run must not leave the output under its own name or under that name with
        // ".partial" added.
        EXPECT_FALSE(std::filesystem::exists(output + ".partial")) << c.name;
    }
}

TEST(Rescomp, FileAndUsageErrors) {
    ScratchDir dir;
    const std::string good = dir.Write("good.txt", kMimsHeader + "string \"a\"\n");
    const struct {
        std::string args;
        int status;
        std::string err;
    } cases[] = {
        {dir.Path("absent.txt") + " " + dir.Path("o"), 1,
         "pentova-rescomp: " + dir.Path("absent.txt") + ": No such file or directory\n"},
        {good + " " + dir.Path("no/such/dir/o"), 1,
         "pentova-rescomp: " + dir.Path("no/such/dir/o") + ": cannot write\n"},
        {dir.Path() + " " + dir.Path("o"), 1,
         "pentova-rescomp: " + dir.Path() + ": Is a directory\n"},
        {good, 2,
         "pentova-rescomp: give a source and an output\n"
         "usage: pentova-rescomp <source.txt> <output.rsrc> (--help tells more)\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = ToolRun::Run(std::string(RESCOMP) + " " + c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_EQ(run.err, c.err) << c.args;
        EXPECT_FALSE(std::filesystem::exists(dir.Path("o"))) << c.args << ": nothing written";
    }
}

TEST(Rescomp, CompilesEveryKindOfContents) {
    ScratchDir dir;
    std::string source =
        "# comments and blank lines are skipped\n\n"
        "resource 'MIMS' -3 \"with \\\"quotes\\\"\"   # trailing comment\n"
        "string \"tab\\there\\\\\"\n"
        "resource 'APPV' 1 \"BEOS:APP_VERSION\"\n"
        "version 4.5.6 golden_master 7 \"short\" \"a longer text\"\n"
        "resource 'TEST' 9 \"pixels\"\n"
        "icon 2\n"
        "00 1f\n"
        "F8 ff\n";
    const std::string output = dir.Path("out.rsrc");
    const ToolRun run =
        ToolRun::Run(std::string(RESCOMP) + " " + dir.Write("s.txt", source) + " " + output);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    Resources r;
    ASSERT_EQ(r.SetTo(output), B_OK) << r.Error();
    ASSERT_EQ(r.Entries().size(), 3u);
    const auto* text = r.Find(0x4D494D53, -3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name, "with \"quotes\"");
    const std::string expected = "tab\there\\";
    std::vector<uint8_t> bytes(expected.begin(), expected.end());
    bytes.push_back(0);
    EXPECT_EQ(text->data, bytes);

    AppVersion v;
    ASSERT_TRUE(ResourceFormat::DecodeVersion(r.Find(0x41505056, 1)->data, &v));
    EXPECT_EQ(v.major, 4u);
    EXPECT_EQ(v.middle, 5u);
    EXPECT_EQ(v.minor, 6u);
    EXPECT_EQ(v.variety, 4u);
    EXPECT_EQ(v.internal, 7u);
    EXPECT_EQ(v.shortInfo, "short");
    EXPECT_EQ(v.longInfo, "a longer text");

    EXPECT_EQ(r.Find(0x54455354, 9)->data, (std::vector<uint8_t>{0x00, 0x1f, 0xf8, 0xff}));
}
