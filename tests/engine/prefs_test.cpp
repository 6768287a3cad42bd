/*
 * Tests the preferences store against real files in a temporary folder that each test gets for
 * itself. The usual path is to open a store, set values, save, and load the folder into a second
 * store, so that what is checked came from the disk. Other tests put damaged, oversized or
 * unreadable things at the profile's name, or block the folder, and check that no earlier data is
 * lost and that the log or the warning sink hears of it. One test runs a separate saver program
 * and kills it again and again among its saves.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"

using namespace engine;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that the bytes can be compared exactly; a file that cannot be opened
// gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PrefsTest : ::testing::Test {
    TempDir dir;
    Runtime rt;
    // Collects what is logged through the runtime. Lines pile up over a test, so a test that
    // counts them must clear the list or allow for earlier ones.
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();

    void SetUp() override { rt.log().AddSink(log); }
    fs::path File() const { return dir.path() / "prefs.json"; }
    // Loads into a new object, so nothing can be answered from the memory of the store that saved.
    Prefs Reopened() const {
        Prefs p;
        p.Open(dir.str());
        return p;
    }
};

}  // namespace

TEST_F(PrefsTest, ValuesAndTheirTypesSurviveASaveAndReopen) {
    Prefs p;
    p.Open(dir.str());
    EXPECT_TRUE(p.values().empty());
    EXPECT_FALSE(fs::exists(File())) << "opening must not write";

    p.SetString("name", "Zoë \"the hole\"\n");
    p.SetString("bad utf8", "ab\xff\xfe");
    p.SetInt("min", INT_MIN);
    p.SetInt("max", INT_MAX);
    p.SetFloat("tenth", 0.1f);
    p.SetFloat("whole", 2.0f);
    // The smallest and largest floats show that the text form keeps enough digits and range to
    // give back the same value.
    p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    p.SetFloat("huge", std::numeric_limits<float>::max());
    p.SetInt("gone", 1);
    p.DeleteKey("gone");
    p.SetFloat("keep", 1.5f);
    p.SetFloat("keep", std::nanf(""));  // refused: the file could not hold it
    p.SetFloat("keep", INFINITY);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(2u, log->lines.size());

    Prefs q = Reopened();
    EXPECT_EQ("Zoë \"the hole\"\n", q.GetString("name"));
    // Each of the two invalid bytes comes back as U+FFFD, which is EF BF BD in UTF-8; the valid
    // "ab" before them is untouched.
    EXPECT_EQ("ab\xEF\xBF\xBD\xEF\xBF\xBD", q.GetString("bad utf8")) << "replaced, not lost";
    EXPECT_EQ(INT_MIN, q.GetInt("min"));
    EXPECT_EQ(INT_MAX, q.GetInt("max"));
    EXPECT_EQ(0.1f, q.GetFloat("tenth"));
    // A whole float must not turn into an int on the way through the file, or this getter would
    // give its default.
    EXPECT_EQ(2.0f, q.GetFloat("whole"));
    EXPECT_EQ(std::numeric_limits<float>::denorm_min(), q.GetFloat("tiny"));
    EXPECT_EQ(std::numeric_limits<float>::max(), q.GetFloat("huge"));
    EXPECT_EQ(1.5f, q.GetFloat("keep"));
    EXPECT_FALSE(q.HasKey("gone"));
    EXPECT_EQ(9u, q.values().size());
    // A key holds one type: the other getters give their defaults.
    EXPECT_EQ(-1, q.GetInt("whole", -1));
    EXPECT_EQ(-1.0f, q.GetFloat("max", -1.0f));
    EXPECT_EQ("d", q.GetString("max", "d"));
    EXPECT_EQ(7, q.GetInt("absent", 7));
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.corrupt"));
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndDefaultsAreUsed) {
    // The number cases lie just outside their types: 2147483648 is INT_MAX + 1, and 1e39 is above
    // the largest float, about 3.4e38. The junk string needs its explicit length because it begins
    // with a zero byte.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated", R"({"a": "Player", "c": 1)"},
        {"empty", ""},
        {"binary junk", std::string("\x00\x9f\xff{\x01\"", 6)},
        {"deeply nested", std::string(200000, '[')},
        {"nested object", R"({"a": {"b": 1}})"},
        {"not an object", R"(["a", 1])"},
        {"bare value", "12"},
        {"other value type", R"({"a": "Player", "b": true})"},
        {"null value", R"({"a": null})"},
        {"integer too big", R"({"c": 2147483648})"},
        {"integer too long", R"({"c": 123456789012345678901234567890})"},
        {"float out of range", R"({"d": 1e39})"},
        {"trailing garbage", R"({"a": "x"} {)"},
        {"too large", "{\"a\": \"" + std::string(Prefs::kMaxFileBytes, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log->lines.clear();
        // A copy left by the previous case would make this one go to a numbered name, and the
        // checks on the plain name would then look at the wrong file.
        fs::remove(dir.path() / "prefs.json.corrupt");
        dir.Write("prefs.json", c.text);

        Prefs p;
        p.Open(dir.str());
        // One bad entry rejects the whole file: "other value type" also holds a good string, and
        // that is not kept either.
        EXPECT_TRUE(p.values().empty());
        EXPECT_EQ("Player", p.GetString("a", "Player"));
        ASSERT_EQ(1u, log->lines.size());
        EXPECT_NE(std::string::npos, log->lines[0].find("prefs.json.corrupt")) << log->lines[0];
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(c.text, ReadFile(dir.path() / "prefs.json.corrupt")) << "kept byte for byte";

        // Setting the bad file aside frees its name, so the store stays usable and the next save
        // starts a new profile.
        p.SetInt("c", 3);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(3, Reopened().GetInt("c"));
        fs::remove(File());
    }
}

TEST_F(PrefsTest, AFailedSaveReportsFalseAndKeepsTheOldFile) {
    // A regular file where the folder should be: the folder cannot be made, nothing can be saved.
    dir.Write("blocker", "x");
    Prefs blocked;
    std::vector<std::string> warnings;
    blocked.SetWarningSink([&](const std::string& line) { warnings.push_back(line); });
    blocked.Open((dir.path() / "blocker").string());
    // Only the log is cleared after opening, not the warnings. The comparison below therefore also
    // shows that opening sent nothing to the sink.
    log->lines.clear();
    blocked.SetInt("c", 1);
    EXPECT_FALSE(blocked.Save());
    ASSERT_EQ(1u, log->lines.size());
    EXPECT_NE(std::string::npos, log->lines[0].find("not saved")) << log->lines[0];
    EXPECT_EQ(log->lines, warnings) << "a failed save is shown without a log too";

    // A profile too large to be read back is not written over the good one.
    Prefs p;
    p.Open(dir.str());
    p.SetInt("c", 5);
    ASSERT_TRUE(p.Save());
    // The value alone is as long as the whole file may be, so the key and quotes push it over.
    p.SetString("pad", std::string(Prefs::kMaxFileBytes, 'x'));
    EXPECT_FALSE(p.Save());
    // One line from the blocked store and one from this save; the successful save in between added
    // none.
    EXPECT_EQ(2u, log->lines.size());
    Prefs q = Reopened();
    EXPECT_EQ(5, q.GetInt("c"));
    EXPECT_FALSE(q.HasKey("pad"));

    // Memory-only preferences have nothing to write and do not fail.
    Prefs memory;
    memory.Open("");
    memory.SetInt("c", 1);
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(1, memory.GetInt("c"));
}

TEST_F(PrefsTest, MissingFolderIsCreatedOnSave) {
    Prefs p;
    p.Open((dir.path() / "new" / "folder").string());
    // A missing folder is the normal state before the first save, so opening logs nothing; saving
    // then makes both missing levels.
    EXPECT_TRUE(log->lines.empty());
    p.SetString("a", "x");
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(fs::exists(dir.path() / "new" / "folder" / "prefs.json"));
}

namespace {

// Starts the saver on `folder` with its output on a pipe; returns its pid and the pipe's end.
pid_t StartSaver(const std::string& folder, int& out) {
    // If no pipe can be made, out is left untouched. Otherwise the caller owns the read end and
    // must close it, even when the spawn failed and the result is -1.
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string exe = SINKHOLE_TEST_SAVER;
    char* argv[] = {exe.data(), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and the pid it leaves behind
    // on failure is not defined, so it is set back to -1.
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // This process has given up its write end, so a read here reports end of file if the saver
    // dies early instead of waiting for good.
    out = fds[0];
    return pid;
}

// The profile the saver writes for save counter n, checked key by key; returns n, 0 if absent.
int CheckProfile(const Prefs& p) {
    // The counter fixes every other value. For n = 130 the pad is 64 * 2 = 128 long and there are
    // 1 + 2 = 3 numbered keys, which with n, a, d and pad makes 7 in all.
    const int n = p.GetInt("n", 0);
    // An empty store is a valid state before the first completed save, so it returns before any
    // expectation is made.
    if (p.values().empty()) {
        return 0;
    }
    EXPECT_GE(n, 1);
    EXPECT_EQ("Player " + std::to_string(n), p.GetString("a"));
    EXPECT_EQ(static_cast<float>(n) / 4.0f, p.GetFloat("d", -1.0f));
    EXPECT_EQ(static_cast<size_t>(64 * (n % 128)), p.GetString("pad", "?").size());
    const int keys = 1 + n % 64;
    for (int i = 0; i < keys; ++i) {
        EXPECT_EQ(n, p.GetInt("k" + std::to_string(i), -1)) << "k" << i;
    }
    // The number of keys drops from 64 at n = 63 to 1 at n = 64, so leftovers of an older, larger
    // profile would show up in this count.
    EXPECT_EQ(static_cast<size_t>(keys + 4), p.values().size());
    return n;
}

}  // namespace

TEST_F(PrefsTest, KilledMidSaveLeavesTheOldOrTheNewProfile) {
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int last = 0;
    // The folder is not emptied between rounds: each saver starts from whatever the kill before it
    // left behind.
    for (int kill = 0; kill < 200; ++kill) {
        int out = -1;
        const pid_t pid = StartSaver(dir.str(), out);
        ASSERT_GT(pid, 0);
        // Wait until the saver has read the file, so that the kill lands among its saves.
        char c = 0;
        const bool ready = ::read(out, &c, 1) == 1;
        ::close(out);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waiting for the process to end makes sure that nobody is still writing when the profile
        // is read. The ready flag is checked only afterwards, so that a failure leaves no child
        // running.
        ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
        ASSERT_TRUE(ready);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver stopped by itself, status " << status;

        Prefs p = Reopened();
        ASSERT_FALSE(fs::exists(dir.path() / "prefs.json.corrupt")) << "after kill " << kill;
        ASSERT_TRUE(log->lines.empty()) << log->lines[0];
        const int n = CheckProfile(p);
        // The expectations in CheckProfile do not stop the test by themselves; stopping here keeps
        // the folder's state from being carried into further rounds.
        if (HasFailure()) {
            FAIL() << "inconsistent profile after kill " << kill;
        }
        // Equal is allowed, because a kill may land before the saver finishes its first new save.
        ASSERT_GE(n, last) << "a completed save was lost";
        last = n;
    }
    // Without this the loop would also pass if no profile ever appeared, since an absent one
    // counts as 0.
    EXPECT_GT(last, 0) << "the saver never completed a save";
}

// Something that is not a readable file stands at the profile's name: it is left exactly as it
// is, nothing is saved over it, and the player is told once.
TEST_F(PrefsTest, AProfileThatCannotBeReadIsNeverWrittenOver) {
    std::vector<std::string> warnings;
    auto open = [&] {
        Prefs p;
        // The sink must be set before opening, because the warning expected here is given by Open
        // itself.
        p.SetWarningSink([&](const std::string& line) { warnings.push_back(line); });
        p.Open(dir.str());
        return p;
    };

    // A folder in the file's place.
    fs::create_directory(File());
    Prefs p = open();
    EXPECT_FALSE(p.writable());
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("without saving")) << warnings[0];
    p.SetInt("c", 3);
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(1u, warnings.size()) << "told once, not at every save";
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.corrupt"));
    fs::remove(File());

    // A FIFO nobody writes to: opening it must not wait for a writer.
    ASSERT_EQ(0, ::mkfifo(File().c_str(), 0600));
    // Runs on its own thread, so that an open that blocks can be noticed after ten seconds instead
    // of hanging the test.
    auto opened = std::async(std::launch::async, open);
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the blocked open go, so the test can end.
        const int fd = ::open(File().c_str(), O_WRONLY | O_NONBLOCK);
        // The writer's open above releases a reader stuck on the FIFO. Without it the function
        // could not even return, because the future from std::async waits for its task when
        // destroyed.
        opened.wait();
        ::close(fd);
        FAIL() << "opening the preferences blocked on a FIFO";
    }
    Prefs q = opened.get();
    EXPECT_FALSE(q.writable());
    EXPECT_FALSE(q.Save());
    EXPECT_TRUE(fs::is_fifo(File()));
}

// A symlink planted at the temporary file's name is replaced, never written through.
TEST_F(PrefsTest, ASaveNeverWritesThroughTheTemporaryName) {
    dir.Write("elsewhere.txt", "keep me");
    fs::create_symlink(dir.path() / "elsewhere.txt", dir.path() / "prefs.json.tmp");
    Prefs p;
    p.Open(dir.str());
    p.SetInt("c", 9);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ("keep me", ReadFile(dir.path() / "elsewhere.txt"));
    EXPECT_EQ(9, Reopened().GetInt("c"));
    // Looks at the name itself: a plain exists would follow a symlink and report on its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "prefs.json.tmp")));
}

TEST_F(PrefsTest, EveryCorruptCopyIsKept) {
    const std::string texts[] = {"{first", "{second", "{third"};
    for (const std::string& text : texts) {
        dir.Write("prefs.json", text);
        Prefs p;
        p.Open(dir.str());
        // The damaged file has been moved out of the way, so unlike a folder or FIFO at that name
        // it does not turn saving off.
        EXPECT_TRUE(p.writable());
    }
    EXPECT_EQ("{first", ReadFile(dir.path() / "prefs.json.corrupt"));
    // Later copies get a number instead of replacing the first.
    EXPECT_EQ("{second", ReadFile(dir.path() / "prefs.json.corrupt.1"));
    EXPECT_EQ("{third", ReadFile(dir.path() / "prefs.json.corrupt.2"));
}

// A profile just under the size limit when compact reads, so it must save again, even though
// its indented form would pass the limit.
TEST_F(PrefsTest, WhatWasReadCanBeSavedAgain) {
    std::string text = "{";
    int keys = 0;
    // Stops within 64 bytes of the limit. An entry such as the one for 12 takes 14 bytes with its
    // comma, so the last one and the closing brace still fit, with room for the 6 bytes that the
    // extra key adds in compact form.
    while (text.size() < Prefs::kMaxFileBytes - 64) {
        text += fmt::format("{}\"k{:07}\":{}", keys == 0 ? "" : ",", keys, keys);
        ++keys;
    }
    text += "}";
    dir.Write("prefs.json", text);
    Prefs p;
    p.Open(dir.str());
    ASSERT_EQ(static_cast<size_t>(keys), p.values().size());
    p.SetInt("c", 1);
    EXPECT_TRUE(p.Save()) << (log->lines.empty() ? "" : log->lines.back());
    Prefs q = Reopened();
    EXPECT_EQ(static_cast<size_t>(keys) + 1, q.values().size());
    // The last key is checked because a shortened file would lose it first.
    EXPECT_EQ(keys - 1, q.GetInt(fmt::format("k{:07}", keys - 1)));
}
