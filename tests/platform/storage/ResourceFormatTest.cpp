#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <random>

#include "ResourceFormat.h"

using kit::storage::AppVersion;
using kit::storage::ResourceEntry;
using kit::storage::ResourceFormat;

namespace {

constexpr uint32_t kMime = 0x4D494D53;  // 'MIMS'
constexpr uint32_t kIcon = 0x49434F4E;  // 'ICON'
// Byte offset of the checksum within the header.
constexpr size_t kCrcAt = 16;
constexpr size_t kIndexAt = ResourceFormat::kHeaderSize;

// Covers the edges of an entry: a single zero byte as data, a negative id with neither name nor
// data, and a larger block. The first two share a type, which is allowed because their ids differ.
std::vector<ResourceEntry> Sample() {
    return {{kMime, 1, "BEOS:APP_SIG", {0}},
            {kMime, -7, "", {}},
            {kIcon, 101, "BEOS:L:STD_ICON", std::vector<uint8_t>(1024, 0xAB)}};
}

std::vector<uint8_t> Encoded() {
    std::vector<uint8_t> image;
    std::string error;
    EXPECT_EQ(ResourceFormat::Encode(Sample(), &image, &error), B_OK) << error;
    return image;
}

// Stores the low byte first whatever the host's byte order; the four bytes must already exist.
void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) (*b)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Recomputes the checksum so a test reaches the checks behind it.
void Reseal(std::vector<uint8_t>* b) {
    // The checksum is taken with its own field set to zero, so the old value has to be cleared
    // first or it would enter the sum.
    Put32(b, kCrcAt, 0);
    Put32(b, kCrcAt, static_cast<uint32_t>(crc32(0L, b->data(), static_cast<uInt>(b->size()))));
}

std::string DecodeError(const std::vector<uint8_t>& image) {
    std::vector<ResourceEntry> entries;
    std::string error;
    EXPECT_EQ(ResourceFormat::Decode(image, &entries, &error), B_BAD_DATA);
    return error;
}

}  // namespace

TEST(ResourceFormat, RoundTripKeepsEveryField) {
    std::vector<ResourceEntry> back;
    std::string error;
    ASSERT_EQ(ResourceFormat::Decode(Encoded(), &back, &error), B_OK) << error;
    const auto sample = Sample();
    ASSERT_EQ(back.size(), sample.size());
    for (size_t i = 0; i < sample.size(); i++) {
        EXPECT_EQ(back[i].type, sample[i].type);
        EXPECT_EQ(back[i].id, sample[i].id);
        EXPECT_EQ(back[i].name, sample[i].name);
        EXPECT_EQ(back[i].data, sample[i].data);
    }
}

TEST(ResourceFormat, ImageIsLittleEndianWithTheDocumentedHeader) {
    const auto image = Encoded();
    ASSERT_GE(image.size(), kIndexAt + ResourceFormat::kIndexEntrySize);
    EXPECT_EQ(std::memcmp(image.data(), "KRSC", 4), 0);
    EXPECT_EQ(image[4], 1);  // version
    EXPECT_EQ(image[8], 3);  // count
    // Joins the three low bytes of the size field at offset 12, which is enough for an image below
    // 16 MiB.
    EXPECT_EQ(image[12] | image[13] << 8 | image[14] << 16, static_cast<int>(image.size()));
    // First index entry: the type code's low byte first.
    EXPECT_EQ(image[kIndexAt], 'S');
    EXPECT_EQ(image[kIndexAt + 3], 'M');
}

TEST(ResourceFormat, EncodeRefusesWhatDecodeWouldReject) {
    const struct {
        const char* what;
        std::vector<ResourceEntry> entries;
    } cases[] = {
        {"duplicate", {{kMime, 1, "a", {}}, {kMime, 1, "b", {}}}},
        {"not printable", {{kMime, 1, "tab\there", {}}}},
        {"not printable", {{kMime, 1, std::string(ResourceFormat::kMaxNameLength + 1, 'x'), {}}}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> image;
        std::string error;
        EXPECT_EQ(ResourceFormat::Encode(c.entries, &image, &error), B_BAD_VALUE);
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
}

TEST(ResourceFormat, DamagedImagesGiveTheirReason) {
    // Start of the second index entry. The cases below use these offsets within an entry: id at 4,
    // name offset at 8, name length at 12, data offset at 16 and data size at 20.
    const size_t entry1 = kIndexAt + ResourceFormat::kIndexEntrySize;
    // Cases without Reseal must be caught before the checksum is compared, or be the checksum case
    // itself. The others reseal, since they would otherwise all end in "checksum mismatch" and
    // never reach the check they are meant for.
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>*)> damage;
        const char* reason;
    } cases[] = {
        {"shorter than the header", [](auto* b) { b->resize(10); }, "shorter than the header"},
        {"bad magic", [](auto* b) { (*b)[0] = 'X'; }, "bad magic"},
        {"newer version", [](auto* b) { (*b)[4] = 2; }, "unknown format version 2"},
        {"last byte cut", [](auto* b) { b->pop_back(); }, "truncated"},
        {"size below header", [](auto* b) { Put32(b, 12, 8); }, "shorter than the header"},
        {"checksum", [](auto* b) { (*b)[b->size() - 1] ^= 1; }, "checksum mismatch"},
        {"count too large",
         [](auto* b) {
             // With fields up to offset 20, an entry takes at least 24 bytes, so this many would
             // need 0x180000000 bytes. That no longer fits in 32 bits, and a product cut to that
             // width would look smaller than it is.
             Put32(b, 8, 0x10000000);
             Reseal(b);
         },
         "does not fit"},
        {"name beyond end",
         [](auto* b) {
             // A one-byte name that starts exactly at the end of the image, the smallest possible
             // overrun.
             Put32(b, kIndexAt + 8, static_cast<uint32_t>(b->size()));
             Put32(b, kIndexAt + 12, 1);
             Reseal(b);
         },
         "entry 0: name out of range"},
        {"name inside the index",
         [](auto* b) {
             // Offset 0 lies inside the image but in the header, so an upper bound alone would let
             // it through.
             Put32(b, kIndexAt + 8, 0);
             Reseal(b);
         },
         "entry 0: name out of range"},
        {"data size wraps around",
         [entry1](auto* b) {
             // 0xFFFFFFF0 + 0x20 is 0x100000010, which becomes 0x10 in 32 bits and would pass for
             // an end inside the image.
             Put32(b, entry1 + 16, 0xFFFFFFF0);
             Put32(b, entry1 + 20, 0x20);
             Reseal(b);
         },
         "entry 1: data out of range"},
        {"data past the end",
         [entry1](auto* b) {
             Put32(b, entry1 + 20, 0x10000);
             Reseal(b);
         },
         "entry 1: data out of range"},
        {"name not printable",
         [](auto* b) {
             // Two bytes of the name offset are enough, as the sample image is far smaller than 64
             // KiB. The first letter of the name is then replaced by a control character.
             uint32_t at = (*b)[kIndexAt + 8] | (*b)[kIndexAt + 9] << 8;
             (*b)[at] = 0x01;
             Reseal(b);
         },
         "entry 0: name is not printable"},
        {"duplicate entry",
         [entry1](auto* b) {
             // Changes the id from -7 to 1, which makes the entry collide with entry 0 of the same
             // type.
             Put32(b, entry1 + 4, 1);
             Reseal(b);
         },
         "entry 1: duplicate 'MIMS' 1"},
    };
    for (const auto& c : cases) {
        auto image = Encoded();
        c.damage(&image);
        const std::string error = DecodeError(image);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(ResourceFormat, FuzzedImagesNeverDecodeWrongly) {
    const auto good = Encoded();
    std::mt19937 random(20240601);
    for (int round = 0; round < 2000; round++) {
        auto image = good;
        const int kind = round % 3;
        if (kind == 0) {
            image.resize(random() % image.size());
        } else if (kind == 1) {
            // A single changed byte is always caught by the checksum.
            image[random() % image.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        } else {
            for (int flips = 0; flips < 8; flips++)
                image[random() % image.size()] = static_cast<uint8_t>(random());
        }
        std::vector<ResourceEntry> entries;
        std::string error;
        const bool ok = ResourceFormat::Decode(image, &entries, &error) == B_OK;
        if (kind < 2 || image == good) {
            EXPECT_EQ(ok, image == good) << "round " << round;
        }
        if (!ok) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(ResourceFormat, VersionRecordRoundTripAndFixedSize) {
    // The 300 letters are longer than the long text field, so encoding has to cut them.
    AppVersion v{1, 2, 3, 5, 42, "short", std::string(300, 'L')};
    const auto data = ResourceFormat::EncodeVersion(v);
    ASSERT_EQ(data.size(), ResourceFormat::kVersionRecordSize);
    AppVersion back;
    ASSERT_TRUE(ResourceFormat::DecodeVersion(data, &back));
    EXPECT_EQ(back.major, 1u);
    EXPECT_EQ(back.middle, 2u);
    EXPECT_EQ(back.minor, 3u);
    EXPECT_EQ(back.variety, 5u);
    EXPECT_EQ(back.internal, 42u);
    EXPECT_EQ(back.shortInfo, "short");
    // The long text keeps its terminating zero.
    EXPECT_EQ(back.longInfo, std::string(ResourceFormat::kLongInfoSize - 1, 'L'));

    // One byte less than the fixed record size must be refused.
    std::vector<uint8_t> cut(data.begin(), data.end() - 1);
    EXPECT_FALSE(ResourceFormat::DecodeVersion(cut, &back));
    // Texts without a terminating zero stay inside their field.
    std::vector<uint8_t> full(ResourceFormat::kVersionRecordSize, 'x');
    // With no zero anywhere, each text must end at its field's full size and not run on into what
    // follows.
    ASSERT_TRUE(ResourceFormat::DecodeVersion(full, &back));
    EXPECT_EQ(back.shortInfo.size(), ResourceFormat::kShortInfoSize);
    EXPECT_EQ(back.longInfo.size(), ResourceFormat::kLongInfoSize);
}

// The first character goes into the highest byte: "a b!" is 0x61, 0x20, 0x62, 0x21. A code needs
// exactly four printable characters; a space counts as one, a tab does not.
TEST(ResourceFormat, TypeCodes) {
    const struct {
        const char* text;
        bool ok;
        uint32_t code;
    } cases[] = {
        {"MIMS", true, 0x4D494D53}, {"APPV", true, 0x41505056}, {"a b!", true, 0x61206221},
        {"MIM", false, 0},          {"MIMSS", false, 0},        {"MI\tS", false, 0},
    };
    for (const auto& c : cases) {
        uint32_t code = 0;
        EXPECT_EQ(ResourceFormat::ParseType(c.text, &code), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(code, c.code) << c.text;
            EXPECT_EQ(ResourceFormat::TypeToString(code), c.text);
        }
    }
    // A byte that cannot be printed, here the leading zero, is shown as a question mark.
    EXPECT_EQ(ResourceFormat::TypeToString(0x00414243), "?ABC");
}
