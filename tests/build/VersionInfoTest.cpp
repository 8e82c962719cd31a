// The version resources of the shipped libraries, read back as Explorer's
// Properties and installers read them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "os/CodePage.h"
#include "tests/support/TestFolder.h"

namespace {

struct Shipped {
    const char* name;
    const char* path;  // Unix path of the built file
    const wchar_t* file;
};

class VersionResource : public testing::TestWithParam<Shipped> {};

TEST_P(VersionResource, CarriesTheProjectVersionAndNames) {
    const std::wstring path = os::AnsiToWide(velmora::test::LocalPathOf(GetParam().path));
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(VELMORA_VERSION_MINOR, VELMORA_VERSION_MAJOR));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, VELMORA_VERSION_PATCH));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

    auto text = [&](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT chars = 0;
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &chars))
            return std::wstring(L"(missing)");
        return std::wstring(value);
    };
    EXPECT_EQ(text(L"FileVersion"), os::AnsiToWide(VELMORA_VERSION));
    EXPECT_EQ(text(L"ProductVersion"), os::AnsiToWide(VELMORA_VERSION));
    EXPECT_EQ(text(L"ProductName"), L"Velmora");
    EXPECT_EQ(text(L"OriginalFilename"), GetParam().file);
    const std::wstring description = text(L"FileDescription");
    EXPECT_TRUE(description.ends_with(sizeof(void*) == 8 ? L" (64-bit hosts)" : L" (32-bit hosts)"))
        << "which hosts the file is for: " << os::WideToUtf8(description);
    EXPECT_EQ(text(L"LegalCopyright"), L"Copyright (c) The Velmora authors. MIT License.");
}

INSTANTIATE_TEST_SUITE_P(Shipped, VersionResource,
                         testing::Values(Shipped{"Module", VELMORA_MODULE, L"Velmora.dll"},
                                         Shipped{"Driver", VELMORA_DRIVER, L"dbexpint.dll"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
