#include <memory>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/platform/resources.h"
#include "engine/runtime.h"

using engine::Resources;
using testing_support::TempDir;

namespace {

struct ResourcesTest : ::testing::Test {
    TempDir root;
    std::string assetDir = root.str() + "/assets";
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();

    void SetUp() override {
        root.Write("assets/resources/keep.json", "{}");
        rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.assetDir = assetDir});
        rt->log().AddSink(log);
    }
};

}  // namespace

TEST_F(ResourcesTest, LoadReadsTheNamedAsset) {
    root.Write("assets/resources/ui/tips.json", R"({"count":3})");
    EXPECT_EQ(3, Resources::Load("ui/tips")["count"]);
    EXPECT_TRUE(Resources::Load("ui/absent").is_null());
    EXPECT_TRUE(Resources::Load("ui").is_null()) << "a folder is not an asset";
    EXPECT_TRUE(log->lines.empty()) << "absence is not a fault";
}

TEST_F(ResourcesTest, BadFileLogsOneLineNamingItAndCountsAsAbsent) {
    root.Write("assets/resources/broken.json", R"({"a":)");
    EXPECT_TRUE(Resources::Load("broken").is_null());
    ASSERT_EQ(1u, log->lines.size());
    EXPECT_NE(std::string::npos, log->lines[0].find("resources/broken.json"));
}

TEST_F(ResourcesTest, NamesThatLeaveTheResourceFolderAreRefused) {
    // Real files the escaping names would reach.
    root.Write("assets/secret.json", R"({"hit":true})");
    root.Write("outside/skin.png", "x");
    root.Write("assets/resources/skins/a.png", "x");
    const std::string absolute = assetDir + "/secret";
    for (const std::string& name :
         {std::string("../secret"), std::string("skins/../../secret"), absolute,
          std::string("\\secret"), std::string("keep\0/../../secret", 18), std::string()}) {
        log->lines.clear();
        EXPECT_TRUE(Resources::Load(name).is_null()) << name;
        EXPECT_EQ(1u, log->lines.size()) << name;
    }
    EXPECT_TRUE(Resources::LoadAllNames("../../outside").empty());
    EXPECT_TRUE(Resources::LoadAllNames(root.str() + "/outside").empty());
    EXPECT_EQ(std::vector<std::string>{"keep"}, Resources::LoadAllNames(""));
}

TEST_F(ResourcesTest, LoadAllNamesListsFilesInNameOrder) {
    for (const char* file : {"skins/Skin10.png", "skins/Skin02.png", "skins/Skin01.png",
                             "skins/.hidden", "skins/nested/Inner.png"}) {
        root.Write(std::string("assets/resources/") + file, "x");
    }
    EXPECT_EQ((std::vector<std::string>{"Skin01", "Skin02", "Skin10"}),
              Resources::LoadAllNames("skins"));
    EXPECT_TRUE(Resources::LoadAllNames("no_such_folder").empty());
}
