#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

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

// The novice's steering is on the tape like the full policy's, and the header says which
// played; a recording that says nothing of a policy is the full one's.
TEST_F(ReplayTest, ANoviceRunIsRecordedAsSuchAndReplays) {
    const std::string tape = Path("novice.tape");
    ASSERT_EQ(0, Play("--headless --autopilot novice --frames 600 --seed 3 --mode Timer --report " +
                          Path("played.json") + " --record " + tape,
                      "a"));
    const std::string text = ReadAll(tape);
    const auto header = nlohmann::json::parse(text.substr(0, text.find('\n')));
    EXPECT_EQ(true, header["autopilot"]);
    EXPECT_EQ("novice", header["policy"]);
    std::string err;
    ASSERT_EQ(0, Play("--replay " + tape + " --report " + Path("replayed.json"), "b", &err)) << err;
    EXPECT_EQ("", err);
    EXPECT_EQ(ReadAll(Path("played.json")), ReadAll(Path("replayed.json")));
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

namespace {

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace

TEST_F(ReplayTest, ABrokenRecordingIsOneLine) {
    const std::string header =
        R"({"sinkhole_recording":3,"build":"x","content":"y","seed":1,"mode":"Timer",)"
        R"("language":"English","autopilot":false,"rounds":1,"switches":[],"profile":{}})"
        "\n";
    const std::string frame = "[0.016,0,0]\n";
    const std::string play =
        R"({"play":{"mode":"Timer","skin":0,"bigger_start":false,"screen":[720,1280],)"
        R"("language":"English","vibration":true,"volume":0.5}})"
        "\n";
    const std::string cases[] = {
        // Every match's press, with the settings; the number of matches; a last line that
        // counts the frames and ends the file.
        Replaced(header, R"("rounds":1,)", ""),
        header + frame +
            R"({"play":{"mode":"Timer","skin":0,"bigger_start":false,"screen":[720,1280]}})"
            "\n",
        header + frame + Replaced(play, "English", "Klingon"),
        header + frame + play + play,
        header + frame + play + frame +
            R"({"end":{"frames":3}})"
            "\n",
        header + frame + play + frame +
            R"({"end":{"frames":2}})"
            "\n" +
            frame,
        // The autopilot's policy: one of its names, and only where the autopilot played.
        Replaced(header, R"("autopilot":false,)", R"("autopilot":true,"policy":"expert",)"),
        Replaced(header, R"("autopilot":false,)", R"("autopilot":false,"policy":"novice",)"),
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

// Every match of a run of several is on the tape, each with its own press of play: the replay
// plays them all and ends with the last one's report.
TEST_F(ReplayTest, ARecordingOfSeveralMatchesReplaysToTheLastOnesReport) {
    const std::string tape = Path("rounds.tape");
    ASSERT_EQ(0, Play("--headless --autopilot --mode Timer --seed 3 --rounds 2 --report " +
                          Path("played.json") + " --record " + tape,
                      "a"));
    std::string err;
    ASSERT_EQ(0, Play("--replay " + tape + " --report " + Path("replayed.json"), "b", &err));
    EXPECT_EQ("", err);
    const std::string played = ReadAll(Path("played.json"));
    EXPECT_NE("", played);
    EXPECT_EQ(played, ReadAll(Path("replayed.json")));
}

// The settings are on the play line as they were when play was pressed: a language chosen in the
// lobby is the replayed match's, though the run began in another.
TEST_F(ReplayTest, AReplayPlaysInTheLanguageOfThePress) {
    const std::string tape = Path("t.tape");
    ASSERT_EQ(0, Play("--headless --autopilot --mode BattleRoyale --seed 4 --frames 400 --report " +
                          Path("english.json") + " --record " + tape,
                      "a"));
    out.Write("chinese.tape",
              Replaced(ReadAll(tape), R"("bigger_start":false,"language":"English")",
                       R"("bigger_start":false,"language":"Chinese")"));
    std::string err;
    ASSERT_EQ(0, Play("--replay " + Path("chinese.tape") + " --report " + Path("chinese.json"), "b",
                      &err))
        << err;
    const auto english = nlohmann::json::parse(ReadAll(Path("english.json")));
    const auto chinese = nlohmann::json::parse(ReadAll(Path("chinese.json")));
    EXPECT_EQ("English", english["language"]);
    EXPECT_EQ("Chinese", chinese["language"]);
    // The bots' names are drawn from the language's lists.
    EXPECT_NE(english["holes"], chinese["holes"]);
}

// A replay plays on a copy of the recorded profile: the player's stored one is left as it was,
// and the match is the recorded one whatever that profile holds. With a folder given it plays on
// that folder's, and a skin the content has not (a hostile or foreign recording) is neither worn
// nor stored.
TEST_F(ReplayTest, AReplayLeavesTheStoredProfileAlone) {
    const std::string tape = Path("t.tape");
    ASSERT_EQ(0, Play("--headless --autopilot --mode Timer --seed 2 --report " +
                          Path("played.json") + " --record " + tape,
                      "a"));
    TempDir home;
    const std::string profile = R"({"b": 5, "c": 7})";
    home.Write("Sinkhole/Sinkhole/prefs.json", profile);
    std::string err;
    ASSERT_EQ(0, RunGame("--assets " + content.assets.str() + " --replay " + tape + " --report " +
                             Path("replayed.json"),
                         &err, "XDG_DATA_HOME=" + home.str() + " "));
    EXPECT_EQ("", err);
    EXPECT_EQ(profile, ReadAll(home.path() / "Sinkhole/Sinkhole/prefs.json"));
    EXPECT_EQ(ReadAll(Path("played.json")), ReadAll(Path("replayed.json")));

    // Cut before the match's end, so that what the press stored is what the run leaves.
    const std::string cut = Path("cut.tape");
    ASSERT_EQ(
        0, Play("--headless --autopilot --mode Timer --seed 2 --frames 60 --record " + cut, "b"));
    out.Write("hostile.tape", Replaced(ReadAll(cut), R"("skin":0)", R"("skin":1048576)"));
    err.clear();
    ASSERT_EQ(0, Play("--replay " + Path("hostile.tape") + " --report " + Path("hostile.json"), "c",
                      &err));
    EXPECT_NE(std::string::npos, err.find("skin 1048576")) << err;
    const auto report = nlohmann::json::parse(ReadAll(Path("hostile.json")));
    EXPECT_EQ(0, report["profile"]["b"]);
    EXPECT_EQ(0, report["holes"][0]["skin"]);
    EXPECT_EQ(std::string::npos, ReadAll(Path("c/prefs.json")).find("1048576"));
}

// Written line by line, a recording cut by a kill or a crash keeps its whole frames: the replay
// plays up to the last of them and says that the recording was cut.
TEST_F(ReplayTest, ACutRecordingReplaysUpToItsLastWholeFrame) {
    const std::string tape = Path("t.tape");
    ASSERT_EQ(
        0, Play("--headless --autopilot --mode Timer --seed 1 --frames 200 --record " + tape, "a"));
    const std::string whole = ReadAll(tape);
    const auto end = whole.rfind("{\"end\"");
    ASSERT_NE(std::string::npos, end);
    // Mid-line, and between two lines (a kill before the last line was written).
    for (const std::size_t at : {end - 7, end}) {
        out.Write("cut.tape", whole.substr(0, at));
        std::string err;
        EXPECT_EQ(0, Play("--replay " + Path("cut.tape") + " --report " + Path("cut.json"),
                          "b" + std::to_string(at), &err));
        EXPECT_NE(std::string::npos, err.find("cut short")) << err;
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
        EXPECT_TRUE(nlohmann::json::parse(ReadAll(Path("cut.json")), nullptr, false).is_object());
    }
}

// Killed while it records, the program leaves a recording that ends with a whole line, which
// replays (a recording written a buffer at a time ended wherever the buffer was cut).
TEST_F(ReplayTest, ARecordingKilledWhileItRecordsEndsWithAWholeLine) {
    const std::string tape = Path("killed.tape");
    // An open-ended match, killed once some frames are on file.
    const std::string cmd =
        "bash -c '" + std::string(SINKHOLE_BINARY) + " --assets " + content.assets.str() +
        " --data-dir " + Path("a") + " --headless --autopilot --mode Multiplayer --record " + tape +
        " & p=$!; until [ $(stat -c %s " + tape +
        " 2>/dev/null || echo 0) -gt 8000 ] || ! kill -0 $p; do sleep 0.005; done; "
        "kill -9 $p; wait $p' >/dev/null 2>&1";
    std::system(cmd.c_str());
    const std::string text = ReadAll(tape);
    ASSERT_GT(text.size(), 8000u);
    EXPECT_EQ('\n', text.back());
    EXPECT_EQ(std::string::npos, text.find("{\"end\"")) << "killed before the match's end";
    std::string err;
    EXPECT_EQ(0, Play("--replay " + tape, "b", &err));
    EXPECT_NE(std::string::npos, err.find("cut short")) << err;
}
