/*
 * Sends log lines through a runtime's memory, file and console sinks and checks that each gets the
 * same text, complete and in order. It then checks that a removed sink gets no more lines, and
 * that a file sink with no file to write to can still be called.
 */
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/runtime.h"

using namespace engine;
using testing_support::TempDir;

TEST(LogSinks, EverySinkGetsEachLineWhole) {
    TempDir dir;
    const auto path = dir.path() / "run.log";
    Runtime rt;
    auto memory = std::make_shared<MemorySink>();
    auto file = std::make_shared<FileSink>(path.string());
    ASSERT_TRUE(file->ok());
    rt.log().AddSink(memory);
    rt.log().AddSink(file);
    auto console = std::make_shared<ConsoleSink>();
    rt.log().AddSink(console);

    // The capture has to begin before the first line is logged, or the console's output would be
    // missed.
    testing::internal::CaptureStdout();
    Log::Info("游戏结束");
    Log::Info("second line");
    const std::string printed = testing::internal::GetCapturedStdout();
    rt.log().RemoveSink(console);

    const std::string expected = "游戏结束\nsecond line\n";
    EXPECT_EQ(expected, printed);
    // Read while the sink is still open: each line must already be on its way to the file.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(expected, std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ((std::vector<std::string>{"游戏结束", "second line"}), memory->lines);

    rt.log().RemoveSink(memory);
    Log::Info("not kept");
    EXPECT_EQ(2u, memory->lines.size());
}

TEST(LogSinks, AFileSinkThatCannotOpenReportsItAndDropsLines) {
    TempDir dir;
    // The directory "missing" is not created, so the file cannot be opened.
    FileSink sink((dir.path() / "missing" / "run.log").string());
    EXPECT_FALSE(sink.ok());
    // Passes if the call simply returns; the line goes nowhere.
    sink.Write("dropped");
}
