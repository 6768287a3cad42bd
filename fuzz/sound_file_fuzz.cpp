// Feeds arbitrary bytes to the sound effects' loading as a ".wav" file of the content: our
// reading and checks, then SDL_mixer's decoding for an open (silent) device, as the window's
// sound does. A file is an effect or it is left out, never a crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/platform/audio.h"
#include "engine/platform/sound_files.h"
#include "engine/runtime.h"
#include "fuzz/fuzz_temp_dir.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The dummy driver opens a device without sound hardware; the decoder converts to its format.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::filesystem::path& dir = fuzz_support::FuzzTempDir("sound");
    fuzz_support::WriteInput(dir / "sounds" / "fuzz.wav", data, size);
    // One runtime for every input: the loading keeps no state in it, and a fresh one would cost
    // more than the decoding.
    static engine::Runtime rt(engine::RuntimeOptions{.assetDir = dir.string()});
    for (const engine::SoundFile& f : engine::ReadSoundFiles("sounds")) {
        if (void* chunk = engine::Audio::DecodeEffect(f.bytes)) {
            engine::Audio::FreeEffect(chunk);
        }
    }
    return 0;
}
