/*
 * Forwards each request to the player held by the current runtime's Sound service, or drops it
 * when there is none. The pointer is looked up on every call, so a newly installed player gets the
 * next request.
 */
#include "engine/platform/sound.h"

#include "engine/runtime.h"

namespace engine {

void Sound::Play(const std::string& name, float volume) {
    if (SoundPlayer* p = Runtime::Get().Service<Sound>().player) {
        p->Play(name, volume);
    }
}

bool Sound::Enabled() {
    return Runtime::Get().Service<Sound>().player != nullptr;
}

// Null uninstalls the player: Enabled() then returns false and requests are dropped.
void Sound::Install(SoundPlayer* player) {
    Runtime::Get().Service<Sound>().player = player;
}

void Sound::SetMasterVolume(float volume) {
    if (SoundPlayer* p = Runtime::Get().Service<Sound>().player) {
        p->SetMasterVolume(volume);
    }
}

void Sound::SetBusVolume(SoundBus bus, float volume) {
    if (SoundPlayer* p = Runtime::Get().Service<Sound>().player) {
        p->SetBusVolume(bus, volume);
    }
}

void Sound::FadeLoop(const std::string& name, SoundBus bus, float level, float seconds) {
    if (SoundPlayer* p = Runtime::Get().Service<Sound>().player) {
        p->FadeLoop(name, bus, level, seconds);
    }
}

}  // namespace engine
