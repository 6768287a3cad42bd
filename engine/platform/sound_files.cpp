#include "engine/platform/sound_files.h"

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/resources.h"
#include "engine/runtime.h"
#include "engine/scene/content_registry.h"

namespace engine {

namespace {

// Reads one listed file, or says in `why` why it is left out.
bool ReadSoundFile(const std::string& relPath, std::string& bytes, std::string& why) {
    const std::string path = Runtime::Get().content().Resolve(relPath, why);
    if (path.empty()) {
        return false;
    }
    switch (ReadWholeFile(path, kMaxSoundBytes, bytes, why)) {
        case ReadStatus::Ok:
            return IsWaveFile(bytes, why);
        case ReadStatus::Missing:
            why = "cannot open file";
            return false;
        case ReadStatus::TooLarge:
            why = "file too large";
            return false;
        case ReadStatus::Failed:
            why = "cannot read file";
            return false;
    }
    return false;
}

}  // namespace

bool IsWaveFile(std::string_view bytes, std::string& why) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        why = "not a RIFF WAVE file";
        return false;
    }
    return true;
}

std::vector<SoundFile> ReadSoundFiles(const std::string& folder) {
    std::vector<SoundFile> files;
    for (const std::string& relPath : Resources::LoadAllFiles(folder, ".wav")) {
        SoundFile f;
        std::string why;
        if (!ReadSoundFile(relPath, f.bytes, why)) {
            Log::Info(fmt::format("sound: {}: {}; left out", relPath, why));
            continue;
        }
        const auto slash = relPath.rfind('/');
        const std::string file = slash == std::string::npos ? relPath : relPath.substr(slash + 1);
        f.name = file.substr(0, file.size() - 4);
        files.push_back(std::move(f));
    }
    return files;
}

}  // namespace engine
