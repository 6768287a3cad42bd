/*
 * Checks how assets are looked up by name under one folder on disk: JSON values, file listings and
 * decoded pictures. Each test writes real files into a temporary directory, then calls the static
 * Resources functions, which find the folder through the Runtime the fixture has built. A memory
 * sink on that Runtime's log separates the two kinds of failure: an absent asset gives an empty
 * result silently, while a bad file or a refused name also logs one line.
 */
#include <memory>

#include <stb/stb_image_write.h>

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
    // Built from root, so it must stay declared after it; members are initialised in declaration
    // order. The Runtime, declared later still, is destroyed before the directory.
    std::string assetDir = root.str() + "/assets";
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();

    void SetUp() override {
        // Written first, so the asset folder already exists when the Runtime is given its path.
        root.Write("assets/keep.json", "{}");
        rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.assetDir = assetDir});
        rt->log().AddSink(log);
    }
};

}  // namespace

TEST_F(ResourcesTest, LoadReadsTheNamedAsset) {
    root.Write("assets/ui/tips.json", R"({"count":3})");
    EXPECT_EQ(3, Resources::Load("ui/tips")["count"]);
    EXPECT_TRUE(Resources::Load("ui/absent").is_null());
    EXPECT_TRUE(Resources::Load("ui").is_null()) << "a folder is not an asset";
    EXPECT_TRUE(log->lines.empty()) << "absence is not a fault";
}

TEST_F(ResourcesTest, BadFileLogsOneLineNamingItAndCountsAsAbsent) {
    root.Write("assets/broken.json", R"({"a":)");
    EXPECT_TRUE(Resources::Load("broken").is_null());
    // Asserted, not expected: the next line indexes the first entry.
    ASSERT_EQ(1u, log->lines.size());
    EXPECT_NE(std::string::npos, log->lines[0].find("broken.json"));
}

TEST_F(ResourcesTest, NamesThatLeaveTheResourceFolderAreRefused) {
    // Real files the escaping names would reach.
    root.Write("secret.json", R"({"hit":true})");
    root.Write("outside/skin.png", "x");
    root.Write("assets/skins/a.png", "x");
    const std::string absolute = root.str() + "/secret";
    // The length 18 is explicit because the name holds a zero byte after "keep"; built from the
    // bare literal, the string would end there and lose its climbing part.
    for (const std::string& name :
         {std::string("../secret"), std::string("skins/../../secret"), absolute,
          std::string("\\secret"), std::string("keep\0/../../secret", 18), std::string()}) {
        // Cleared for each name, so the count of one belongs to this name alone.
        log->lines.clear();
        EXPECT_TRUE(Resources::Load(name).is_null()) << name;
        EXPECT_EQ(1u, log->lines.size()) << name;
    }
    EXPECT_TRUE(Resources::LoadAllNames("../../outside").empty());
    EXPECT_TRUE(Resources::LoadAllNames(root.str() + "/outside").empty());
    EXPECT_EQ(std::vector<std::string>{"keep"}, Resources::LoadAllNames(""));
}

TEST_F(ResourcesTest, LoadAllNamesListsFilesInNameOrder) {
    // Written out of order, so the sorted result must come from the listing. The hidden file and
    // the nested one are left out.
    for (const char* file : {"skins/Skin10.png", "skins/Skin02.png", "skins/Skin01.png",
                             "skins/.hidden", "skins/nested/Inner.png"}) {
        root.Write(std::string("assets/") + file, "x");
    }
    EXPECT_EQ((std::vector<std::string>{"Skin01", "Skin02", "Skin10"}),
              Resources::LoadAllNames("skins"));
    EXPECT_TRUE(Resources::LoadAllNames("no_such_folder").empty());
}

TEST_F(ResourcesTest, SpritesAreThePicturesOfAFolderInNameOrder) {
    for (const char* file : {"skins/b.png", "skins/a.png", "skins/notes.json", "skins/c.PNG.txt"}) {
        root.Write(std::string("assets/") + file, "x");
    }
    // Unlike LoadAllNames, the results keep their folder, and only the last extension counts:
    // c.PNG.txt is no picture.
    EXPECT_EQ((std::vector<std::string>{"skins/a", "skins/b"}), Resources::LoadAllSprites("skins"));
}

TEST_F(ResourcesTest, LoadPictureDecodesToRgbaAndRefusesWhatIsNotAPicture) {
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 128};  // 2 x 1, RGBA
    // stbi_write_png does not create missing folders.
    std::filesystem::create_directories(root.path() / "assets/skins");
    ASSERT_TRUE(stbi_write_png((root.str() + "/assets/skins/two.png").c_str(), 2, 1, 4, pixels, 8));
    const auto pic = Resources::LoadPicture("skins/two");
    ASSERT_TRUE(pic.has_value());
    EXPECT_EQ(2, pic->width);
    EXPECT_EQ(1, pic->height);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels, pixels + 8), pic->rgba);

    EXPECT_FALSE(Resources::LoadPicture("skins/absent").has_value());
    EXPECT_TRUE(log->lines.empty()) << "absence is not a fault";
    // A PNG header that claims 100000 x 100000 pixels: refused before anything is allocated.
    std::string forged = "\x89PNG\r\n\x1a\n";
    // Length given because of the embedded zeros: 4 bytes of size, 4 of type and 13 of header data
    // make 21.
    forged += std::string("\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 21);
    forged += std::string(4, '\0');
    for (const auto& [file, text] : {std::pair<std::string, std::string>{"skins/junk.png", "junk"},
                                     {"skins/huge.png", forged}}) {
        root.Write("assets/" + file, text);
        log->lines.clear();
        // Drops the four characters of ".png", since assets are asked for without extension.
        EXPECT_FALSE(Resources::LoadPicture(file.substr(0, file.size() - 4)).has_value()) << file;
        ASSERT_EQ(1u, log->lines.size()) << file;
        EXPECT_NE(std::string::npos, log->lines[0].find(file)) << log->lines[0];
    }
    EXPECT_FALSE(Resources::LoadPicture("../secret").has_value());
}
