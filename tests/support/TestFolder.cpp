/*
 * Makes a randomly named folder under the temp root, keeps its path in both forms and deletes the
 * tree on destruction. The root starts as a Unix path and is converted to the local form for
 * creating the folder; the finished path is converted back for the Unix form.
 */
#include "tests/support/TestFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

namespace velmora::test {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::string UnixTempRoot() {
    const char* tmpdir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return tmpdir && *tmpdir ? tmpdir : "/tmp";
}

}  // namespace

std::string RandomName() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 0xffff);
    // Room for eight hex digits and the terminator: 10 and 0xabcd print as "000aabcd".
    char text[16];
    std::snprintf(text, sizeof text, "%04x%04x", digit(device), digit(device));
    return text;
}

TestFolder::TestFolder() {
    const std::string root = LocalPathOf(UnixTempRoot());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = root + kSeparator + "velmora-" + RandomName();
        std::error_code error;
        // A folder that already has this name gives false with no error set, so the loop draws
        // another name; a real error throws at once.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            unix_path_ = UnixPathOf(candidate);
            return;
        }
        if (error)
            throw std::runtime_error("cannot create a folder in " + root + ": " + error.message());
    }
    throw std::runtime_error("cannot find a free folder name in " + root);
}

TestFolder::~TestFolder() {
    std::error_code ignored;  // a destructor never throws; a left-over folder is harmless
    std::filesystem::remove_all(path_, ignored);
}

std::string TestFolder::File(const std::string& name) const {
    return path_ + kSeparator + name;
}

std::string TestFolder::UnixFile(const std::string& name) const {
    return unix_path_ + "/" + name;
}

}  // namespace velmora::test
