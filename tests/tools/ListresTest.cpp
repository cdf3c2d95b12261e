#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include "ColorMap.h"
#include "Resources.h"
#include "ToolRun.h"

using kit::ColorMap;
using kit::storage::Resources;

namespace {

constexpr size_t kHeaderSize = 24;
// Where Claiming overwrites the header's four-byte size, in bytes 12 to 15.
constexpr size_t kSizeField = 12;
// 64 * 2^30 bytes. The operand is widened first, as the shift would overflow an int.
constexpr uintmax_t kHugeFile = uintmax_t{64} << 30;
// 4026531840 bytes, which is 3.75 * 2^30 and still fits the 32-bit size field.
constexpr uint32_t kHugeClaim = 0xF0000000;

// Compared byte for byte, so a change to the tool's column widths or wording has to be made here
// as well.
const char* const kListing =
    "type       id  name                   size  contents\n"
    "'MIMS'      1  BEOS:APP_SIG              1  \"\"\n"
    "'MIMS'      2  BEOS:TYPE                35  \"application/x-vnd.Be-elfexecutable\"\n"
    "'APPV'      1  BEOS:APP_VERSION        340  version 0.0.0 development 0 short \"\" long \"\"\n"
    "'ICON'    101  BEOS:L:STD_ICON        1024  icon 32x32\n"
    "'MICN'    101  BEOS:M:STD_ICON         256  icon 16x16\n";

ToolRun Listres(const std::string& args) { return ToolRun::Run(std::string(LISTRES) + " " + args); }

struct Png {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Setting the format between the two read calls makes libpng convert whatever the file stores to
// four bytes a pixel, so a 32x32 icon fills 4096 bytes.
bool ReadPng(const std::string& path, Png* png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    png->width = static_cast<int>(image.width);
    png->height = static_cast<int>(image.height);
    png->rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, png->rgba.data(), 0, nullptr) != 0;
}

// Writes a spoiled copy of the probe. A keep of 0 leaves the length alone; any other value cuts
// the copy to that many bytes.
std::string Damaged(const ScratchDir& dir, const char* name, size_t keep, bool flipInResources) {
    std::string bytes = ReadText(EMBED_PROBE);
    // Flips the O of the last BEOS:TYPE to a lower-case o (0x4F to 0x6F). Length and layout stay
    // as they were, so only the checksum can give the change away. The probe has to contain that
    // name.
    if (flipInResources) bytes[bytes.rfind("BEOS:TYPE") + 2] ^= 0x20;
    if (keep) bytes.resize(keep);
    return dir.Write(name, bytes);
}

// The compiler's image with extra bytes after it, or grown sparse to a size no
// reader may allocate.
std::string Grown(const ScratchDir& dir, const char* name, const std::string& tail,
                  uintmax_t sparseSize) {
    const std::string path = dir.Write(name, ReadText(RESOURCE_IMAGE) + tail);
    // Extends the file with zeros up to the given size; 0 means no growth.
    if (sparseSize) std::filesystem::resize_file(path, sparseSize);
    return path;
}

// An image header that claims size bytes, in a sparse file that long.
std::string Claiming(const ScratchDir& dir, const char* name, uint32_t size) {
    std::string header = ReadText(RESOURCE_IMAGE).substr(0, kHeaderSize);
    // Lowest byte first: 0xF0000000 is stored as 00 00 00 F0.
    for (int i = 0; i < 4; i++) header[kSizeField + i] = static_cast<char>(size >> (8 * i));
    const std::string path = dir.Write(name, header);
    // The file is made as long as the header claims, so the size agrees with the file and the
    // limit is what has to stop the tool.
    std::filesystem::resize_file(path, size);
    return path;
}

}  // namespace

TEST(Listres, ListsExactlyTheFiveResourcesOfAnExecutable) {
    // An executable and a bare resource image have to give the same listing.
    for (const char* file : {EMBED_PROBE, RESOURCE_IMAGE}) {
        const ToolRun run = Listres(file);
        EXPECT_EQ(run.status, 0) << file << ": " << run.err;
        EXPECT_EQ(run.out, kListing) << file;
        EXPECT_EQ(run.err, "");
    }
}

TEST(Listres, UnreadableFilesGiveOneLineAndFail) {
    ScratchDir dir;
    const struct {
        const char* name;
        std::string file;
        const char* reason;
    } cases[] = {
        {"missing", dir.Path("absent"), "No such file or directory"},
        {"directory", dir.Path(), "not a regular file"},
        {"text", dir.Write("notes.txt", "just text\n"), "not an ELF executable"},
        {"executable without resources", LISTRES,
         "no .rsrc section: the file carries no resources"},
        {"truncated", Damaged(dir, "cut", 3000, false), "damaged ELF file"},
        {"changed resource byte", Damaged(dir, "flipped", 0, true), "checksum mismatch"},
        {"trailing bytes", Grown(dir, "trailing", "junk", 0), "4 bytes of trailing data after the"},
        {"64 GB image", Grown(dir, "huge", "", kHugeFile), "bytes of trailing data"},
        {"claims 3.75 GB", Claiming(dir, "claims", kHugeClaim), "over the limit"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Listres(c.file);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the tool's name and the file.
        EXPECT_EQ(run.err.rfind("pentova-listres: " + c.file + ": ", 0), 0u)
            << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        // The first newline being the last character means exactly one line. Empty text would pass
        // this check, as both sides become npos, but the prefix check above fails for it.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name << ": one line";
    }
}

TEST(Listres, ExportErrors) {
    ScratchDir dir;
    const std::string out = dir.Path("icon.png");
    const std::string probe = EMBED_PROBE;
    // Status 2 stands for a misused command line, 1 for a well-formed request that cannot be
    // carried out.
    const struct {
        std::string args;
        int status;
        const char* reason;
    } cases[] = {
        {"", 2, "usage:"},
        {"--export-icon ICON 101 " + out, 2, "usage:"},
        {"--bogus " + probe, 2, "usage:"},
        {"--scale 2 " + probe, 2, "--scale applies only with --export-icon"},
        {probe + " --scale 2", 2, "--scale applies only with --export-icon"},
        {"--export-icon ICON 101 " + out + " --scale 2 --scale 3 " + probe, 2,
         "--scale given twice"},
        {"--export-icon ICON 101 " + out + " --export-icon ICON 101 " + out + " " + probe, 2,
         "--export-icon given twice"},
        {"--export-icon ICONS 101 " + out + " " + probe, 1, "bad type 'ICONS'"},
        {"--export-icon ICON x " + out + " " + probe, 1, "bad id 'x'"},
        {"--export-icon ICON 7 " + out + " " + probe, 1, "no 'ICON' 7 resource"},
        {"--export-icon MIMS 2 " + out + " " + probe, 1, "'MIMS' 2 is not a square icon"},
        {"--export-icon ICON 101 " + out + " --scale 0 " + probe, 1, "bad scale '0'"},
        {"--export-icon ICON 101 " + dir.Path("no/dir/x.png") + " " + probe, 1, "x.png"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Listres(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << ": " << run.err;
        // A failed export must leave no file behind. The cases share one directory, so a file left
        // by one would fail the later ones too.
        EXPECT_FALSE(std::ifstream(out).good()) << c.args;
    }
}

// Exported pixels map back to the very indices the resource holds.
TEST(Listres, ExportedIconsRoundTripThroughTheColourMap) {
    Resources resources;
    ASSERT_EQ(resources.SetTo(EMBED_PROBE), B_OK);
    const struct {
        const char* type;
        uint32_t code;
        int side;
        int scale;
    } cases[] = {
        {"ICON", 0x49434F4E, 32, 1}, {"MICN", 0x4D49434E, 16, 1}, {"ICON", 0x49434F4E, 32, 3}};
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string out = dir.Path("icon.png");
        const ToolRun run = Listres(std::string("--export-icon ") + c.type + " 101 " + out +
                                    " --scale " + std::to_string(c.scale) + " " + EMBED_PROBE);
        ASSERT_EQ(run.status, 0) << run.err;
        Png png;
        ASSERT_TRUE(ReadPng(out, &png)) << c.type;
        ASSERT_EQ(png.width, c.side * c.scale);
        ASSERT_EQ(png.height, c.side * c.scale);
        const auto& indices = resources.Find(c.code, 101)->data;
        int mismatches = 0;
        for (int y = 0; y < png.height; y++)
            for (int x = 0; x < png.width; x++) {
                const uint8_t* p = &png.rgba[(static_cast<size_t>(y) * png.width + x) * 4];
                const uint8_t original =
                    indices[static_cast<size_t>(y / c.scale) * c.side + x / c.scale];
                const uint8_t back =
                    p[3] == 0 ? ColorMap::kTransparent : ColorMap::IndexFor({p[0], p[1], p[2]});
                const bool opaqueOrClear = p[3] == 0 || p[3] == 255;
                if (!opaqueOrClear ||
                    (back != original && ColorMap::Color(back) != ColorMap::Color(original)))
                    mismatches++;
            }
        EXPECT_EQ(mismatches, 0) << c.type << " scale " << c.scale;
    }
}
