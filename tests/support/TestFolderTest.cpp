/*
 * Checks TestFolder on the real file system: two live folders differ, a new one is empty and
 * vanishes with its contents, and its two path forms convert into each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TestFolder.h"

namespace velmora::test {
namespace {

TEST(TestFolder, IsFreshAndGoesAwayWithItsFiles) {
    std::string path;
    {
        TestFolder folder;
        TestFolder other;
        path = folder.Path();
        EXPECT_NE(path, other.Path());
        EXPECT_TRUE(std::filesystem::is_empty(path));
        // The temporary stream closes at the end of the statement, so no open file is in the way
        // when the folder is removed.
        std::ofstream(folder.File("a.txt")) << "x";
        std::filesystem::create_directory(folder.File("sub"));
        std::ofstream(folder.File("sub/b.txt")) << "y";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TestFolder, BothPathsNameTheSameFolder) {
    TestFolder folder;
    EXPECT_EQ(folder.UnixPath().front(), '/');
    EXPECT_EQ(LocalPathOf(folder.UnixPath()), folder.Path());
    EXPECT_EQ(UnixPathOf(folder.Path()), folder.UnixPath());
    // Written through the local path and looked up through the converted Unix path, so both must
    // reach the same file.
    std::ofstream(folder.File("a.txt")) << "x";
    EXPECT_TRUE(std::filesystem::exists(LocalPathOf(folder.UnixFile("a.txt"))));
}

}  // namespace
}  // namespace velmora::test
