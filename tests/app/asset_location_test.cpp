/*
 * Builds small folder trees in a temporary directory and checks which content folder
 * FindAssetDirFrom picks for each option and program folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/asset_location.h"
#include "common/temp_dir.h"

using sinkhole::FindAssetDirFrom;
using testing_support::TempDir;

// The content is found from where the program is, never from a path built into it.
TEST(AssetLocation, OptionThenInstalledLayoutThenBuildTree) {
    TempDir root;
    root.Write("given/layers.json", "{}");
    root.Write("prefix/share/sinkhole/layers.json", "{}");
    root.Write("prefix/bin/.keep", "");
    root.Write("source/assets/layers.json", "{}");
    // The build folder holds no content itself; its cache names the source folder, whose assets
    // are the expected result for a program run from there.
    root.Write("source/build/release/CMakeCache.txt",
               "# a cache\nCMAKE_HOME_DIRECTORY:INTERNAL=" + root.str() + "/source\nX:BOOL=ON\n");
    root.Write("empty/bin/.keep", "");
    const std::string r = root.str();
    const struct {
        std::string option, exeDir, want;
    } cases[] = {
        {r + "/given", r + "/prefix/bin", r + "/given"},
        {"", r + "/prefix/bin/", r + "/prefix/share/sinkhole"},
        {"", r + "/source/build/release/", r + "/source/assets"},
        {"", r + "/empty/bin/", ""},
        {"", "", ""},
        {r + "/source", r + "/prefix/bin", ""},  // a folder without content is not taken
    };
    for (const auto& c : cases) {
        std::string error;
        const std::string got = FindAssetDirFrom(c.option, c.exeDir, error);
        // Compared as paths rather than as plain strings, so a doubled separator makes no
        // difference.
        EXPECT_EQ(std::filesystem::path(c.want), std::filesystem::path(got))
            << c.option << " | " << c.exeDir;
        // An error is expected exactly when no folder is found, and it must fit on one line.
        EXPECT_EQ(got.empty(), !error.empty()) << error;
        EXPECT_EQ(std::string::npos, error.find('\n'));
    }
}
