/*
 * Tests the command line at two levels. Option parsing is checked in-process through ParseOptions,
 * while exit codes, error output and effects on files are checked by running the game itself
 * through RunGame. Runs that get as far as using a profile work on temporary data folders, so a
 * test can plant a prefs.json, start the game and compare the file afterwards. Refusals share one
 * contract: a single line of error output and a non-zero exit code, with the stored profile
 * unchanged.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "common/run_game.h"
#include "common/temp_dir.h"
#include "engine/platform/folder_lock.h"

using sinkhole::ParseOptions;
using testing_support::ReadAll;
using testing_support::RunGame;
using testing_support::TempDir;

// One long argument list, so that an option which swallowed its neighbour or stopped the parse
// early would upset the values after it.
TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto o = ParseOptions({"--headless",
                           "--mode",
                           "SpeedRun",
                           "--seed",
                           "7",
                           "--frames",
                           "10",
                           "--report",
                           "r.json",
                           "--log",
                           "l.txt",
                           "--data-dir",
                           "D",
                           "--language",
                           "Chinese",
                           "--autopilot",
                           "--window",
                           "1280x720",
                           "--overlay",
                           "--start-size",
                           "20",
                           "--ui-dump",
                           "u.json",
                           "--rounds",
                           "3",
                           "--switch",
                           "EnableRVBigger=true",
                           "--switch",
                           "EnableRVBigger=false"},
                          error);
    // An assertion that ends the test, because the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ("SpeedRun", o->mode);
    EXPECT_EQ(7u, o->seed);
    EXPECT_EQ(10, o->frames);
    EXPECT_EQ("D", o->dataDir);
    EXPECT_EQ("Chinese", o->language);
    EXPECT_TRUE(o->autopilot);
    // The word after --autopilot in the list is --window, which names no policy, so the default
    // applies and the window size is still read.
    EXPECT_EQ(sinkhole::AutopilotPolicy::Full, o->autopilotPolicy);
    EXPECT_EQ(1280, o->windowWidth);
    EXPECT_EQ(720, o->windowHeight);
    EXPECT_TRUE(o->overlay);
    EXPECT_EQ(20, o->startSize);
    EXPECT_EQ("u.json", o->uiDump);
    EXPECT_EQ(3, o->rounds);
    // Repeated switches are kept as separate entries in the order given, even when they name the
    // same switch with opposite values.
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"EnableRVBigger", true},
                                                         {"EnableRVBigger", false}}),
              o->switches);
}

// The word after --autopilot is its policy only when it names one; anything else is read on.
TEST(CommandLine, TheAutopilotTakesAPolicyOnlyWhereOneIsNamed) {
    using sinkhole::AutopilotPolicy;
    // The seeds show where reading went on: in the fourth case --seed must still be seen as an
    // option right after --autopilot, and in the third right after the policy word.
    const struct {
        std::vector<std::string> args;
        AutopilotPolicy policy;
        unsigned long long seed;
    } cases[] = {
        {{"--autopilot"}, AutopilotPolicy::Full, 0},
        {{"--autopilot", "novice"}, AutopilotPolicy::Novice, 0},
        {{"--autopilot", "full", "--seed", "3"}, AutopilotPolicy::Full, 3},
        {{"--autopilot", "--seed", "4"}, AutopilotPolicy::Full, 4},
        {{"--seed", "5", "--autopilot", "novice"}, AutopilotPolicy::Novice, 5},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto o = ParseOptions(c.args, error);
        ASSERT_TRUE(o) << c.args.back() << ": " << error;
        EXPECT_TRUE(o->autopilot);
        EXPECT_EQ(c.policy, o->autopilotPolicy) << c.args.back();
        EXPECT_EQ(c.seed, o->seed);
    }
    std::string error;
    // A word that is no policy is left for the main parse, which has no use for a bare "expert"
    // and refuses it.
    EXPECT_FALSE(ParseOptions({"--autopilot", "expert"}, error));
    EXPECT_NE(std::string::npos, std::string(sinkhole::UsageText()).find("novice"));
}

TEST(CommandLine, BadInputIsOneLineAndExitTwo) {
    // The list covers unknown options, missing values, malformed numbers, values out of range, and
    // options that exclude each other. Some entries differ from good input by very little:
    // "72ox1280" has a letter o for the zero, and 21 is one above the largest start size accepted.
    // In "--data-dir --autopilot" the next option stands where the value should be and must not be
    // taken for a folder name.
    const char* bad[] = {"--bogus",
                         "--frames",
                         "--frames ten",
                         "--frames -3",
                         "--mode Chess",
                         "--seed 1x",
                         "--language Klingon",
                         "--window",
                         "--window 720",
                         "--window 720x",
                         "--window x1280",
                         "--window 0x0",
                         "--window 100x1280",
                         "--window 720x99999",
                         "--window -720x1280",
                         "--window 72ox1280",
                         "--start-size 21",
                         "--start-size 0",
                         "--data-dir ''",
                         "--data-dir --autopilot",
                         "--report --log x",
                         "--assets",
                         "--record a --replay b",
                         "--rounds 0",
                         "--switch EnableWarp=true",
                         "--switch EnableRVBigger=yes",
                         "--switch EnableRVBigger"};
    for (const char* args : bad) {
        std::string err;
        EXPECT_EQ(2, RunGame(std::string("--headless ") + args, &err)) << args;
        // Counting line ends catches both a silent refusal (0) and one that adds a second message
        // or the usage text (2 or more).
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << args << ": " << err;
    }
    std::string err;
    // Asking for help is not an error, so it exits with 0.
    EXPECT_EQ(0, RunGame("--help", &err));
}

// Whatever the arguments hold, the error stays one line and shows them escaped.
TEST(CommandLine, ControlCharactersInArgumentsAreEscapedInTheError) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // The expected texts are raw strings, so \x0a in them is four visible characters, while the
    // same escape in an argument is one control byte. Each control byte becomes two hex digits:
    // "1\t2" reads as "1\x092", where the final 2 is the argument's own. Quotes and backslashes
    // gain a backslash, so the quoted argument has a clear end.
    const Case cases[] = {
        {{"--bogus\nline"}, R"(sinkhole: unknown option "--bogus\x0aline" (see --help))"},
        {{"--mode", "Ti\r\nmer"}, R"(sinkhole: --mode: "Ti\x0d\x0amer" is not a game mode)"},
        {{"--seed", "7\x1b[2J"}, R"(sinkhole: --seed: "7\x1b[2J" is not a whole number)"},
        {{"--frames", "1\t2"}, R"(sinkhole: --frames: "1\x092" is not a frame count)"},
        {{"--language", "Eng\"lish\\"},
         R"(sinkhole: --language: "Eng\"lish\\" is not English or Chinese)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << c.expected;
        EXPECT_EQ(c.expected, error);
    }
}

TEST(CommandLine, HeadlessFramesRunAndExit) {
    TempDir data;
    EXPECT_EQ(0, RunGame("--headless --frames 10 --data-dir " + data.str()));
}

TEST(CommandLine, CorruptPreferencesAreKeptAsideAndTheGameStarts) {
    TempDir data;
    // JSON cut off in the middle of a string, as a half-written file would be.
    data.Write("prefs.json", "{\"a\": \"Play");
    // The log gets a folder of its own, apart from the data folder under test.
    TempDir logs;
    const std::string logPath = logs.str() + "/log.txt";
    EXPECT_EQ(0, RunGame("--headless --frames 10 --data-dir " + data.str() + " --log " + logPath));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.json.corrupt"));
    std::ifstream kept(data.path() / "prefs.json.corrupt");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    // The damaged text must survive byte for byte under its new name, so that a player could still
    // recover something from it.
    EXPECT_EQ("{\"a\": \"Play", text);
    std::ifstream log(logPath);
    std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, logText.find("prefs.json")) << logText;
}

// No output may land on the stored profile, whatever name leads to it, and a report that cannot
// be written is refused before the match is played.
TEST(CommandLine, OutputsThatWouldHitTheProfileOrGoNowhereAreRefusedFirst) {
    TempDir data;
    const std::string profile = R"({"a": "Zoë", "c": 77})";
    data.Write("prefs.json", profile);
    const std::string d = data.str();
    // A symbolic link can be resolved to its target path, but a hard link is an equal second name
    // for the same file. Comparing paths is not enough to catch it; the identity of the file has
    // to be compared.
    std::filesystem::create_symlink(data.path() / "prefs.json", data.path() / "alias.json");
    std::filesystem::create_hard_link(data.path() / "prefs.json", data.path() / "hard.json");
    // Besides the links, the cases reach the profile directly and by a path that climbs out of the
    // folder and back in, and name two other files beside it, prefs.json.tmp and prefs.lock. The
    // last two cannot be written as files at all: one lies in a folder that does not exist, the
    // other is itself a folder.
    const std::string cases[] = {
        "--log " + d + "/prefs.json",
        "--report " + d + "/prefs.json",
        "--report " + d + "/../" + data.path().filename().string() + "/prefs.json",
        "--report " + d + "/alias.json",
        "--log " + d + "/hard.json",
        "--log " + d + "/prefs.json.tmp",
        "--report " + d + "/prefs.lock",
        "--report " + d + "/missing/r.json",
        "--report " + d,
    };
    for (const std::string& c : cases) {
        std::string err;
        EXPECT_EQ(2, RunGame("--headless --mode Timer --data-dir " + d + " " + c, &err)) << c;
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << c << ": " << err;
        // The profile is compared after each case, so a failure names the option that did the
        // damage.
        EXPECT_EQ(profile, ReadAll(data.path() / "prefs.json")) << c;
        EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.json.corrupt")) << c;
        // The refusal must not create the absent folder on the way.
        EXPECT_FALSE(std::filesystem::exists(data.path() / "missing")) << c;
    }
}

// A profile the player cannot read is theirs all the same: the game says so, plays, leaves it
// as it was, and fails the run, as the progress made was not saved. Run as a user without rights
// to it (root reads anything), from a copy of the game that user can reach wherever the checkout
// lies.
TEST(CommandLine, AnUnreadableProfileIsKeptAndTheGameSaysSo) {
    // Only root can switch to another user with setpriv, and without the switch the profile would
    // be readable after all.
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs root and setpriv to run as a user without rights";
    }
    namespace fs = std::filesystem;
    TempDir game;
    // The other user has to be able to enter this folder to start the copied program.
    fs::permissions(game.path(), fs::perms::all);
    const fs::path program = game.path() / "sinkhole";
    const fs::path assets = game.path() / "assets";
    // With an error code the copy does not throw on a file system error, so a failed copy leads to
    // the skip below and not to a failed test.
    std::error_code ec;
    fs::copy_file(SINKHOLE_BINARY, program, ec);
    if (!ec) {
        fs::copy(SINKHOLE_ASSET_DIR, assets, fs::copy_options::recursive, ec);
    }
    // The check runs as the same user as the game will, which also covers the folders above: a
    // file with open rights is still out of reach if a parent folder is closed.
    if (ec || std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups test -x " +
                           program.string() + " -a -r " + (assets / "layers.json").string())
                              .c_str()) != 0) {
        GTEST_SKIP() << "the game could not be copied where another user can run it (" << game.str()
                     << (ec ? ": " + ec.message() : "") << ")";
    }
    TempDir data;
    const std::string profile = R"({"a": "Zoë", "c": 77, "TIPS": 4})";
    data.Write("prefs.json", profile);
    // Only the owner, the user running the test, may read or write the profile.
    fs::permissions(data.path() / "prefs.json", fs::perms::owner_read | fs::perms::owner_write);
    // The folder itself stays open to the other user, as a shared data folder might be.
    fs::permissions(data.path(), fs::perms::all);
    TempDir out;
    fs::permissions(out.path(), fs::perms::all);
    std::string err;
    const int code =
        RunGame("--headless --frames 30 --assets " + assets.string() + " --data-dir " + data.str() +
                    " --report " + out.str() + "/r.json",
                &err, "setpriv --reuid=65534 --regid=65534 --clear-groups ", program.string());
    // The run completes and writes its report, yet the exit code is 2 and the report says the
    // progress was not saved.
    EXPECT_EQ(2, code) << err;
    EXPECT_NE(std::string::npos, err.find("could not be read")) << err;
    EXPECT_NE(std::string::npos, ReadAll(out.path() / "r.json").find("\"saved\": false"));
    EXPECT_EQ(profile, ReadAll(data.path() / "prefs.json"));
    // Unreadable is not the same as corrupt: the file must not be set aside.
    EXPECT_FALSE(fs::exists(data.path() / "prefs.json.corrupt"));
}

// Two games on one data folder would each save over the other's awards: the second one refuses.
TEST(CommandLine, ASecondGameOnTheSameDataFolderRefuses) {
    TempDir data;
    data.Write("prefs.json", R"({"c": 5})");
    // The test itself holds the lock, in the place of a first running game, so no timing between
    // two processes is involved.
    engine::FolderLock held;
    std::string error;
    ASSERT_EQ(engine::FolderLock::Result::Locked, held.Acquire(data.str(), error)) << error;
    std::string err;
    // The code here is 1, while bad arguments and broken content give 2.
    EXPECT_EQ(1, RunGame("--headless --frames 10 --data-dir " + data.str(), &err));
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    EXPECT_NE(std::string::npos, err.find("another game")) << err;
    EXPECT_EQ(R"({"c": 5})", ReadAll(data.path() / "prefs.json"));

    // The lock must also hold against a second lock object in the same process. A POSIX record
    // lock taken with fcntl would not, as it belongs to the process and would be granted again.
    engine::FolderLock second;
    EXPECT_EQ(engine::FolderLock::Result::Busy, second.Acquire(data.str(), error));
}

// Broken content, in a copy of the game's content given with --assets: one line naming the
// file (and the field, for values outside what content may hold), exit 2, and the stored profile
// untouched, also for the props, which a match loads only after it has saved its loading tip.
TEST(CommandLine, BrokenContentInACopiedFolderIsOneLine) {
    const char* const kProp = "prefabs/props/house14_0.json";
    // Each case swaps one piece of text in one file. The last member stays null where only the
    // file name is expected in the error.
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* field = nullptr;
    } cases[] = {
        {"layers.json", "\"Ground\": 6", "\"Ground\": \"six\""},
        {"scenes/Game.json", "\"fieldOfView\": 60", "\"fieldOfView\": \"sixty\""},
        {"prefabs/hole.json", "{", "["},
        {"prefabs/catalogues.json", "\n    30,\n    80,", "\n    -2147483648,\n    2147483647,",
         "\"requiredXp\": entry 0 (-2147483648) is not above 0"},
        {"prefabs/catalogues.json", "\n    80,\n    150,", "\n    80,\n    50,",
         "\"requiredXp\": entry 2 (50) is not above entry 1 (80)"},
        {"prefabs/catalogues.json", "\n    30,", "\n    0,", "\"requiredXp\": entry 0"},
        {kProp, "\"points\": 15", "\"points\": 2147483647",
         "\"points\": 2147483647 is not within 0 to 10000"},
        {kProp, "\"points\": 15", "\"points\": -1", "\"points\": -1 is not within"},
        {kProp, "\"sizeRequired\": 14", "\"sizeRequired\": 0",
         "\"sizeRequired\": 0 is not within 1 to 20"},
        {kProp, "\"botSizeRequired\": 14", "\"botSizeRequired\": 21",
         "\"botSizeRequired\": 21 is not within 1 to 20"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one broken file cannot hide or cause the next error.
        TempDir assets;
        std::filesystem::copy(SINKHOLE_ASSET_DIR, assets.path(),
                              std::filesystem::copy_options::recursive);
        std::string text = ReadAll(assets.path() / c.file);
        const auto at = text.find(c.from);
        // If the shipped content changes and the text is no longer found, the test stops here
        // instead of running with unbroken content.
        ASSERT_NE(std::string::npos, at) << c.file;
        text.replace(at, std::strlen(c.from), c.to);
        assets.Write(c.file, text);
        TempDir data;
        data.Write("prefs.json", R"({"c": 5})");
        std::string err;
        // A mode is named so that a match starts, as the props are not loaded before that.
        EXPECT_EQ(2, RunGame("--headless --mode Timer --assets " + assets.str() + " --data-dir " +
                                 data.str(),
                             &err))
            << c.file;
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << c.file << ": " << err;
        EXPECT_NE(std::string::npos, err.find(c.file)) << err;
        if (c.field) {
            EXPECT_NE(std::string::npos, err.find(std::string("field ") + c.field)) << err;
        }
        // Whatever the match had to save before the fault was found must not have reached the
        // file.
        EXPECT_EQ(R"({"c": 5})", ReadAll(data.path() / "prefs.json")) << c.file;
    }
    std::string err;
    EXPECT_EQ(2, RunGame("--headless --assets /nonexistent-content", &err));
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
}

// A headless run speaks the stored language unless the command line names one for the run; the
// run's choice is not stored.
TEST(CommandLine, LanguageFromTheStoredSettingOrTheCommandLine) {
    // Both runs start from a profile that stores Chinese, and only the second names a language of
    // its own.
    const std::pair<const char*, const char*> cases[] = {{"", "Chinese"},
                                                         {"--language English", "English"}};
    for (const auto& [flag, language] : cases) {
        TempDir data;
        data.Write("prefs.json", R"({"language": "Chinese"})");
        const std::string report = data.str() + "/r.json";
        EXPECT_EQ(0, RunGame(std::string("--headless --frames 10 ") + flag + " --data-dir " +
                             data.str() + " --report " + report));
        // The report tells which language the run really used.
        std::ifstream in(report);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(std::string::npos, text.find(std::string("\"language\": \"") + language + "\""))
            << flag << text.substr(0, 200);
        std::ifstream prefs(data.path() / "prefs.json");
        std::string stored((std::istreambuf_iterator<char>(prefs)), {});
        // Still Chinese in both cases, including the run that spoke English.
        EXPECT_NE(std::string::npos, stored.find("\"language\": \"Chinese\"")) << stored;
    }
}
