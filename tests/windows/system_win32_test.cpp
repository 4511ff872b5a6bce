// The batch tool's system layer on Windows: the decimal symbol read from the
// user's regional settings, a closed pipe told from other write errors, and
// input files named in UTF-8 and read in binary; and the conversions between
// UTF-8 and UTF-16 that every Windows program here shares.
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "batch/system.h"
#include "windows/text_encoding.h"

namespace {

// Sets the user's decimal symbol for one test and puts the old one back.
class DecimalSymbolSetting {
  public:
    explicit DecimalSymbolSetting(const wchar_t* symbol) {
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 16);
        set_ = SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol) != 0;
    }
    ~DecimalSymbolSetting() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }
    DecimalSymbolSetting(const DecimalSymbolSetting&) = delete;
    DecimalSymbolSetting& operator=(const DecimalSymbolSetting&) = delete;

    bool set() const { return set_; }

  private:
    wchar_t saved_[16] = {};
    bool set_ = false;
};

struct SymbolCase {
    const char* name;
    const wchar_t* setting;
    std::string expected;  // UTF-8
    friend void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.name; }
};

class DecimalSymbolTest : public testing::TestWithParam<SymbolCase> {};

TEST_P(DecimalSymbolTest, ComesFromTheRegionalSettingsInUtf8) {
    const DecimalSymbolSetting setting(GetParam().setting);
    ASSERT_TRUE(setting.set());
    EXPECT_EQ(userDecimalSeparator().view(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DecimalSymbolTest,
    testing::Values(SymbolCase{"Point", L".", "."}, SymbolCase{"Comma", L",", ","},
                    SymbolCase{"MiddleDot", L"\u00B7", "\xC2\xB7"},
                    SymbolCase{"ArabicDecimalSeparator", L"\u066B", "\xD9\xAB"},
                    // Only the first character of a longer setting is written.
                    SymbolCase{"TwoCharacters", L",-", ","},
                    // The longest setting Windows takes is read whole, not refused as too long.
                    SymbolCase{"ThreeCharacters", L"\u00B7--", "\xC2\xB7"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteErrorCase {
    const char* name;
    int errorNumber;  // what the C run-time reported
    DWORD cause;      // GetLastError() after the failed write
    int reported;
    friend void PrintTo(const WriteErrorCase& c, std::ostream* os) { *os << c.name; }
};

class WriteErrorTest : public testing::TestWithParam<WriteErrorCase> {};

TEST_P(WriteErrorTest, ClosedPipeIsBrokenPipeAndNothingElse) {
    SetLastError(GetParam().cause);
    EXPECT_EQ(writeErrorNumber(GetParam().errorNumber), GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WriteErrorTest,
    testing::Values(
        WriteErrorCase{"PipeBeingClosed", EINVAL, ERROR_NO_DATA, EPIPE},
        WriteErrorCase{"PipeNotConnected", EINVAL, ERROR_PIPE_NOT_CONNECTED, EPIPE},
        WriteErrorCase{"BrokenPipe", EINVAL, ERROR_BROKEN_PIPE, EPIPE},
        WriteErrorCase{"OtherInvalidArgument", EINVAL, ERROR_INVALID_PARAMETER, EINVAL},
        WriteErrorCase{"DiskFull", ENOSPC, ERROR_DISK_FULL, ENOSPC},
        // A cause left over from an earlier call does not turn another error into EPIPE.
        WriteErrorCase{"StaleCauseOtherError", EBADF, ERROR_NO_DATA, EBADF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteError, ClosedPipeIsToldFromOtherErrors) {
    SetLastError(ERROR_NO_DATA);
    EXPECT_TRUE(isClosedPipeError(writeErrorNumber(EINVAL)));
    SetLastError(ERROR_DISK_FULL);
    EXPECT_FALSE(isClosedPipeError(writeErrorNumber(ENOSPC)));
}

TEST(InputFile, NameOutsideTheCodePageOpensAndReadsEveryByte) {
    // "café €表.txt": outside every ANSI code page at once.
    const wchar_t* wide = L"caf\u00E9 \u20AC\u8868.txt";
    const std::string utf8 = "caf\xC3\xA9 \xE2\x82\xAC\xE8\xA1\xA8.txt";
    const std::string content =
        "1 2 3 4\r\n\x1A"
        "5 6 7 8\n";
    FILE* file = _wfopen(wide, L"wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);

    const int fd = openInputFile(utf8);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    std::string read(64, '\0');
    const int count = _read(fd, read.data(), static_cast<unsigned>(read.size()));
    closeInputFile(fd);
    _wremove(wide);
    ASSERT_GE(count, 0);
    read.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(read, content);  // no CR LF turned into LF, no end at Ctrl+Z
}

TEST(InputFile, NameNoFileCanHaveIsMissing) {
    for (const std::string name : {"*", "a?b", "", "caf\xE9", "not\xC3"}) {
        SCOPED_TRACE(name);
        errno = 0;
        EXPECT_EQ(openInputFile(name), -1);
        EXPECT_EQ(errno, ENOENT);
    }
}

// Text is never lost: what is not valid becomes U+FFFD, one for each bad
// sequence, and valid text goes both ways unchanged.
TEST(TextEncoding, ReplacesWhatIsNotValidAndKeepsTheRest) {
    struct Case {
        std::string utf8;
        std::wstring utf16;
        bool exact;
    };
    const Case cases[] = {
        {"", L"", true},
        {"12 \xE2\x82\xAC caf\xC3\xA9 \xF0\x9F\x98\x80", L"12 \u20AC caf\u00E9 \U0001F600", true},
        {"caf\xE9", L"caf\uFFFD", false},
        {"not\xC3", L"not\uFFFD", false},
        {"\xC0\xAF", L"\uFFFD\uFFFD", false},  // an overlong "/"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(widened(c.utf8), c.utf16);
        EXPECT_EQ(isExactInUtf16(c.utf8), c.exact);
        if (c.exact) {
            EXPECT_EQ(narrowed(c.utf16), c.utf8);
        }
    }
    // An unpaired surrogate, which a pasted text may hold, also becomes U+FFFD.
    EXPECT_EQ(narrowed(std::wstring(L"5") + wchar_t(0xD800)), "5\xEF\xBF\xBD");
}

// A name that is not valid UTF-8 would widen to one with U+FFFD in it: that
// file exists here, and still nothing is opened.
TEST(InputFile, InvalidNameNeverOpensTheFileWithTheReplacementCharacter) {
    const wchar_t* replaced = L"caf\uFFFD.txt";
    FILE* file = _wfopen(replaced, L"wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    errno = 0;
    const int fd = openInputFile("caf\xE9.txt");
    const int error = errno;
    if (fd >= 0) closeInputFile(fd);
    _wremove(replaced);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
