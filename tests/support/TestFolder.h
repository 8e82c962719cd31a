// A fresh, empty folder for one test, removed with everything in it when the
// object goes. Under Wine the test sees the folder twice: Win32 file APIs
// need its Windows path (Z:\tmp\velmora-...), while the database engine
// behind the bridge is native and needs its Unix path (/tmp/velmora-...).
// Natively both are the same.
#pragma once

#include <string>

namespace velmora::test {

class TestFolder {
public:
    // Creates the folder under $TMPDIR (or /tmp). Throws std::runtime_error
    // when it cannot.
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder's path for this process's own file APIs.
    const std::string& Path() const { return path_; }
    // The same folder as the native database engine sees it.
    const std::string& UnixPath() const { return unix_path_; }

    // `name` inside the folder, in either form.
    std::string File(const std::string& name) const;
    std::string UnixFile(const std::string& name) const;

private:
    std::string path_;
    std::string unix_path_;
};

// Path conversions between this process's view and the native one.
// Natively and on a real Windows both return `path` unchanged.
std::string UnixPathOf(const std::string& path);
std::string LocalPathOf(const std::string& unix_path);

// A random name part (hex digits) for files and folders that must not clash
// with another test running at the same time.
std::string RandomName();

}  // namespace velmora::test
