#include "ResourceFormat.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "Translate.h"

namespace kit::storage {

namespace {

constexpr char kMagic[4] = {'K', 'R', 'S', 'C'};
constexpr size_t kTypeLength = 4;
// Byte offsets of the header words that follow the magic. Encode, Decode, DeclaredSize and
// Checksum share them, so moving one changes the format.
constexpr size_t kOffVersion = 4;
constexpr size_t kOffCount = 8;
constexpr size_t kOffSize = 12;
constexpr size_t kOffCrc = 16;
constexpr size_t kWord = 4;
constexpr int kByteBits = 8;
constexpr uint32_t kByteMask = 0xFF;
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

// Indexed by the numeric variety of a version record, so the order is part of the stored format.
const char* const kVarietyNames[ResourceFormat::kVarietyCount] = {
    "development", "alpha", "beta", "gamma", "golden_master", "final"};

// Reads the lowest byte first whatever the host's byte order: 78 56 34 12 gives 0x12345678. The
// range is not checked; callers make sure that four bytes exist at the offset.
uint32_t Get32(std::span<const uint8_t> b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < kWord; i++) v |= uint32_t{b[at + i]} << (kByteBits * i);
    return v;
}

// Overwrites four existing bytes and does not grow the vector, so the space must have been
// reserved as real elements beforehand.
void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
    for (size_t i = 0; i < kWord; i++)
        (*b)[at + i] = static_cast<uint8_t>((v >> (kByteBits * i)) & kByteMask);
}

void Append(std::vector<uint8_t>* b, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    b->insert(b->end(), p, p + size);
}

// An empty string passes. Bytes from 0x80 up fail whether char is signed or not, being either
// negative or above '~'.
bool Printable(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return c >= kFirstPrintable && c <= kLastPrintable; });
}

// CRC-32 over the image with the checksum's own four bytes counted as zero. The result is
// therefore the same before and after the checksum is stored, which lets Decode compare directly.
// The image must reach at least past that field.
uint32_t Checksum(std::span<const uint8_t> image) {
    const uint8_t zero[kWord] = {};
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, image.data(), static_cast<uInt>(kOffCrc));
    crc = crc32(crc, zero, static_cast<uInt>(kWord));
    crc = crc32(crc, image.data() + kOffCrc + kWord,
                static_cast<uInt>(image.size() - kOffCrc - kWord));
    return static_cast<uint32_t>(crc);
}

// True if [offset, offset + size) lies inside [first, limit), without overflow.
bool InRange(uint64_t offset, uint64_t size, uint64_t first, uint64_t limit) {
    // With first 100 and limit 120, offset 110 leaves room for ten bytes and not eleven. An empty
    // range starting exactly at the limit passes, which Encode produces when the last entry has no
    // data.
    return offset >= first && offset <= limit && size <= limit - offset;
}

}  // namespace

bool ResourceFormat::ParseType(const std::string& text, uint32_t* type) {
    if (text.size() != kTypeLength || !Printable(text)) return false;
    uint32_t v = 0;
    // The first character ends up in the highest byte: "ABCD" becomes 0x41424344. The cast stops a
    // negative char from setting the upper bits.
    for (char c : text) v = (v << kByteBits) | static_cast<uint8_t>(c);
    *type = v;
    return true;
}

std::string ResourceFormat::TypeToString(uint32_t type) {
    std::string s;
    // Walks from the highest byte down, the reverse of ParseType. Unprintable bytes turn into '?',
    // so the text suits messages but does not always parse back to the same type.
    for (int shift = kByteBits * (kTypeLength - 1); shift >= 0; shift -= kByteBits) {
        const char c = static_cast<char>((type >> shift) & kByteMask);
        s += (c >= kFirstPrintable && c <= kLastPrintable) ? c : '?';
    }
    return s;
}

bool ResourceFormat::HasMagic(std::span<const uint8_t> bytes) {
    // The length is tested first, so fewer than four bytes simply give false.
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

status_t ResourceFormat::Encode(const std::vector<ResourceEntry>& entries,
                                std::vector<uint8_t>* image, std::string* error) {
    std::set<std::pair<uint32_t, int32_t>> seen;
    for (const ResourceEntry& e : entries) {
        if (!seen.insert({e.type, e.id}).second) {
            *error = pentova::format(pentova::tr("duplicate resource '%s' %d"),
                                     TypeToString(e.type).c_str(), int{e.id});
            return B_BAD_VALUE;
        }
        if (e.name.size() > kMaxNameLength || !Printable(e.name)) {
            *error = pentova::format(
                pentova::tr("resource name \"%s\" is not printable ASCII of at most %zu bytes"),
                e.name.c_str(), kMaxNameLength);
            return B_BAD_VALUE;
        }
    }
    std::vector<uint8_t> out(kHeaderSize + kIndexEntrySize * entries.size(), 0);
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    Put32(&out, kOffVersion, kVersion);
    Put32(&out, kOffCount, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); i++) {
        const ResourceEntry& e = entries[i];
        const size_t at = kHeaderSize + i * kIndexEntrySize;
        Put32(&out, at, e.type);
        Put32(&out, at + kWord, static_cast<uint32_t>(e.id));
        Put32(&out, at + 2 * kWord, static_cast<uint32_t>(out.size()));
        Put32(&out, at + 3 * kWord, static_cast<uint32_t>(e.name.size()));
        Append(&out, e.name.data(), e.name.size());
        Put32(&out, at + 4 * kWord, static_cast<uint32_t>(out.size()));
        Put32(&out, at + 5 * kWord, static_cast<uint32_t>(e.data.size()));
        Append(&out, e.data.data(), e.data.size());
    }
    Put32(&out, kOffSize, static_cast<uint32_t>(out.size()));
    Put32(&out, kOffCrc, Checksum(out));
    *image = std::move(out);
    return B_OK;
}

// Reads the size word without judging it. The header must hold at least 16 bytes, and the value
// means something only if the magic matches.
uint64_t ResourceFormat::DeclaredSize(std::span<const uint8_t> header) {
    return Get32(header, kOffSize);
}

status_t ResourceFormat::Decode(std::span<const uint8_t> image, std::vector<ResourceEntry>* entries,
                                std::string* error) {
    auto fail = [error](const std::string& why) {
        *error = pentova::format(pentova::tr("resource data damaged: %s"), why.c_str());
        return B_BAD_DATA;
    };
    if (image.size() < kHeaderSize)
        return fail(
            pentova::format(pentova::tr("only %zu bytes, shorter than the header"), image.size()));
    if (!HasMagic(image)) return fail(pentova::tr("bad magic"));
    if (const uint32_t v = Get32(image, kOffVersion); v != kVersion)
        return fail(pentova::format(pentova::tr("unknown format version %u"), unsigned{v}));
    const uint64_t size = Get32(image, kOffSize);
    if (size > image.size())
        return fail(pentova::format(pentova::tr("truncated: %zu of %llu bytes"), image.size(),
                                    static_cast<unsigned long long>(size)));
    if (size < kHeaderSize)
        return fail(pentova::format(pentova::tr("image size %llu is shorter than the header"),
                                    static_cast<unsigned long long>(size)));
    image = image.first(size);
    if (Get32(image, kOffCrc) != Checksum(image)) return fail(pentova::tr("checksum mismatch"));
    const uint64_t count = Get32(image, kOffCount);
    if (count > (size - kHeaderSize) / kIndexEntrySize)
        return fail(pentova::format(pentova::tr("index of %llu entries does not fit"),
                                    static_cast<unsigned long long>(count)));
    const uint64_t payloadFirst = kHeaderSize + count * kIndexEntrySize;

    std::vector<ResourceEntry> out;
    std::set<std::pair<uint32_t, int32_t>> seen;
    for (uint64_t i = 0; i < count; i++) {
        const size_t at = kHeaderSize + i * kIndexEntrySize;
        ResourceEntry e;
        e.type = Get32(image, at);
        e.id = static_cast<int32_t>(Get32(image, at + kWord));
        const uint32_t nameOff = Get32(image, at + 2 * kWord);
        const uint32_t nameLen = Get32(image, at + 3 * kWord);
        const uint32_t dataOff = Get32(image, at + 4 * kWord);
        const uint32_t dataLen = Get32(image, at + 5 * kWord);
        const auto which = static_cast<unsigned long long>(i);
        if (nameLen > kMaxNameLength || !InRange(nameOff, nameLen, payloadFirst, size))
            return fail(pentova::format(pentova::tr("entry %llu: name out of range"), which));
        if (!InRange(dataOff, dataLen, payloadFirst, size))
            return fail(pentova::format(pentova::tr("entry %llu: data out of range"), which));
        e.name.assign(reinterpret_cast<const char*>(image.data() + nameOff), nameLen);
        if (!Printable(e.name))
            return fail(pentova::format(pentova::tr("entry %llu: name is not printable"), which));
        if (!seen.insert({e.type, e.id}).second)
            return fail(pentova::format(pentova::tr("entry %llu: duplicate '%s' %d"), which,
                                        TypeToString(e.type).c_str(), int{e.id}));
        e.data.assign(image.begin() + dataOff, image.begin() + dataOff + dataLen);
        out.push_back(std::move(e));
    }
    *entries = std::move(out);
    return B_OK;
}

// Writes five words and then two text fields of fixed width, zero-filled. DecodeVersion reads by
// the same positions, so the two must change together.
std::vector<uint8_t> ResourceFormat::EncodeVersion(const AppVersion& version) {
    std::vector<uint8_t> out(kVersionRecordSize, 0);
    const uint32_t numbers[] = {version.major, version.middle, version.minor, version.variety,
                                version.internal};
    size_t at = 0;
    for (uint32_t n : numbers) {
        Put32(&out, at, n);
        at += kWord;
    }
    // Texts keep at least one terminating zero.
    std::memcpy(out.data() + at, version.shortInfo.data(),
                std::min(version.shortInfo.size(), kShortInfoSize - 1));
    // Advances by the whole field, not by the text's length, so the long text starts at the same
    // place in every record.
    at += kShortInfoSize;
    std::memcpy(out.data() + at, version.longInfo.data(),
                std::min(version.longInfo.size(), kLongInfoSize - 1));
    return out;
}

bool ResourceFormat::DecodeVersion(std::span<const uint8_t> data, AppVersion* version) {
    // Only the exact size is accepted, which makes all the fixed offsets below valid.
    if (data.size() != kVersionRecordSize) return false;
    AppVersion v;
    v.major = Get32(data, 0);
    v.middle = Get32(data, kWord);
    v.minor = Get32(data, 2 * kWord);
    v.variety = Get32(data, 3 * kWord);
    v.internal = Get32(data, 4 * kWord);
    const auto text = [&data](size_t at, size_t length) {
        const auto* p = reinterpret_cast<const char*>(data.data() + at);
        // Stops at the first zero or at the end of the field, so a text filling its field without
        // a terminator is still read within bounds.
        return std::string(p, strnlen(p, length));
    };
    v.shortInfo = text(5 * kWord, kShortInfoSize);
    v.longInfo = text(5 * kWord + kShortInfoSize, kLongInfoSize);
    *version = std::move(v);
    return true;
}

const char* ResourceFormat::VarietyName(uint32_t variety) {
    // A number past the known names gives null, which callers must handle before using it as text.
    return variety < kVarietyCount ? kVarietyNames[variety] : nullptr;
}

}  // namespace kit::storage
