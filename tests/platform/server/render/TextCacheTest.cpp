// The rasterised-text cache: least recently used goes first, limits hold, keys tell texts apart.

#include <gtest/gtest.h>

#include "Fonts.h"
#include "Image.h"
#include "SampleScenes.h"
#include "TextCache.h"

namespace kit::render {
namespace {

// The pixels do not matter to these tests, only the image's size and which image it is.
TextImage Line(int w, int h) { return TextImage(NewImage(w, h)); }

TEST(TextCache, EvictsLeastRecentlyUsedBeyondTheEntryLimit) {
    // A byte limit of 1 MiB is far beyond a few 2x2 images, so only the limit of three entries can
    // cause an eviction.
    TextCache cache(3, 1 << 20);
    for (const char* k : {"a", "b", "c"}) cache.Insert(k, Line(2, 2));
    ASSERT_TRUE(cache.Find("a"));  // now b is the oldest
    cache.Insert("d", Line(2, 2));
    EXPECT_EQ(cache.Entries(), 3u);
    EXPECT_FALSE(cache.Find("b"));
    for (const char* k : {"a", "c", "d"}) EXPECT_TRUE(cache.Find(k)) << k;
}

TEST(TextCache, EvictsBeyondTheByteLimitButKeepsTheNewest) {
    // An entry is charged its pitch times its height. The pitch comes from a real image because
    // rows may be padded beyond width times 4.
    const size_t one = static_cast<size_t>(NewImage(10, 10)->pitch) * 10;
    TextCache cache(100, 2 * one);
    cache.Insert("a", Line(10, 10));
    cache.Insert("b", Line(10, 10));
    cache.Insert("c", Line(10, 10));
    // The third image took the total to three times one, so the oldest entry, a, had to go and b
    // and c remain.
    EXPECT_EQ(cache.Bytes(), 2 * one);
    EXPECT_FALSE(cache.Find("a"));
    // This image is over the byte limit all by itself. Everything older is evicted for it, but the
    // newest entry stays, so the total may exceed the limit.
    cache.Insert("huge", Line(100, 100));
    EXPECT_EQ(cache.Entries(), 1u);
    EXPECT_TRUE(cache.Find("huge"));
}

TEST(TextCache, ReinsertReplacesAndKeepsTheCountsRight) {
    TextCache cache(10, 1 << 20);
    cache.Insert("a", Line(2, 2));
    TextImage bigger = Line(8, 8);
    // The test keeps its own handle, so it can check below that Find returns this very image. The
    // replaced image's bytes must be taken off the total, or Bytes would come out too high.
    cache.Insert("a", bigger);
    EXPECT_EQ(cache.Entries(), 1u);
    EXPECT_EQ(cache.Find("a"), bigger);
    EXPECT_EQ(cache.Bytes(), static_cast<size_t>(bigger->pitch) * 8);
    cache.Clear();
    EXPECT_EQ(cache.Entries(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(TextCache, KeysTellEveryAttributeApart) {
    const Color black{0, 0, 0, 255};
    const std::string base = TextCache::Key(FontFace::Plain, 10, black, "10");
    // Size 1 with text 010 and size 10 with text 10 both read 1010 when joined, so a key has to
    // keep the two fields apart. The colours differ from the base by one step in a single channel,
    // alpha included.
    for (const std::string& other : {TextCache::Key(FontFace::Bold, 10, black, "10"),
                                     TextCache::Key(FontFace::Plain, 11, black, "10"),
                                     TextCache::Key(FontFace::Plain, 1, black, "010"),
                                     TextCache::Key(FontFace::Plain, 10, {0, 0, 1, 255}, "10"),
                                     TextCache::Key(FontFace::Plain, 10, {0, 0, 0, 254}, "10"),
                                     TextCache::Key(FontFace::Plain, 10, black, "1")})
        EXPECT_NE(base, other);
}

TEST(TextCache, RepeatedLabelsAreRasterisedOnce) {
    const FontStyle font{FontFace::Plain, 10.0f};
    TextImage first = Fonts::Get().RenderLine(font, "Sm. Straight", {0, 0, 0, 255});
    ASSERT_TRUE(first);
    // Equal handles mean the same image was handed back. Because first is still held, a newly
    // rasterised image could not have the same address.
    EXPECT_EQ(Fonts::Get().RenderLine(font, "Sm. Straight", {0, 0, 0, 255}), first);
    // The colour is part of the pixels, so another colour needs an image of its own.
    EXPECT_NE(Fonts::Get().RenderLine(font, "Sm. Straight", {90, 90, 90, 255}), first);
    // Empty text yields a null image, which callers have to check for.
    EXPECT_FALSE(Fonts::Get().RenderLine(font, "", {0, 0, 0, 255}));
}

}  // namespace
}  // namespace kit::render
