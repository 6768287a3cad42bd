#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/match_fixture.h"
#include "common/run_game.h"
#include "common/temp_dir.h"

using testing_support::MatchFixture;
using testing_support::ReadAll;
using testing_support::RunGame;
using testing_support::TempDir;

namespace {

struct ReplayTest : ::testing::Test {
    MatchFixture content;  // a small map with short clocks, given to the program with --assets
    TempDir out;

    std::string Path(const std::string& name) const { return out.str() + "/" + name; }
    // Plays from a fresh data folder named `data`.
    int Play(const std::string& args, const std::string& data, std::string* err = nullptr) {
        return RunGame(
            "--assets " + content.assets.str() + " --data-dir " + Path(data) + " " + args, err);
    }
};

}  // namespace

// Recorded with the autopilot steering, replayed from the recording alone: the same report,
// byte for byte, in every mode. The small map's clocks end Timer and SpeedRun by themselves; the
// modes without a clock of their own are cut at 10 s.
TEST_F(ReplayTest, AReplayEndsWithTheSameReport) {
    for (const std::string mode : {"Timer", "BattleRoyale", "SpeedRun", "Multiplayer"}) {
        const std::string tape = Path(mode + ".tape");
        // A switch in force is part of what the recording holds.
        ASSERT_EQ(0, Play("--headless --autopilot --frames 600 --seed 5 --mode " + mode +
                              " --switch EnableMovementSpeed=true --report " +
                              Path(mode + "-played.json") + " --record " + tape,
                          mode + "-a"))
            << mode;
        std::string err;
        ASSERT_EQ(0, Play("--replay " + tape + " --report " + Path(mode + "-replayed.json"),
                          mode + "-b", &err))
            << mode << ": " << err;
        EXPECT_EQ("", err) << mode;
        const std::string played = ReadAll(Path(mode + "-played.json"));
        EXPECT_NE("", played) << mode;
        EXPECT_EQ(played, ReadAll(Path(mode + "-replayed.json"))) << mode;
    }
}

TEST_F(ReplayTest, AReplayOnAnotherBuildOrContentSaysSo) {
    const std::string tape = Path("t.tape");
    ASSERT_EQ(0, Play("--headless --autopilot --mode SpeedRun --seed 2 --record " + tape, "a"));
    std::string text = ReadAll(tape);

    // Another build: the recording names a program that is not this one.
    const auto at = text.find("\"build\":\"") + 9;
    text.replace(at, 4, "zzzz");
    out.Write("other-build.tape", text);
    std::string err;
    EXPECT_EQ(0, Play("--replay " + Path("other-build.tape"), "b", &err));
    EXPECT_NE(std::string::npos, err.find("another build")) << err;

    // Other content: one number changed in a copy.
    content.assets.Write("names/extra.txt", "changed");
    err.clear();
    EXPECT_EQ(0, Play("--replay " + tape, "c", &err));
    EXPECT_NE(std::string::npos, err.find("other content")) << err;
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
}

TEST_F(ReplayTest, ABrokenRecordingIsOneLine) {
    const std::string cases[] = {
        "",
        "not json\n",
        R"({"sinkhole_recording":2})",
        R"({"sinkhole_recording":1,"build":"x","content":"y","seed":1,"mode":"Timer"})",
        // Each recording below is one text spread over several literals.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        R"({"sinkhole_recording":1,"build":"x","content":"y","seed":1,"mode":"Timer",)"
        R"("language":"English","autopilot":false,"switches":[],"profile":{}})"
        "\n[0.016,0,0]\n[0.016,2,0]\n",
        R"({"sinkhole_recording":1,"build":"x","content":"y","seed":1,"mode":"Timer",)"
        R"("language":"English","autopilot":false,"switches":[],"profile":{}})"
        "\n[0,0,0]\n",
        R"({"sinkhole_recording":1,"build":"x","content":"y","seed":1,"mode":"Timer",)"
        R"("language":"English","autopilot":false,"switches":[["NoSuchSwitch",true]],)"
        R"("profile":{}})"
        "\n",
        R"({"sinkhole_recording":1,"build":"x","content":"y","seed":1,"mode":"Chess",)"
        R"("language":"English","autopilot":false,"switches":[],"profile":{}})"
        "\n",
        // Where play was pressed: once, with every choice, in a known mode.
        R"({"sinkhole_recording":2,"build":"x","content":"y","seed":1,"mode":"Timer",)"
        R"("language":"English","autopilot":false,"switches":[],"profile":{}})"
        "\n[0.016,0,0]\n"
        R"({"play":{"mode":"Timer","skin":0}})"
        "\n",
        R"({"sinkhole_recording":2,"build":"x","content":"y","seed":1,"mode":"Timer",)"
        R"("language":"English","autopilot":false,"switches":[],"profile":{}})"
        "\n"
        R"({"play":{"mode":"Chess","skin":0,"bigger_start":false,"screen":[720,1280]}})"
        "\n",
        R"({"sinkhole_recording":2,"build":"x","content":"y","seed":1,"mode":"Timer",)"
        R"("language":"English","autopilot":false,"switches":[],"profile":{}})"
        "\n"
        R"({"play":{"mode":"Timer","skin":0,"bigger_start":false,"screen":[720,1280]}})"
        "\n"
        R"({"play":{"mode":"Timer","skin":0,"bigger_start":false,"screen":[720,1280]}})"
        "\n",
    };
    for (const std::string& c : cases) {
        out.Write("bad.tape", c);
        std::string err;
        EXPECT_EQ(2, Play("--replay " + Path("bad.tape"), "d", &err)) << c;
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << c << ": " << err;
    }
}
