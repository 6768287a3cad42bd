// SoundFiles: the sound effects of a content folder, found and read the way every other content
// file is: through the content folder's path resolution (a name or symlink that leads outside
// it is refused), from regular files only and with a size cap, and only when the bytes are a
// RIFF WAVE file whose chunks fit in it, so that no other decoder of the mixer is ever handed
// one and no chunk header can make it allocate more than the file holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundFile {
    std::string name;   // the effect's name: the file name without ".wav"
    std::string bytes;  // the whole file
};

// The ".wav" files directly in the content folder `folder`, in name order. Each file that is
// refused or cannot be read logs one line naming it and is left out.
std::vector<SoundFile> ReadSoundFiles(const std::string& folder);

// Whether `bytes` are a RIFF WAVE file whose chunks, up to its sound data, lie within it (a
// format chunk first); `why` says what is wrong when not.
bool IsWaveFile(std::string_view bytes, std::string& why);

// Larger than any effect; a file past it is not one.
constexpr std::size_t kMaxSoundBytes = 16u << 20;

}  // namespace engine
