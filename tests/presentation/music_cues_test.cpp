// What plays under the effects as the game moves from the lobby through a match, and the fades
// the sound player is asked for on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/game_world.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/platform/sound.h"
#include "presentation/music_cues.h"
#include "records/hole_lobby_manager.h"

using namespace sinkhole;

namespace {

// The loops' fades as "name level", in the order asked.
struct HeardFades : engine::SoundPlayer {
    std::vector<std::string> fades;
    void Play(const std::string&, float) override {}
    void FadeLoop(const std::string& name, engine::SoundBus bus, float level, float) override {
        fades.push_back(fmt::format("{}{} {:.2f}", name,
                                    bus == engine::SoundBus::Music ? "" : " (effects)", level));
    }
};

std::string Describe(const MusicCue& c) {
    return fmt::format("{}{}{}", c.music.empty() ? "none" : c.music, c.rise ? " +rise" : "",
                       c.ambience ? " +ambience" : "");
}

}  // namespace

// The lobby's loop until the match's countdown; then the match's loop over the city; its rising
// layer only with ten seconds or less on a timed match's clock; the music gives way at the end.
TEST(MusicCues, FollowTheGameFromTheLobbyToTheEnd) {
    const struct {
        GameMode mode;
        int left;  // seconds on the player's clock while playing
        const char* playing;
    } modes[] = {
        {GameMode::Timer, 11, "music_match +ambience"},
        {GameMode::Timer, 10, "music_match +rise +ambience"},
        {GameMode::SpeedRun, 3, "music_match +rise +ambience"},
        {GameMode::BattleRoyale, 5, "music_match +ambience"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(fmt::format("{} with {} s left", HoleLobbyManager::ModeName(m.mode), m.left));
        testing_support::GameWorld w;
        HoleLobbyManager::Instance().SetCurrentGameMode(m.mode);
        EXPECT_EQ("music_lobby", Describe(MusicCues::For(nullptr)));
        GameManager* gm = w.Add<GameManager>("GameManager");
        Hole* player = w.MakeHole(true);
        w.Advance(0.1f);
        EXPECT_EQ("music_lobby", Describe(MusicCues::For(gm))) << "still loading";
        gm->StartGame();
        EXPECT_EQ("music_match +ambience", Describe(MusicCues::For(gm)));
        gm->OnCountdownComplete();
        player->RpcRemainingTime(m.left);
        EXPECT_EQ(m.playing, Describe(MusicCues::For(gm)));
        player->RpcRemainingTime(0);
        EXPECT_EQ("music_match +ambience", Describe(MusicCues::For(gm))) << "time is up";
        gm->EndGameTimeUp(*player);
        EXPECT_EQ("none +ambience", Describe(MusicCues::For(gm)));
    }
}

// Each change fades only what changed, once: the lobby's loop out as the match's comes in, the
// rising layer in and out, the music out at the end while the city stays.
TEST(MusicCues, FadeOnlyWhatChanged) {
    testing_support::GameWorld w;
    HeardFades heard;
    engine::Sound::Install(&heard);
    HoleLobbyManager::Instance().SetCurrentGameMode(GameMode::Timer);
    MusicCues cues;
    cues.Step();
    cues.Step();
    GameManager* gm = w.Add<GameManager>("GameManager");
    Hole* player = w.MakeHole(true);
    w.Advance(0.1f);
    cues.Step();
    gm->StartGame();
    gm->OnCountdownComplete();
    player->RpcRemainingTime(30);
    cues.Step();
    player->RpcRemainingTime(9);
    cues.Step();
    cues.Step();
    gm->EndGameTimeUp(*player);
    cues.Step();
    engine::Sound::Install(nullptr);
    const std::vector<std::string> expected{
        "music_lobby 0.55",      "music_lobby 0.00",
        "music_match 0.55",      "ambience_city (effects) 0.45",
        "music_match_rise 0.70", "music_match 0.00",
        "music_match_rise 0.00",
    };
    EXPECT_EQ(expected, heard.fades);
}
