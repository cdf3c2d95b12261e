// PrintToStream: what a reader of standard output sees, and that a file
// name cannot send control sequences to the terminal.

#include <Message.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ScratchDir.h"
#include "TerminalEscape.h"

namespace {

// The capture has to start before PrintToStream runs. GetCapturedStdout then ends it and returns
// the text, so each call yields the dump of one message alone. Googletest permits a single stdout
// capture at a time, so calls must not nest.
std::string Dump(const BMessage& message) {
    testing::internal::CaptureStdout();
    message.PrintToStream();
    return testing::internal::GetCapturedStdout();
}

TEST(MessageDump, ShowsWhatAndEveryField) {
    BMessage message(0x44415441);  // 'DATA'
    message.AddInt32("count", 42);
    message.AddString("label", "Roll");
    message.AddString("label", "New Game");
    message.AddBool("held", true);
    const std::string out = Dump(message);

    EXPECT_NE(out.find("'DATA'"), std::string::npos) << out;
    EXPECT_NE(out.find("0x44415441"), std::string::npos) << out;
    // The same what code in decimal: 0x44415441 is 1145132097, so the dump must give text, hex and
    // decimal forms together.
    EXPECT_NE(out.find("1145132097"), std::string::npos) << out;
    EXPECT_NE(out.find("\"count\", type = 'LONG', count = 1"), std::string::npos) << out;
    EXPECT_NE(out.find("42"), std::string::npos) << out;
    // Two AddString calls under one name make one field, so a single header with count = 2 is
    // expected, not two headers.
    EXPECT_NE(out.find("\"label\", type = 'CSTR', count = 2"), std::string::npos) << out;
    EXPECT_NE(out.find("\"Roll\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"New Game\""), std::string::npos) << out;
    EXPECT_NE(out.find("'BOOL'"), std::string::npos) << out;
    EXPECT_NE(out.find("true"), std::string::npos) << out;
}

TEST(MessageDump, AWhatThatIsNoTextIsShownAsANumberOnly) {
    const std::string out = Dump(BMessage(1010));
    EXPECT_NE(out.find("0x000003f2"), std::string::npos) << out;
    EXPECT_NE(out.find("1010"), std::string::npos) << out;
    // 1010 is 0x3f2, whose bytes are not four printable characters, so no quoted form may appear.
    // The message has no fields, so no quoted type code can bring in a quote either.
    EXPECT_EQ(out.find('\''), std::string::npos) << out;
}

TEST(MessageDump, RefsShowDeviceDirectoryNameAndPath) {
    ScratchDir scratch;
    const std::string& dir = scratch.Path();
    // A name that would clear the screen and ring the bell if printed raw.
    const std::string name = "evil\x1b[2J\a\nname.txt";
    entry_ref ref;
    ASSERT_EQ(scratch.Ref(name, &ref), B_OK);
    struct stat dir_stat;
    // The directory's own device and inode numbers are what the dump must show for the ref.
    ASSERT_EQ(stat(dir.c_str(), &dir_stat), 0);

    BMessage message(0x44415441);
    message.AddRef("refs", &ref);
    const std::string out = Dump(message);

    EXPECT_NE(out.find("'RREF'"), std::string::npos) << out;
    EXPECT_NE(out.find("device = " + std::to_string(dir_stat.st_dev)), std::string::npos) << out;
    EXPECT_NE(out.find("directory = " + std::to_string(dir_stat.st_ino)), std::string::npos) << out;
    // The doubled backslashes stand for visible characters: the escape byte must come out as the
    // four characters \x1b, the bell as \x07 and the newline as \n.
    EXPECT_NE(out.find("evil\\x1b[2J\\x07\\nname.txt"), std::string::npos) << out;
    EXPECT_NE(out.find(dir + "/evil\\x1b"), std::string::npos) << out;
    // Newlines are skipped because the dump breaks its own lines with them. A raw newline from the
    // name is caught by the search for the escaped name above. The cast keeps bytes from 0x80 up
    // from counting as negative where char is signed.
    for (char c : out) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\n') continue;
        EXPECT_FALSE(byte < 0x20 || byte == 0x7f)
            << "raw control byte " << int(byte) << " in " << out;
    }
}

TEST(TerminalEscape, ControlBytesAreEscapedAndTextIsKept) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"tab\tnew\nline\rret", "tab\\tnew\\nline\\rret"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"quote\" back\\slash", "quote\\\" back\\\\slash"},
        {"W\xc3\xbcrfel \xe2\x9a\x80", "W\xc3\xbcrfel \xe2\x9a\x80"},  // UTF-8 stays readable
        {"csi\xc2\x9b"
         "31m",
         "csi\\u009b31m"},  // an 8-bit control in UTF-8
        {"raw\x9b"
         "31m",
         "raw\\x9b31m"},                       // not UTF-8 at all
        {"short\xe2\x9a", "short\\xe2\\x9a"},  // a cut sequence
        {"overlong\xc0\xaf", "overlong\\xc0\\xaf"},
        // Format characters: shown raw they reorder, hide or break the name.
        {"gpj.\xe2\x80\xaetxt", "gpj.\\u202etxt"},      // right-to-left override
        {"zero\xe2\x80\x8bwidth", "zero\\u200bwidth"},  // zero width space
        {"\xef\xbb\xbf"
         "bom",
         "\\ufeffbom"},  // byte order mark
        {"soft\xc2\xad"
         "hyphen",
         "soft\\u00adhyphen"},
        {"iso\xe2\x81\xa6late", "iso\\u2066late"},
        {"line\xe2\x80\xa8sep", "line\\u2028sep"},
        {"tag\xf3\xa0\x81\x81", "tag\\U000e0041"},     // a tag character
        {"dash\xe2\x80\x90ok", "dash\xe2\x80\x90ok"},  // U+2010 is printable
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::EscapeForTerminal(c.in), c.out) << c.out;
    }
}

}  // namespace
