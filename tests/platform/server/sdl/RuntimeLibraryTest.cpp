// The SDL driver opens libSDL2 and libX11 itself when it opens; a library or
// a function that is missing must end in one line that says what to install.

#include <gtest/gtest.h>

#include <string>

#include "RuntimeLibrary.h"
#include "SdlLibrary.h"
#include "XlibLibrary.h"

namespace kit::server {
namespace {

using Cosine = double (*)(double);

struct LoadCase {
    const char* name;
    const char* soname;
    const char* symbol;   // null: only the library is opened
    const char* message;  // a part of the one line; null: it loads
    status_t status;
};

TEST(RuntimeLibraryTest, SaysInOneLineWhatIsMissingAndWhatToInstall) {
    const LoadCase cases[] = {
        {"library present", "libm.so.6", "cos", nullptr, B_OK},
        {"library missing", "libpentova-absent.so.0", nullptr,
         "cannot load libpentova-absent.so.0: ", B_ENTRY_NOT_FOUND},
        {"function missing", "libm.so.6", "pentova_absent_function", "pentova_absent_function",
         B_NAME_NOT_FOUND},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeLibrary library(c.soname, "some-package");
        std::string error;
        status_t status = library.Load(&error);
        Cosine function = nullptr;
        if (status == B_OK && c.symbol != nullptr)
            status = library.Bind(&function, c.symbol, &error);
        ASSERT_EQ(status, c.status) << error;
        if (c.message == nullptr) {
            EXPECT_EQ(function(0.0), 1.0);
            continue;
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(error.starts_with(std::string("cannot load ") + c.soname)) << error;
        EXPECT_TRUE(error.ends_with("; install some-package")) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Every name in the tables is a function the installed library exports (a
// header macro such as SDL_BlitSurface compiles, but has no symbol).
TEST(RuntimeLibraryTest, DriverTablesBindAgainstTheInstalledLibraries) {
    std::string error;
    EXPECT_EQ(SdlLibrary::Load(&error), B_OK) << error;
    EXPECT_EQ(XlibLibrary::Load(&error), B_OK) << error;
}

}  // namespace
}  // namespace kit::server
