/*
 * Checks with tables of cases how PathTools joins path parts and cuts a path down to its folder.
 */
#include <gtest/gtest.h>

#include "lobby/path_tools.h"

using sinkhole::PathTools;

// An absolute part discards what came before it, so a, /root, c gives /root/c. Empty parts add no
// slash, and a single part comes back unchanged.
TEST(PathToolsTest, Combine) {
    struct Case {
        std::vector<std::string> parts;
        std::string expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"only/one/"}, "only/one/"},
        {{"a", "b"}, "a/b"},
        {{"a/", "b"}, "a/b"},
        {{"a", "/abs"}, "/abs"},
        {{"", "b"}, "b"},
        {{"a", ""}, "a"},
        {{"a", "b", "c.txt"}, "a/b/c.txt"},
        {{"a", "/root", "c"}, "/root/c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, PathTools::Combine(c.parts)) << ::testing::PrintToString(c.parts);
    }
}

// The result keeps the last slash; a path without one comes back whole, not empty.
TEST(PathToolsTest, ExtractFolder) {
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {"a/b/c.txt", "a/b/"}, {"file.txt", "file.txt"}, {"", ""},
        {"/abs/x", "/abs/"},   {"dir/", "dir/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, PathTools::ExtractFolder(c.path)) << c.path;
    }
}
