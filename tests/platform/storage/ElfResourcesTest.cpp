#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "Resources.h"
#include "ScratchDir.h"

using kit::storage::ResourceEntry;
using kit::storage::Resources;

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Section layout of the probe, read here independently of the reader.
struct Layout {
    Elf64_Ehdr eh;
    size_t rsrcHeader = 0;  // file offset of the .rsrc section header
    Elf64_Shdr rsrc;
    Elf64_Shdr names;
};

// Walks the section header table and matches each name against ".rsrc". Offsets are used
// unchecked, so pass only an intact 64-bit image in the host's byte order; damage a copy
// afterwards. Without a .rsrc section, rsrc and rsrcHeader stay zero.
Layout Parse(const std::vector<uint8_t>& f) {
    Layout l{};
    std::memcpy(&l.eh, f.data(), sizeof l.eh);
    // e_shstrndx is the index of the section that holds the section names. It must be loaded
    // before the loop, which looks up each sh_name as an offset into it.
    std::memcpy(&l.names, f.data() + l.eh.e_shoff + l.eh.e_shstrndx * sizeof(Elf64_Shdr),
                sizeof l.names);
    for (int i = 0; i < l.eh.e_shnum; i++) {
        Elf64_Shdr sh;
        const size_t at = l.eh.e_shoff + i * sizeof sh;
        std::memcpy(&sh, f.data() + at, sizeof sh);
        if (std::strcmp(reinterpret_cast<const char*>(f.data() + l.names.sh_offset + sh.sh_name),
                        ".rsrc") == 0) {
            l.rsrc = sh;
            l.rsrcHeader = at;
        }
    }
    return l;
}

// Reads the file on the first call and returns the same bytes from then on. Callers that change
// them must take a copy, as "auto bytes = Probe()" does.
const std::vector<uint8_t>& Probe() {
    static const std::vector<uint8_t> bytes = ReadFile(EMBED_PROBE);
    return bytes;
}

// Overwrites sizeof(T) bytes in place, in host byte order and at any alignment. Callers name T
// explicitly so that the width matches the header field; a plain literal such as 40 would
// otherwise write four bytes over a two-byte field. The range must lie inside the vector, which is
// not grown.
template <typename T>
void Poke(std::vector<uint8_t>* f, size_t at, T value) {
    std::memcpy(f->data() + at, &value, sizeof value);
}

// Order counts: the same entries in a different sequence compare as unequal.
bool SameEntries(const std::vector<ResourceEntry>& a, const std::vector<ResourceEntry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].type != b[i].type || a[i].id != b[i].id || a[i].name != b[i].name ||
            a[i].data != b[i].data)
            return false;
    return true;
}

}  // namespace

TEST(ElfResources, ReadsTheSectionOfALinkedExecutable) {
    Resources r;
    ASSERT_EQ(r.SetTo(EMBED_PROBE), B_OK) << r.Error();
    const struct {
        uint32_t type;
        int32_t id;
        const char* name;
        size_t size;
    } expected[] = {
        {0x4D494D53, 1, "BEOS:APP_SIG", 1},        {0x4D494D53, 2, "BEOS:TYPE", 35},
        {0x41505056, 1, "BEOS:APP_VERSION", 340},  {0x49434F4E, 101, "BEOS:L:STD_ICON", 1024},
        {0x4D49434E, 101, "BEOS:M:STD_ICON", 256},
    };
    ASSERT_EQ(r.Entries().size(), std::size(expected));
    for (const auto& e : expected) {
        const ResourceEntry* byId = r.Find(e.type, e.id);
        ASSERT_NE(byId, nullptr) << e.name;
        EXPECT_EQ(byId->name, e.name);
        EXPECT_EQ(byId->data.size(), e.size) << e.name;
        EXPECT_EQ(r.FindByName(e.name), byId);
    }
    EXPECT_EQ(r.Find(0x4D494D53, 3), nullptr);
    EXPECT_EQ(r.FindByName("BEOS:PREFERRED_APP"), nullptr);

    // The section is not loaded at run time.
    EXPECT_EQ(Parse(Probe()).rsrc.sh_flags & SHF_ALLOC, 0u);
}

TEST(ElfResources, BareImageAndExecutableAgree) {
    Resources elf, bare, fromMemory;
    ASSERT_EQ(elf.SetTo(EMBED_PROBE), B_OK);
    ASSERT_EQ(bare.SetTo(RESOURCE_IMAGE), B_OK) << bare.Error();
    ASSERT_EQ(fromMemory.SetTo(std::span<const uint8_t>(Probe())), B_OK) << fromMemory.Error();
    EXPECT_TRUE(SameEntries(elf.Entries(), bare.Entries()));
    EXPECT_TRUE(SameEntries(elf.Entries(), fromMemory.Entries()));
}

TEST(ElfResources, StrippingKeepsTheResources) {
    ScratchDir dir;
    const std::string copy = dir.Write("stripped", Probe());
    ASSERT_EQ(std::system(("strip --strip-all " + copy).c_str()), 0);
    Resources r;
    ASSERT_EQ(r.SetTo(copy), B_OK) << r.Error();
    EXPECT_EQ(r.Entries().size(), 5u);
}

TEST(ElfResources, FilesThatAreNotUsableSaySo) {
    ScratchDir dir;
    // Opening a FIFO would wait for a writer that never comes.
    const std::string fifo = dir.Path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string path;
        status_t status;
        const char* reason;
    } cases[] = {
        {"missing", dir.Path() + "/absent", B_IO_ERROR, "No such file"},
        {"directory", dir.Path(), B_IO_ERROR, "not a regular file"},
        {"fifo", fifo, B_IO_ERROR, "not a regular file"},
        {"text", dir.Write("text", {'h', 'e', 'l', 'l', 'o', '\n'}), B_BAD_TYPE,
         "not an ELF executable"},
        {"empty", dir.Write("empty"), B_BAD_TYPE, "not an ELF executable"},
    };
    for (const auto& c : cases) {
        Resources r;
        EXPECT_EQ(r.SetTo(c.path), c.status) << c.name;
        EXPECT_NE(r.Error().find(c.reason), std::string::npos) << c.name << ": " << r.Error();
        EXPECT_EQ(r.Error().rfind(c.path, 0), 0u) << "the message names the file: " << r.Error();
        EXPECT_TRUE(r.Entries().empty());
    }
}

TEST(ElfResources, DamagedHeadersAndSectionsGiveClearErrors) {
    const Layout l = Parse(Probe());
    const size_t shoff = offsetof(Elf64_Ehdr, e_shoff);
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>*)> damage;
        status_t status;
        const char* reason;
    } cases[] = {
        {"cut inside the ELF header", [](auto* f) { f->resize(40); }, B_BAD_TYPE, "not an ELF"},
        {"32-bit class", [](auto* f) { (*f)[EI_CLASS] = ELFCLASS32; }, B_BAD_TYPE, "64-bit"},
        {"big-endian", [](auto* f) { (*f)[EI_DATA] = ELFDATA2MSB; }, B_BAD_TYPE, "little-endian"},
        {"cut before the section headers", [&l](auto* f) { f->resize(l.eh.e_shoff + 10); },
         B_BAD_DATA, "section headers lie outside"},
        {"section headers far away", [shoff](auto* f) { Poke<uint64_t>(f, shoff, ~0ull - 8); },
         B_BAD_DATA, "outside the file"},
        {"odd header size",
         [](auto* f) { Poke<uint16_t>(f, offsetof(Elf64_Ehdr, e_shentsize), 40); }, B_BAD_DATA,
         "section header size"},
        {"names index out of range",
         [&l](auto* f) { Poke<uint16_t>(f, offsetof(Elf64_Ehdr, e_shstrndx), l.eh.e_shnum); },
         B_BAD_DATA, "index out of range"},
        {"section offset beyond the end",
         [&l](auto* f) {
             Poke<uint64_t>(f, l.rsrcHeader + offsetof(Elf64_Shdr, sh_offset), f->size());
         },
         B_BAD_DATA, "section .rsrc lies outside"},
        {"section size wraps around",
         [&l](auto* f) { Poke<uint64_t>(f, l.rsrcHeader + offsetof(Elf64_Shdr, sh_size), ~0ull); },
         B_BAD_DATA, "section .rsrc lies outside"},
        {"section marked empty",
         [&l](auto* f) {
             Poke<uint32_t>(f, l.rsrcHeader + offsetof(Elf64_Shdr, sh_type), SHT_NOBITS);
         },
         B_BAD_DATA, "section .rsrc"},
        {"section renamed", [&l](auto* f) { (*f)[l.names.sh_offset + l.rsrc.sh_name + 4] = 'x'; },
         B_NAME_NOT_FOUND, "no .rsrc section"},
        {"resource data changed",
         [&l](auto* f) { (*f)[l.rsrc.sh_offset + l.rsrc.sh_size - 3] ^= 0x40; }, B_BAD_DATA,
         "checksum mismatch"},
        {"resource data cut short",
         [&l](auto* f) {
             Poke<uint64_t>(f, l.rsrcHeader + offsetof(Elf64_Shdr, sh_size), l.rsrc.sh_size - 100);
         },
         B_BAD_DATA, "truncated"},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        auto bytes = Probe();
        c.damage(&bytes);
        Resources inMemory, onDisk;
        EXPECT_EQ(inMemory.SetTo(std::span<const uint8_t>(bytes)), c.status) << c.name;
        EXPECT_NE(inMemory.Error().find(c.reason), std::string::npos)
            << c.name << ": " << inMemory.Error();
        EXPECT_EQ(inMemory.Error().find('\n'), std::string::npos) << c.name;
        // The file reader reads only parts of the file; it must agree.
        EXPECT_EQ(onDisk.SetTo(dir.Write("damaged", bytes)), c.status)
            << c.name << ": " << onDisk.Error();
    }
}

TEST(ElfResources, FuzzedExecutablesNeverCrashOrMisread) {
    const auto& good = Probe();
    const Layout l = Parse(good);
    Resources reference;
    ASSERT_EQ(reference.SetTo(std::span<const uint8_t>(good)), B_OK);
    // Where the reader looks: the ELF header, the section headers, their
    // names and the resource section.
    const std::pair<size_t, size_t> regions[] = {
        {0, sizeof(Elf64_Ehdr)},
        {l.eh.e_shoff, l.eh.e_shnum * sizeof(Elf64_Shdr)},
        {l.names.sh_offset, l.names.sh_size},
        {l.rsrc.sh_offset, l.rsrc.sh_size},
    };
    std::mt19937_64 random(7);
    for (int round = 0; round < 3000; round++) {
        auto bytes = good;
        if (round % 4 == 0) {
            bytes.resize(random() % bytes.size());
        } else {
            const auto& [first, size] = regions[random() % std::size(regions)];
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; i++)
                bytes[first + random() % size] = static_cast<uint8_t>(random());
        }
        Resources r;
        const status_t status = r.SetTo(std::span<const uint8_t>(bytes));
        if (status == B_OK)
            EXPECT_TRUE(SameEntries(r.Entries(), reference.Entries())) << "round " << round;
        else
            EXPECT_FALSE(r.Error().empty()) << "round " << round;
    }
}

TEST(AppIcon, TheRunningExecutableGivesItsLargeIcon) {
    std::vector<uint32_t> argb;
    int size = 0;
    std::string error;
    ASSERT_EQ(kit::storage::LoadAppIcon(&argb, &size, &error), B_OK) << error;
    ASSERT_EQ(size, 32);
    ASSERT_EQ(argb.size(), 1024u);
    EXPECT_EQ(argb[0], 0u) << "the corner is transparent";
    EXPECT_GT(std::count_if(argb.begin(), argb.end(), [](uint32_t p) { return p >> 24 == 0xFF; }),
              300);

    ASSERT_EQ(kit::storage::LoadIcon(EMBED_PROBE, 0x4D49434E, 101, &argb, &size, &error), B_OK)
        << error;
    EXPECT_EQ(size, 16);
    EXPECT_EQ(argb.size(), 256u);
}

TEST(AppIcon, AbsentOrUnusableIconsLeaveTheOutputsAlone) {
    ScratchDir dir;
    auto renamed = Probe();
    const Layout l = Parse(renamed);
    renamed[l.names.sh_offset + l.rsrc.sh_name + 1] = 'X';
    const struct {
        std::string path;
        uint32_t type;
        const char* reason;
    } cases[] = {
        {dir.Write("plain", renamed), 0x49434F4E, "carries no resources"},
        {EMBED_PROBE, 0x49434F4E + 1, "no 'ICOO' 101 resource"},
        {EMBED_PROBE, 0x4D494D53, "no 'MIMS' 101 resource"},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> argb{1, 2, 3};
        int size = -1;
        std::string error;
        EXPECT_NE(kit::storage::LoadIcon(c.path, c.type, 101, &argb, &size, &error), B_OK);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(argb, (std::vector<uint32_t>{1, 2, 3}));
        EXPECT_EQ(size, -1);
    }
    // A non-square icon: the 35-byte type string read as an icon.
    std::vector<uint32_t> argb;
    int size = 0;
    std::string error;
    EXPECT_EQ(kit::storage::LoadIcon(EMBED_PROBE, 0x4D494D53, 2, &argb, &size, &error), B_BAD_DATA);
    EXPECT_NE(error.find("not square"), std::string::npos) << error;
    // And quietly without an error string.
    EXPECT_NE(kit::storage::LoadIcon(dir.Path() + "/absent", 0x49434F4E, 101, &argb, &size), B_OK);
}
