// The program's manifest as the system reads it (this test program carries the same one): it asks
// for the density of each monitor, in the form that Windows 10 from 1703 on reads and in the older
// one before it. Wine 8 makes every program aware of each monitor's density whatever its manifest
// says, so under wine the settings themselves are what can be checked.
#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>

namespace {

std::wstring manifestSetting(const wchar_t* settingsNamespace, const wchar_t* name) {
    wchar_t value[128] = {};
    SIZE_T length = 0;
    if (!QueryActCtxSettingsW(0, nullptr, settingsNamespace, name, value, std::size(value),
                              &length))
        return L"(not found: " + std::to_wstring(GetLastError()) + L")";
    return value;
}

TEST(Win32DensityAwareness, TheManifestAsksForEachMonitorsOwnDensity) {
    EXPECT_EQ(
        manifestSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
        L"PerMonitorV2, PerMonitor");
    EXPECT_EQ(
        manifestSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
        L"true/pm");
}

}  // namespace
