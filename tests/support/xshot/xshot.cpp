// Writes the pixels of an X window's content as a PNG: xshot <window-id> <out.png>
// Used by the window tests to check what a real session shows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "xshot: %s\n", what);
    return 1;
}

// Counts the zero bits below a colour mask: 0xFF0000 gives 16, 0xFF00 gives 8, 0xFF gives 0. The
// test for zero keeps an empty mask from looping forever.
int ShiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Takes rows from top to bottom, three bytes a pixel with no padding, so row y starts at y * width
// * 3.
bool WritePng(const char* path, int width, int height, const std::vector<unsigned char>& rgb) {
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero. A failure
    // in any png call below therefore ends in this block, where the structures and the file are
    // released.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<unsigned char*>(&rgb[static_cast<size_t>(y) * width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last buffered bytes are written on closing, so a full disk may show only here.
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: xshot <window-id> <out.png>");
    Display* display = XOpenDisplay(nullptr);
    if (!display) return Fail("cannot open the display (is DISPLAY set?)");
    // Base 0 reads an id as decimal or, with 0x in front, as hexadecimal.
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return Fail("no such window");
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return Fail("cannot read the window's pixels");
    // The channel layout is taken from the image's masks instead of assuming an order. With masks
    // FF0000, FF00 and FF, a pixel 0x336699 gives 33, 66, 99. The casts below keep eight bits, so
    // channels are expected to be no wider.
    const int rs = ShiftOf(image->red_mask), gs = ShiftOf(image->green_mask),
              bs = ShiftOf(image->blue_mask);
    std::vector<unsigned char> rgb(static_cast<size_t>(image->width) * image->height * 3);
    size_t at = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            rgb[at++] = static_cast<unsigned char>((p & image->red_mask) >> rs);
            rgb[at++] = static_cast<unsigned char>((p & image->green_mask) >> gs);
            rgb[at++] = static_cast<unsigned char>((p & image->blue_mask) >> bs);
        }
    }
    const bool ok = WritePng(argv[2], image->width, image->height, rgb);
    XDestroyImage(image);
    XCloseDisplay(display);
    return ok ? 0 : Fail("cannot write the PNG");
}
