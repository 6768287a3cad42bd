// The lobby's settings panel in the real lobby scene, driven through the widget layer's events
// as the window delivers them: each change is on disk at once and in force at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/components.h"
#include "app/flow_press.h"
#include "app/lobby_road.h"
#include "common/game_runtime.h"
#include "common/temp_dir.h"
#include "core/game_manager.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/platform/sound.h"
#include "engine/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sdl_events.h"
#include "engine/ui/ui_system.h"
#include "lobby/feature_switches.h"
#include "lobby/game_settings.h"
#include "lobby/lobby_quit_question.h"
#include "lobby/ui_game_mode_slot.h"
#include "lobby/ui_settings_panel.h"
#include "lobby/ui_sound_settings.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"
#include "records/localized_text.h"

using sinkhole::GameSettings;
using sinkhole::UISettingsPanel;
using Ev = engine::UiEvent::Type;

namespace {

struct VolumeProbe : engine::SoundPlayer {
    float volume = -1.0f;
    float music = -1.0f;
    float effects = -1.0f;
    void Play(const std::string&, float) override {}
    void SetMasterVolume(float v) override { volume = v; }
    void SetBusVolume(engine::SoundBus bus, float v) override {
        (bus == engine::SoundBus::Music ? music : effects) = v;
    }
};

struct SettingsPanelTest : ::testing::Test {
    testing_support::TempDir data;
    std::unique_ptr<engine::Runtime> rt;
    VolumeProbe sound;

    void SetUp() override {
        rt = testing_support::MakeGameRuntime(data.str());
        sinkhole::LocalizationManager::Instance().SetLanguage("English");
        engine::Sound::Install(&sound);
        ASSERT_TRUE(sinkhole::EnterLobby(*rt));
        for (int i = 0; i < 10 && !sinkhole::LobbyReady(*rt); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(sinkhole::LobbyReady(*rt));
    }
    void TearDown() override { engine::Sound::Install(nullptr); }

    void Frames(int n) { rt->RunFrames(n, 1.0f / 60); }
    engine::UiSystem& Ui() { return engine::UiSystem::Of(*rt); }
    void Send(Ev type) {
        Ui().QueueEvent({type});
        Frames(1);
    }
    // A press and release at the middle of the object's rectangle as laid out last frame.
    void Tap(const std::string& name) {
        engine::GameObject* go = rt->Find(name);
        ASSERT_NE(nullptr, go) << name;
        const engine::ScreenRect r = go->GetComponent<engine::RectTransform>()->screenRect;
        Ui().QueueEvent({Ev::PointerDown, r.x + r.w / 2, r.y + r.h / 2});
        Ui().QueueEvent({Ev::PointerUp, r.x + r.w / 2, r.y + r.h / 2});
        Frames(1);
    }
    nlohmann::json OnDisk() const {
        std::ifstream in(data.path() / "prefs.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    }
    std::string Label(const std::string& name) {
        engine::GameObject* go = rt->Find(name);
        return go ? go->GetComponent<engine::Text>()->text : "";
    }
    bool Shown(const std::string& name) {
        engine::GameObject* go = rt->Find(name);
        return go && go->activeInHierarchy();
    }
};

}  // namespace

// The gear opens the panel with the focus on its first row; from there the keyboard reaches
// every setting, and each press is stored on disk and applied before the next frame.
TEST_F(SettingsPanelTest, EachSettingIsWrittenThroughAndAppliedAtOnce) {
    const auto cards = rt->FindObjectsOfType<sinkhole::UIGameModeSlot>(true);
    ASSERT_FALSE(cards.empty());
    const std::string englishCard = cards.front()->titleText->text;
    Tap("SettingsButton");
    ASSERT_TRUE(UISettingsPanel::IsOpen(*rt));
    EXPECT_EQ("English", Label("LanguageValue"));

    Send(Ev::Submit);  // language
    EXPECT_EQ("Chinese", sinkhole::LocalizationManager::GetLanguage());
    EXPECT_EQ("Chinese", OnDisk()["language"]);
    EXPECT_EQ("开始", Label("PlayText")) << "the lobby's own labels follow at once";
    EXPECT_EQ("设置", Label("SettingsTitle"));
    EXPECT_EQ(sinkhole::T(cards.front()->titleKey), cards.front()->titleText->text);
    EXPECT_NE(englishCard, cards.front()->titleText->text);

    Send(Ev::NavigateNext);
    Send(Ev::Submit);  // vibration
    EXPECT_EQ(0, OnDisk()["VIBRATION"]);
    const int before = rt->Service<engine::Device>().vibrationCount;
    engine::Device::Vibrate(engine::Device::Vibration::Heavy);
    EXPECT_EQ(before, rt->Service<engine::Device>().vibrationCount) << "no vibration is made";

    Send(Ev::NavigateNext);
    Send(Ev::Submit);  // volume down
    EXPECT_FLOAT_EQ(0.7f, OnDisk()["SOUND_VOLUME"].get<float>());
    EXPECT_FLOAT_EQ(0.7f, sound.volume);
    Send(Ev::NavigateNext);
    Send(Ev::Submit);  // volume up
    Send(Ev::Submit);
    EXPECT_FLOAT_EQ(0.9f, OnDisk()["SOUND_VOLUME"].get<float>());
    EXPECT_FLOAT_EQ(0.9f, sound.volume);
    EXPECT_EQ("90%", Label("VolumeValue"));

    Send(Ev::NavigateNext);
    Send(Ev::Submit);  // window mode
    EXPECT_TRUE(engine::Screen::FullScreen());
    EXPECT_EQ(1, OnDisk()["FULLSCREEN"]);

    Send(Ev::NavigateNext);
    Send(Ev::Submit);  // close
    EXPECT_FALSE(UISettingsPanel::IsOpen(*rt));
    // Back on the lobby's own buttons; the settings stay.
    Tap("SettingsButton");
    EXPECT_TRUE(UISettingsPanel::IsOpen(*rt));
    EXPECT_EQ("中文", Label("LanguageValue"));
}

// The sound page, behind the note in the settings' corner: its own volumes under the sound
// volume and the screen shake, each stored and applied at once; Back, or closing the panel, turns
// to the settings again. With the game's sound settings switched off the note is not there.
TEST_F(SettingsPanelTest, TheSoundPageHoldsTheMusicAndEffectsVolumesAndTheShake) {
    sinkhole::HoleLobbyManager::Instance().SetEnableSoundSettings(true);
    Tap("SettingsButton");
    EXPECT_FALSE(Shown("SoundBox"));
    Tap("SoundButton");
    EXPECT_TRUE(Shown("SoundBox"));
    EXPECT_FALSE(Shown("SettingsTitle"));
    EXPECT_EQ("70%", Label("MusicValue"));
    EXPECT_EQ("100%", Label("EffectsValue"));
    EXPECT_EQ("On", Label("ShakeValue"));

    Send(Ev::Submit);  // the focus starts on the music's "-"
    EXPECT_FLOAT_EQ(0.6f, OnDisk()["MUSIC_VOLUME"].get<float>());
    EXPECT_FLOAT_EQ(0.6f, sound.music);
    Tap("EffectsDown");
    Tap("EffectsDown");
    EXPECT_FLOAT_EQ(0.8f, OnDisk()["EFFECTS_VOLUME"].get<float>());
    EXPECT_FLOAT_EQ(0.8f, sound.effects);
    EXPECT_EQ("80%", Label("EffectsValue"));
    EXPECT_FLOAT_EQ(-1.0f, sound.volume) << "the sound volume is left as it was";
    Tap("ShakeButton");
    EXPECT_EQ(0, OnDisk()["SCREEN_SHAKE"]);
    EXPECT_EQ("Off", Label("ShakeValue"));
    EXPECT_FALSE(GameSettings::ScreenShake(rt->prefs()));

    Tap("SoundBack");
    EXPECT_TRUE(Shown("SettingsTitle"));
    EXPECT_FALSE(Shown("SoundBox"));
    Tap("SoundButton");
    // Closed from the sound page (as Escape closes it).
    rt->FindObjectOfType<UISettingsPanel>()->CALLBACK_BUTTON_CloseSettings();
    Frames(1);
    sinkhole::HoleLobbyManager::Instance().SetEnableSoundSettings(false);
    Tap("SettingsButton");
    EXPECT_TRUE(Shown("SettingsTitle")) << "a panel opens on the settings' own page";
    EXPECT_FALSE(Shown("SoundButton"));
}

// The name row: an unset name shows as each language's placeholder and none is stored; a click
// starts typing (from nothing while the name is unset), the keys go to the field and not to the
// panel, Enter stores a name that is one (trimmed) and Escape or a name that is none (spaces
// only) keeps the old one.
TEST_F(SettingsPanelTest, TheNameIsTypedAndStoredWithEnter) {
    Tap("SettingsButton");
    auto* panel = rt->FindObjectOfType<UISettingsPanel>();
    EXPECT_EQ("Player", Label("NameValue"));
    panel->CALLBACK_BUTTON_NextLanguage();
    EXPECT_EQ("高手留个名吧", Label("NameValue"));
    panel->CALLBACK_BUTTON_NextLanguage();
    EXPECT_EQ("Player", Label("NameValue"));
    EXPECT_FALSE(OnDisk().contains("a"));

    const auto typeLine = [this](const char* text, SDL_Keycode end) {
        Tap("NameButton");
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::strncpy(typed.text.text, text, sizeof typed.text.text - 1);
        EXPECT_TRUE(engine::TextFieldTakesSdlEvent(*rt, &typed));
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = end;
        EXPECT_TRUE(engine::TextFieldTakesSdlEvent(*rt, &key));
        Frames(1);
    };
    Tap("NameButton");
    EXPECT_EQ("|", Label("NameValue")) << "the placeholder is not the name to edit";
    typeLine("  小虎 Zoë ", SDLK_RETURN);
    EXPECT_EQ("小虎 Zoë", OnDisk()["a"]);
    EXPECT_EQ("小虎 Zoë", Label("NameValue"));
    typeLine("   ", SDLK_RETURN);
    typeLine("Bo", SDLK_ESCAPE);
    EXPECT_EQ("小虎 Zoë", OnDisk()["a"]);
    EXPECT_EQ("小虎 Zoë", Label("NameValue"));
    EXPECT_TRUE(UISettingsPanel::IsOpen(*rt)) << "Escape left the typing, not the panel";
    panel->CALLBACK_BUTTON_NextLanguage();
    EXPECT_EQ("小虎 Zoë", Label("NameValue"));
}

// Texts the lobby made from phrases when it started (the mode menu's cards, the best score
// under the play button) are made again in the new language.
TEST_F(SettingsPanelTest, TheLobbysBuiltTextsFollowTheLanguage) {
    sinkhole::FeatureSwitches::Instance().Set("EnableMenuWithTimerMain", true);
    sinkhole::FeatureSwitches::Instance().Set("EnableAlternateReward", true);
    ASSERT_TRUE(sinkhole::EnterLobby(*rt));
    Frames(2);
    const auto slots = rt->FindObjectsOfType<sinkhole::UIGameModeSlot>(true);
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ("Classic", slots.front()->titleText->text);
    EXPECT_EQ("Best 0", Label("BestScore"));
    Tap("SettingsButton");
    Send(Ev::Submit);
    Frames(1);  // the widgets show the record's texts after the frame's updates
    EXPECT_EQ("经典模式", slots.front()->titleText->text);
    EXPECT_EQ("最佳 0", Label("BestScore"));
}

// While the panel is open the lobby behind it takes neither presses nor the focus: the play
// button does not start a match, and the focus goes round the panel's own buttons only.
// Escape closes it.
TEST_F(SettingsPanelTest, TheLobbyBehindTheOpenPanelStaysStill) {
    Tap("SettingsButton");
    ASSERT_TRUE(UISettingsPanel::IsOpen(*rt));
    Tap("PlayButton");
    EXPECT_FALSE(sinkhole::HoleLobbyManager::Instance().StartLocked());
    for (int i = 0; i < 12; ++i) {
        Send(Ev::NavigatePrevious);
        const engine::Button* focused = Ui().focused();
        ASSERT_NE(nullptr, focused);
        EXPECT_NE(nullptr, focused->gameObject().GetComponentInParent<UISettingsPanel>())
            << focused->gameObject().name();
    }
    Frames(30);
    EXPECT_EQ(nullptr, sinkhole::GameManager::Instance());

    // Escape closes the panel rather than the game; once it is closed, Escape asks whether to
    // quit.
    using sinkhole::PressAnswer;
    EXPECT_EQ(PressAnswer::Taken,
              sinkhole::AnswerPanelPress(*rt, sinkhole::FlowPress::Escape, true));
    EXPECT_FALSE(UISettingsPanel::IsOpen(*rt));
    EXPECT_EQ(PressAnswer::Taken,
              sinkhole::AnswerPanelPress(*rt, sinkhole::FlowPress::Escape, true));
    ASSERT_NE(nullptr, sinkhole::LobbyQuitQuestion::Of(*rt));
    EXPECT_TRUE(sinkhole::LobbyQuitQuestion::Of(*rt)->open());
}

// Closing the panel gives the keys' focus back to where it was when it opened: nowhere after a
// tap on the gear, so that the next Enter is the lobby's (play) and does not open the panel
// again; on the gear when the keys opened it.
TEST_F(SettingsPanelTest, ClosingGivesTheFocusBackToWhereItWas) {
    auto escape = [&] { sinkhole::AnswerPanelPress(*rt, sinkhole::FlowPress::Escape, true); };
    Tap("SettingsButton");
    ASSERT_TRUE(UISettingsPanel::IsOpen(*rt));
    escape();
    Frames(1);
    EXPECT_EQ(nullptr, Ui().focused());
    Send(Ev::Submit);
    EXPECT_FALSE(UISettingsPanel::IsOpen(*rt));

    const engine::Button* gear = rt->Find("SettingsButton")->GetComponent<engine::Button>();
    for (int i = 0; i < 12 && Ui().focused() != gear; ++i) {
        Send(Ev::NavigateNext);
    }
    ASSERT_EQ(gear, Ui().focused());
    Send(Ev::Submit);
    ASSERT_TRUE(UISettingsPanel::IsOpen(*rt));
    escape();
    Frames(1);
    EXPECT_EQ(gear, Ui().focused());
}

// What a start reads back from the stored settings, whatever the file holds.
TEST_F(SettingsPanelTest, StoredSettingsAreReadSafely) {
    engine::Prefs& prefs = rt->prefs();
    const struct {
        float stored;
        float volume;
    } volumes[] = {{0.35f, 0.35f}, {7.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& c : volumes) {
        prefs.SetFloat(GameSettings::kVolumeKey, c.stored);
        EXPECT_FLOAT_EQ(c.volume, GameSettings::Volume(prefs)) << c.stored;
    }
    prefs.SetString(GameSettings::kVolumeKey, "loud");
    EXPECT_FLOAT_EQ(GameSettings::kDefaultVolume, GameSettings::Volume(prefs));
    prefs.DeleteKey(GameSettings::kVolumeKey);
    EXPECT_FLOAT_EQ(GameSettings::kDefaultVolume, GameSettings::Volume(prefs));

    // A profile from before the sound page reads its defaults.
    const struct {
        const char* key;
        float (*read)(const engine::Prefs&);
        float fallback;
    } levels[] = {{GameSettings::kMusicVolumeKey, GameSettings::MusicVolume, 0.7f},
                  {GameSettings::kEffectsVolumeKey, GameSettings::EffectsVolume, 1.0f}};
    for (const auto& c : levels) {
        prefs.DeleteKey(c.key);
        EXPECT_FLOAT_EQ(c.fallback, c.read(prefs)) << c.key;
        prefs.SetFloat(c.key, 3.0f);
        EXPECT_FLOAT_EQ(1.0f, c.read(prefs)) << c.key;
        prefs.SetString(c.key, "loud");
        EXPECT_FLOAT_EQ(c.fallback, c.read(prefs)) << c.key;
    }
    EXPECT_TRUE(GameSettings::ScreenShake(prefs)) << "on unless the player turned it off";
    EXPECT_TRUE(GameSettings::Vibration(prefs)) << "on unless the player turned it off";
    EXPECT_FALSE(GameSettings::FullScreen(prefs)) << "a window unless the player chose otherwise";
    prefs.SetInt(GameSettings::kVibrationKey, 0);
    GameSettings::ApplyStored(*rt);
    EXPECT_FALSE(rt->Service<engine::Device>().vibrationOn);
    EXPECT_FALSE(GameSettings::SetLanguage(*rt, "Klingon"));
    EXPECT_EQ("English", sinkhole::LocalizationManager::GetLanguage());
}
