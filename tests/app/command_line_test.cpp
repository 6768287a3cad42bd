#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "common/temp_dir.h"

using sinkhole::ParseOptions;
using testing_support::TempDir;

namespace {

// Runs the game binary with `args`; returns its exit code and what it wrote to stderr.
int RunGame(const std::string& args, std::string* err = nullptr) {
    TempDir out;
    const std::string errPath = out.str() + "/stderr.txt";
    const std::string cmd = std::string(SINKHOLE_BINARY) + " " + args + " >/dev/null 2>" + errPath;
    const int status = std::system(cmd.c_str());
    if (err) {
        std::ifstream in(errPath);
        std::stringstream ss;
        ss << in.rdbuf();
        *err = ss.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto o = ParseOptions(
        {"--headless", "--mode",       "SpeedRun", "--seed",      "7",        "--frames",
         "10",         "--report",     "r.json",   "--log",       "l.txt",    "--data-dir",
         "D",          "--language",   "Chinese",  "--autopilot", "--window", "1280x720",
         "--overlay",  "--start-size", "20",       "--ui-dump",   "u.json"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ("SpeedRun", o->mode);
    EXPECT_EQ(7u, o->seed);
    EXPECT_EQ(10, o->frames);
    EXPECT_EQ("D", o->dataDir);
    EXPECT_EQ("Chinese", o->language);
    EXPECT_TRUE(o->autopilot);
    EXPECT_EQ(1280, o->windowWidth);
    EXPECT_EQ(720, o->windowHeight);
    EXPECT_TRUE(o->overlay);
    EXPECT_EQ(20, o->startSize);
    EXPECT_EQ("u.json", o->uiDump);
}

TEST(CommandLine, BadInputIsOneLineAndExitTwo) {
    const char* bad[] = {
        "--bogus",           "--frames",           "--frames ten",       "--frames -3",
        "--mode Chess",      "--seed 1x",          "--language Klingon", "--window",
        "--window 720",      "--window 720x",      "--window x1280",     "--window 0x0",
        "--window 100x1280", "--window 720x99999", "--window -720x1280", "--window 72ox1280",
        "--start-size 21",   "--start-size 0"};
    for (const char* args : bad) {
        std::string err;
        EXPECT_EQ(2, RunGame(std::string("--headless ") + args, &err)) << args;
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << args << ": " << err;
    }
    std::string err;
    EXPECT_EQ(0, RunGame("--help", &err));
}

// Whatever the arguments hold, the error stays one line and shows them escaped.
TEST(CommandLine, ControlCharactersInArgumentsAreEscapedInTheError) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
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
    data.Write("prefs.json", "{\"a\": \"Play");
    TempDir logs;
    const std::string logPath = logs.str() + "/log.txt";
    EXPECT_EQ(0, RunGame("--headless --frames 10 --data-dir " + data.str() + " --log " + logPath));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.json.corrupt"));
    std::ifstream kept(data.path() / "prefs.json.corrupt");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ("{\"a\": \"Play", text);
    std::ifstream log(logPath);
    std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, logText.find("prefs.json")) << logText;
}

// A headless run speaks the stored language unless the command line names one for the run; the
// run's choice is not stored.
TEST(CommandLine, LanguageFromTheStoredSettingOrTheCommandLine) {
    const std::pair<const char*, const char*> cases[] = {{"", "Chinese"},
                                                         {"--language English", "English"}};
    for (const auto& [flag, language] : cases) {
        TempDir data;
        data.Write("prefs.json", R"({"language": "Chinese"})");
        const std::string report = data.str() + "/r.json";
        EXPECT_EQ(0, RunGame(std::string("--headless --frames 10 ") + flag + " --data-dir " +
                             data.str() + " --report " + report));
        std::ifstream in(report);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(std::string::npos, text.find(std::string("\"language\": \"") + language + "\""))
            << flag << text.substr(0, 200);
        std::ifstream prefs(data.path() / "prefs.json");
        std::string stored((std::istreambuf_iterator<char>(prefs)), {});
        EXPECT_NE(std::string::npos, stored.find("\"language\": \"Chinese\"")) << stored;
    }
}
