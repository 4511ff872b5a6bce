// The batch tool's system layer on Windows: the decimal symbol read from the
// user's regional settings, and a closed pipe told from other write errors.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "batch/system.h"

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
                    SymbolCase{"TwoCharacters", L",-", ","}),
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

}  // namespace
