// The files a run writes: two of them, or one and the recording being played, may never be the
// same file, and any that cannot be written (the log, the stored profile) fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "common/run_game.h"
#include "common/temp_dir.h"

using testing_support::ReadAll;
using testing_support::RunGame;
using testing_support::TempDir;

namespace {

constexpr const char* kProfile = R"({"a": "Zoë", "c": 1000})";

// Whatever name leads to it, an output is refused over the recording being played or over
// another output, before anything is written: the file keeps its bytes and no file is made.
TEST(Outputs, TwoNamesForOneFileAreRefusedBeforeAnythingIsWritten) {
    TempDir out;
    const std::string o = out.str();
    const std::string tape = o + "/v.rec";
    {
        TempDir data;
        ASSERT_EQ(0,
                  RunGame("--headless --frames 5 --data-dir " + data.str() + " --record " + tape));
    }
    const std::string recording = ReadAll(tape);
    ASSERT_NE("", recording);
    out.Write("s.rec", "");
    std::filesystem::create_directory(out.path() / "sub");
    std::filesystem::create_hard_link(out.path() / "s.rec", out.path() / "hard.rec");
    std::filesystem::create_symlink(out.path() / "v.rec", out.path() / "alias.rec");
    const std::string cases[] = {
        "--replay " + tape + " --log " + tape,
        "--replay " + tape + " --report " + tape,
        "--replay " + tape + " --ui-dump " + o + "/./v.rec",
        "--replay " + tape + " --log " + o + "/alias.rec",
        "--headless --record " + o + "/s.rec --log " + o + "/s.rec",
        "--headless --record " + o + "/s.rec --report " + o + "/hard.rec",
        "--headless --report " + o + "/s.rec --ui-dump " + o + "/s.rec",
        "--screenshot " + o + "/s.rec --log " + o + "/s.rec",
        // Not there yet: the same name once written out.
        "--headless --log " + o + "/new.txt --report " + o + "/sub/../new.txt",
    };
    for (const std::string& c : cases) {
        // Put back whatever an earlier case may have written over.
        out.Write("v.rec", recording);
        out.Write("s.rec", "an earlier file");
        std::filesystem::remove(out.path() / "new.txt");
        TempDir data;
        data.Write("prefs.json", kProfile);
        std::string err;
        EXPECT_EQ(2, RunGame("--frames 5 --data-dir " + data.str() + " " + c, &err)) << c;
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << c << ": " << err;
        EXPECT_NE(std::string::npos, err.find("name the same file")) << c << ": " << err;
        EXPECT_EQ(recording, ReadAll(tape)) << c;
        EXPECT_EQ("an earlier file", ReadAll(out.path() / "s.rec")) << c;
        EXPECT_FALSE(std::filesystem::exists(out.path() / "new.txt")) << c;
        EXPECT_EQ(kProfile, ReadAll(data.path() / "prefs.json")) << c;
    }
    // A device takes any number of outputs.
    TempDir data;
    EXPECT_EQ(0, RunGame("--headless --frames 5 --data-dir " + data.str() +
                         " --log /dev/null --report /dev/null --ui-dump /dev/null"));
}

// A log that cannot be written fails the run like any other output, with one line; the match
// is still played to its end.
TEST(Outputs, ALogThatCannotBeWrittenFailsTheRun) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "needs /dev/full";
    }
    TempDir data;
    TempDir out;
    std::string err;
    EXPECT_EQ(2, RunGame("--headless --frames 30 --data-dir " + data.str() +
                             " --log /dev/full --report " + out.str() + "/r.json",
                         &err));
    EXPECT_EQ("sinkhole: --log: cannot write /dev/full: No space left on device\n", err);
    EXPECT_NE("", ReadAll(out.path() / "r.json"));
}

// A save that fails leaves the old profile in the file: the report says its profile was not
// saved and the run fails. The same profile saved shows "saved": true.
TEST(Outputs, AProfileThatWasNotSavedIsSaidSo) {
    const struct {
        const char* name;
        bool blockTemporaryFile;  // a folder where the save writes its temporary file
        std::size_t padding;      // bytes of a stored text that bring the file near its limit
    } cases[] = {
        {"saved", false, 0},
        {"temporary file blocked", true, 0},
        // Just under the size limit as read; any value the game adds takes it over.
        {"over the size limit", false, 4u * 1024u * 1024u - 24u},
    };
    for (const auto& c : cases) {
        TempDir data;
        const std::string profile = R"({"c": 1000, "pad": ")" + std::string(c.padding, 'x') + "\"}";
        data.Write("prefs.json", profile);
        if (c.blockTemporaryFile) {
            std::filesystem::create_directory(data.path() / "prefs.json.tmp");
        }
        const bool saves = !c.blockTemporaryFile && c.padding == 0;
        std::string err;
        const std::string report = data.str() + "/r.json";
        EXPECT_EQ(saves ? 0 : 2,
                  RunGame("--headless --autopilot --mode Timer --seed 1 --data-dir " + data.str() +
                              " --report " + report,
                          &err))
            << c.name << ": " << err;
        const auto r = nlohmann::json::parse(ReadAll(report), nullptr, false);
        ASSERT_TRUE(r.is_object()) << c.name;
        EXPECT_EQ(saves, r["profile"]["saved"]) << c.name;
        EXPECT_GT(r["profile"]["c"].get<int>(), 1000) << c.name;
        if (!saves) {
            EXPECT_NE(std::string::npos, err.find("not saved")) << c.name << ": " << err;
            EXPECT_TRUE(profile == ReadAll(data.path() / "prefs.json")) << c.name;
        }
    }
}

}  // namespace
