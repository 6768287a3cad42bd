/*
 * Decides which loops should sound and fades only what differs from before. For works out the cue
 * from the match's phase and the player's clock without touching the sound; Step compares it with
 * heard_, the last cue it applied, and sends the differences on.
 */
#include "presentation/music_cues.h"

#include "core/game_manager.h"
#include "core/hole.h"
#include "core/mode_rules.h"
#include "engine/platform/sound.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

namespace {
// Levels under the effects, on each loop's own bus.
constexpr float kMusicLevel = 0.55f;
constexpr float kRiseLevel = 0.7f;
constexpr float kAmbienceLevel = 0.45f;
constexpr float kCrossFadeSeconds = 1.2f;
constexpr float kRiseInSeconds = 2.0f;
constexpr float kAmbienceSeconds = 2.5f;

// True for modes whose clock can run out, including those that may end sooner by clearing.
bool Timed(GameMode mode) {
    const ModeClock clock = ModeRules::For(mode).clock;
    return clock == ModeClock::TimeUp || clock == ModeClock::ClearedOrTimeUp;
}
}  // namespace

MusicCue MusicCues::For(const GameManager* match) {
    MusicCue cue;
    const MatchPhase phase = match ? match->Phase() : MatchPhase::Loading;
    // The lobby's loop plays on while the match loads.
    if (!match || phase == MatchPhase::Loading) {
        cue.music = kLobbyMusic;
        return cue;
    }
    cue.ambience = true;
    // Past play, the music name stays empty and the rise off, so Step fades both out and keeps the
    // ambience.
    if (phase != MatchPhase::Countdown && phase != MatchPhase::Playing) {
        return cue;
    }
    cue.music = kMatchMusic;
    const Hole* player = match->CurrentHole();
    if (phase == MatchPhase::Playing && player &&
        Timed(HoleLobbyManager::Instance().CurrentGameMode())) {
        const int left = player->RemainingTime();
        // In from 10 seconds left down to 1; at 0 it goes out again.
        cue.rise = left > 0 && left <= kRiseSeconds;
    }
    return cue;
}

void MusicCues::Step() {
    // heard_ stays as it was while sound is off, so the first step with sound on fades in what is
    // due.
    if (!engine::Sound::Enabled()) {
        return;
    }
    const MusicCue cue = For(GameManager::Instance());
    if (cue == heard_) {
        return;
    }
    using engine::SoundBus;
    // The old loop fades out while the new one fades in; an empty name means there is no loop to
    // fade.
    if (cue.music != heard_.music) {
        if (!heard_.music.empty()) {
            engine::Sound::FadeLoop(heard_.music, SoundBus::Music, 0.0f, kCrossFadeSeconds);
        }
        if (!cue.music.empty()) {
            engine::Sound::FadeLoop(cue.music, SoundBus::Music, kMusicLevel, kCrossFadeSeconds);
        }
    }
    if (cue.rise != heard_.rise) {
        engine::Sound::FadeLoop(kRise, SoundBus::Music, cue.rise ? kRiseLevel : 0.0f,
                                cue.rise ? kRiseInSeconds : kCrossFadeSeconds);
    }
    if (cue.ambience != heard_.ambience) {
        engine::Sound::FadeLoop(kAmbience, SoundBus::Effects, cue.ambience ? kAmbienceLevel : 0.0f,
                                kAmbienceSeconds);
    }
    heard_ = cue;
}

}  // namespace sinkhole
