/*
 * Collects a folder's sound effects as whole files in memory, checking each before it is handed
 * on. ReadSoundFiles takes the sorted listing from Resources, ReadSoundFile resolves and reads
 * each path under the size cap, and IsWaveFile then walks the chunk headers without decoding any
 * sound. The reason for a failure travels back through `why` to the one place that logs it.
 */
#include "engine/platform/sound_files.h"

#include <cstdint>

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

// Goes from the last byte to the first, so 10 00 00 00 in hex gives 16. The cast to unsigned char
// stops bytes from 80 up being sign-extended. `b` must hold at least four bytes.
std::uint32_t LittleEndian32(std::string_view b) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[static_cast<size_t>(i)]);
    }
    return v;
}

// A chunk name for a message: bytes outside printable ASCII become '?'.
std::string Printable(std::string_view id) {
    std::string s(id);
    for (char& c : s) {
        if (c < ' ' || c > '~') {
            c = '?';
        }
    }
    return s;
}

}  // namespace

bool IsWaveFile(std::string_view bytes, std::string& why) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        why = "not a RIFF WAVE file";
        return false;
    }
    // The decoder allocates each chunk at the length its header gives before reading it: a few
    // bytes that claim gigabytes must not reach it.
    bool format = false;
    // Starts after the 12-byte file header and needs room for an 8-byte chunk header. A 16-byte
    // format chunk at 12 leads to 36; a chunk of length 5 takes 8 + 5 + 1 = 14 bytes.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const auto length = static_cast<size_t>(LittleEndian32(bytes.substr(at + 4, 4)));
        // The loop condition keeps this subtraction from wrapping, whereas at + 8 + length could
        // overflow where size_t has 32 bits.
        if (length > bytes.size() - at - 8) {
            why = fmt::format("its \"{}\" chunk runs past the end of the file", Printable(id));
            return false;
        }
        if (id == "fmt ") {
            format = true;
        } else if (id == "data") {
            // Sound data ahead of its format ends the walk and fails with the message below.
            if (!format) {
                break;
            }
            return true;
        }
        // Chunks start on even offsets.
        at += 8 + length + (length & 1);
    }
    why = "no format and sound data chunks";
    return false;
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
        // The listing matched ".wav", so the last four characters are the extension: "sfx/hit.wav"
        // becomes "hit".
        f.name = file.substr(0, file.size() - 4);
        files.push_back(std::move(f));
    }
    return files;
}

}  // namespace engine
