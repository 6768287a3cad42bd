#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/platform/sound_files.h"
#include "engine/runtime.h"

using testing_support::TempDir;

namespace {

// A RIFF WAVE file: its format chunk (8-bit mono at 8 kHz), then `data` as its sound data, whose
// length the chunk header gives as `claimed`.
std::string Wave(const std::string& data, std::uint32_t claimed) {
    auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    };
    const std::string format("\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 16);
    const std::string body = "WAVEfmt " + le32(16) + format + "data" + le32(claimed) + data;
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

const std::string kWave = Wave("\x80\x90", 2);

std::vector<std::string> Names(const std::vector<engine::SoundFile>& files) {
    std::vector<std::string> names;
    for (const auto& f : files) {
        names.push_back(f.name);
    }
    return names;
}

}  // namespace

// Sounds are content like any other: a symlink or a name leading out of the content folder is
// refused with a line naming it, and the rest are read.
TEST(SoundFiles, ReadOnlyWhatStaysInTheContentFolder) {
    TempDir root;
    root.Write("assets/sounds/gulp.wav", kWave);
    root.Write("assets/sounds/notes.txt", "not an effect");
    root.Write("assets/sounds/fake.wav", "ID3 an mp3 by another name");
    // A few bytes whose header claims two gigabytes of sound, which the decoder would allocate.
    root.Write("assets/sounds/huge.wav", Wave("\x80\x90", 0x80780020u));
    root.Write("assets/shared/tick.wav", kWave);
    root.Write("outside.wav", kWave);
    namespace fs = std::filesystem;
    const fs::path sounds = root.path() / "assets/sounds";
    fs::create_symlink("/etc/passwd", sounds / "pop_05.wav");
    fs::create_symlink(root.path() / "outside.wav", sounds / "pop_06.wav");
    fs::create_symlink("../../outside.wav", sounds / "pop_07.wav");
    // Within the folder a symlink is as good as the file.
    fs::create_symlink("../shared/tick.wav", sounds / "tick.wav");
    fs::create_directories(sounds / "folder.wav");

    engine::Runtime rt(engine::RuntimeOptions{.assetDir = root.str() + "/assets"});
    auto log = std::make_shared<engine::MemorySink>();
    rt.log().AddSink(log);
    const auto files = engine::ReadSoundFiles("sounds");
    EXPECT_EQ((std::vector<std::string>{"gulp", "tick"}), Names(files));
    for (const auto& f : files) {
        EXPECT_EQ(kWave, f.bytes) << f.name;
    }
    ASSERT_EQ(5u, log->lines.size());
    for (const char* refused :
         {"sounds/fake.wav: not a RIFF WAVE file",
          "sounds/huge.wav: its \"data\" chunk runs past the end", "sounds/pop_05.wav: leads",
          "sounds/pop_06.wav: leads", "sounds/pop_07.wav: leads"}) {
        EXPECT_TRUE(std::any_of(log->lines.begin(), log->lines.end(), [&](const std::string& l) {
            return l.find(refused) != l.npos;
        })) << refused;
    }
    EXPECT_TRUE(engine::ReadSoundFiles("../assets/sounds").empty());
}
