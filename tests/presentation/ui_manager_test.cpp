/*
 * Drives the match display through UIManager, the holes and the match controller, then reads back
 * texts, colours, offsets and active flags. The fixture builds a world, a match controller and a
 * display before a test makes its holes; points, clock values or phase changes go in, and Advance
 * or RunFrames lets tweens and timers run. Ranking checks call UpdatePoints after changing scores,
 * since they read the rows straight afterwards. The plain TEST cases call the rules for bonuses,
 * markers, formats and arrows without a world. Game mode and the crown switch live in the shared
 * HoleLobbyManager instance, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/display_probe.h"
#include "common/game_world.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/log/logger.h"
#include "engine/render/grayscale_effect.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"
#include "engine/tween/tween_manager.h"
#include "presentation/camera_manager.h"
#include "presentation/display_format.h"
#include "presentation/ui_arrowhead.h"
#include "presentation/ui_manager.h"
#include "presentation/ui_ranking_elements.h"
#include "presentation/ui_remaining_time.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"

using namespace sinkhole;
using testing_support::DisplayProbe;

namespace {

// A key without a text comes back as itself, so comparisons through T check which phrase is shown
// and not its wording.
std::string T(const std::string& key) {
    return LocalizationManager::GetTranslation(key);
}

// A display with three ranking rows; holes register with the match controller as they wake.
struct DisplayTest : ::testing::Test, testing_support::GameWorld {
    // The order of these members matters: the controller exists before the display and the holes,
    // and ui is copied out of display, so it must be declared after it.
    GameManager* gm = Add<GameManager>("GameManager");
    DisplayProbe display = DisplayProbe::Make(*rt);
    UIManager* ui = display.ui;

    // With 0 points AddPoints is not called at all, which leaves the hole as one that has never
    // scored.
    Hole* MakeScorer(bool local, int points) {
        Hole* h = MakeHole(local);
        h->IsBot = !local;
        if (points > 0) {
            h->AddPoints(points);
        }
        return h;
    }
    UIRealTimeRankingElement& Row(size_t i) { return *ui->references.rankingElements[i]; }
    // The horizontal slide of a row's content: -30 at the start, -60 for the leader once there are
    // points.
    static float X(UIRealTimeRankingElement& r) { return r.contentTransform->anchoredPosition.x; }
};

}  // namespace

TEST_F(DisplayTest, RankingOffsetsAndHiddenRows) {
    Hole* me = MakeScorer(true, 0);
    MakeScorer(false, 0);
    ui->UpdatePoints();
    // Before anyone scores the player leads, and every row sits at the start of its slide.
    EXPECT_NE(Row(0).scoreText->text.find(me->PlayerName()), std::string::npos);
    EXPECT_EQ(UIRealTimeRankingElement::kLocalBackground, Row(0).backgroundImage->color);
    // With the top score at 0 a share of the leader's points would be 0 / 0; the expected offset
    // is 0, so x stays at -30.
    EXPECT_FLOAT_EQ(-30.0f, X(Row(0)));
    EXPECT_FLOAT_EQ(-30.0f, X(Row(1)));
    EXPECT_FALSE(Row(2).gameObject().activeSelf()) << "fewer holes than rows";
    EXPECT_FALSE(ui->references.localPlayerRanking->gameObject().activeSelf());

    // Two leaders at 100: the second row's offset is 1 - 0.1.
    MakeScorer(false, 100);
    MakeScorer(false, 100);
    Hole* c = MakeScorer(false, 50);
    ui->UpdatePoints();
    EXPECT_FLOAT_EQ(-60.0f, X(Row(0)));
    EXPECT_NEAR(-57.0f, X(Row(1)), 1e-4);
    // The third row's offset is 50 / 100 - 0.1 x 2 = 0.3. An offset of 1 is worth 30 units, so x
    // is -30 - 9 = -39.
    EXPECT_NEAR(-30.0f + -30.0f * 0.3f, X(Row(2)), 1e-4);
    EXPECT_EQ(FormatText("{0} {1} - {2}", {T("TXT_GAME_LEVEL"), c->Size(), c->PlayerName()}),
              Row(2).scoreText->text);
    EXPECT_EQ(UIRealTimeRankingElement::kOtherBackground, Row(2).backgroundImage->color);
    // The player, out of the shown places, gets the extra row: 0 / 100 - 0.1 x 3, clamped.
    auto& extra = *ui->references.localPlayerRanking;
    EXPECT_TRUE(extra.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(-30.0f, X(extra));
    me->AddPoints(40);  // fourth: 0.4 - 0.3
    ui->UpdatePoints();
    // The offset of 0.1 moves the row 3 units on from -30.
    EXPECT_NEAR(-33.0f, X(extra), 1e-4);
    // The player now has 80 points against 50 for the former third.
    me->AddPoints(40);  // third now: the extra row goes
    ui->UpdatePoints();
    EXPECT_FALSE(extra.gameObject().activeSelf());
    EXPECT_EQ(UIRealTimeRankingElement::kLocalBackground, Row(2).backgroundImage->color);
}

// With the crown switched on, the leader wears it from its first points and hands it on when
// overtaken; switched off (the match as it was), nobody does; a clearance run crowns nobody.
TEST_F(DisplayTest, TheLeaderWearsTheCrownWhenItIsSwitchedOn) {
    auto crowned = [](Hole* h) { return h->references.crown->gameObject().activeSelf(); };
    auto& record = HoleLobbyManager::Instance();
    record.SetCurrentGameMode(GameMode::Timer);
    Hole* me = MakeScorer(true, 0);
    Hole* bot = MakeScorer(false, 0);
    record.SetEnableLeaderCrown(true);
    ui->UpdatePoints();
    EXPECT_FALSE(crowned(me)) << "nobody leads before the first points";
    bot->AddPoints(10);
    ui->UpdatePoints();
    EXPECT_TRUE(crowned(bot));
    me->AddPoints(20);
    ui->UpdatePoints();
    EXPECT_TRUE(crowned(me));
    EXPECT_FALSE(crowned(bot)) << "handed on";

    // The player still leads here, so this update has to take away a crown that is already worn.
    record.SetCurrentGameMode(GameMode::SpeedRun);
    ui->UpdatePoints();
    EXPECT_FALSE(crowned(me));

    record.SetCurrentGameMode(GameMode::Timer);
    record.SetEnableLeaderCrown(false);
    // Puts the player back to not being first, then lets the bot lead with 50 points to 20. A
    // crown on either hole after the update would have come from that update with the switch off.
    me->SetFirst(false);
    bot->AddPoints(40);
    ui->UpdatePoints();
    EXPECT_FALSE(crowned(me) || crowned(bot));
}

TEST_F(DisplayTest, KillStreaksRunOnOneLabelAndExpire) {
    // The label reference is null between streaks, so the text is read through a check and comes
    // back empty then.
    auto streakText = [&] { return ui->currentKillText ? ui->currentKillText->text : ""; };
    ui->AddKill(engine::Color::Red(), 5);
    EXPECT_EQ(2u, display.Popups().size()) << "the points and the streak message";
    EXPECT_EQ(T("TXT_GAME_KILL_0") + " +5", streakText());
    engine::Text* label = ui->currentKillText.Get();
    // 4 s is inside the 5 s window, and the second kill opens a new one: the 5.5 s further down
    // are counted from that kill, not from the first.
    Advance(4.0f);
    ui->AddKill(engine::Color::Red(), 10);
    EXPECT_EQ(label, ui->currentKillText.Get()) << "a kill within 5 s continues the streak";
    EXPECT_EQ(T("TXT_GAME_KILL_1") + " +10", streakText());
    Advance(5.5f);
    EXPECT_EQ(nullptr, ui->currentKillText.Get()) << "the streak ended";
    EXPECT_EQ(0, ui->cumulatedKill);
    ui->AddKill(engine::Color::Red(), 5);
    EXPECT_EQ(T("TXT_GAME_KILL_0") + " +5", streakText()) << "6 s later: a new streak";
    for (int k = 2; k <= 8; ++k) {
        ui->AddKill(engine::Color::Red(), 5);
    }
    // The counter runs one behind the kills: the first kill of a streak uses index 0, so the
    // eighth stands at 7. Index 6 still shows TXT_GAME_KILL_5, and 7 moves on to the serial kill
    // phrase.
    EXPECT_EQ(7, ui->cumulatedKill);
    EXPECT_EQ(T("TXT_GAME_SERIAL_KILL") + " +5", streakText());
    EXPECT_EQ("TXT_GAME_KILL_5", UIManager::KillKey(6));
    EXPECT_EQ("TXT_GAME_SERIAL_KILL", UIManager::KillKey(7));
}

// In the cases below 10 the bonus fills the grant up to 10, as in 2 + 8 or 9 + 1. 10 and 19 both
// give 10, and 20 gives 20. The last three cases are edge values, not places.
TEST(DisplayRules, EndGameBonus) {
    // The placing experience of places 1 to 6 and the bonus each is offered.
    const std::pair<int, int> cases[] = {{20, 20}, {10, 10}, {5, 5},   {2, 8}, {2, 8},
                                         {1, 9},   {9, 1},   {19, 10}, {0, 10}};
    for (const auto& [granted, bonus] : cases) {
        EXPECT_EQ(bonus, UIManager::EndGameBonus(granted)) << granted;
    }
}

// The helper walks the ratio up in small steps and collects each marker that lights, as a run of
// the clearance bar would.
TEST(DisplayRules, ClearanceMarkers) {
    auto lit = [](float ratio, float step) {
        std::vector<int> out;
        float old = 0.0f;
        for (float x = step; old < ratio; x += step) {
            // The clamp makes the last step land exactly on the target, so the sum of float steps
            // cannot overshoot it and the loop ends when old reaches ratio. Marker 7 depends on
            // this, as it is expected at 1.0 and not at 0.97.
            x = std::min(x, ratio);
            if (const int m = UIManager::MarkerFor(old, x); m >= 0) {
                out.push_back(m);
            }
            old = x;
        }
        return out;
    };
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), lit(0.97f, 0.01f)) << "never marker 7";
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}), lit(1.0f, 0.01f));
    // One call reports one marker at most, which is why the walks above use steps of 0.01: each
    // threshold is then crossed on its own.
    EXPECT_EQ(4, UIManager::MarkerFor(0.75f, 0.92f)) << "crossing two lights the lower one";
    EXPECT_EQ(-1, UIManager::MarkerFor(0.3f, 0.4f));
}

// PercentDown cuts instead of rounding, so 0.999999 shows 99.99% and 100.00% is kept for a
// finished run. Minutes are taken modulo 60, so 3600 s shows 00:00. A negative number keeps its
// sign behind the literal plus.
TEST(DisplayFormat, FormatsOfTheDisplay) {
    const struct {
        const char* format;
        std::vector<FormatArg> args;
        const char* shown;
    } cases[] = {
        {"{0:0.00}%", {PercentDown(0.12345)}, "12.34%"},
        {"{0:0.00}%", {PercentDown(0.999999)}, "99.99%"},
        {"{0:0.00}%", {PercentDown(1.0)}, "100.00%"},
        {"{0:00}:{1:00}", {(125 / 60) % 60, 125 % 60}, "02:05"},
        {"{0:00}:{1:00}", {(3600 / 60) % 60, 3600 % 60}, "00:00"},
        {"{0:00}:{1:00}", {(59 / 60) % 60, 59 % 60}, "00:59"},
        {"{0}... {1:0}%", {"Loading", 50.0}, "Loading... 50%"},
        {"{0}: <color=#{1}>{2}</color>", {"Kills", "FCE864", 3}, "Kills: <color=#FCE864>3</color>"},
        {"00:0{0}", {5}, "00:05"},
        {"+{0}", {-3}, "+-3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.shown, FormatText(c.format, c.args)) << c.format;
    }
}

TEST_F(DisplayTest, MisfitFormatsShowPlainAndKeysWithoutTextShowThemselves) {
    EXPECT_EQ("TXT_NOT_A_PHRASE", T("TXT_NOT_A_PHRASE"));
    // Four ways to misfit: an index past the arguments, a number format given text, a placeholder
    // that is no number, and a brace left open. Each returns the whole format unchanged and logs
    // one line; the log is cleared on each pass so that the count belongs to that format.
    for (const char* bad : {"{1} holes", "{0:0.00}", "{x}", "{0"}) {
        log->lines.clear();
        EXPECT_EQ(bad, FormatText(bad, {"text"})) << bad;
        EXPECT_EQ(1u, log->lines.size()) << bad;
    }
    // A translation whose placeholder is missing is shown as it is, without its value.
    EXPECT_EQ("Kills", FormatText("Kills", {3}));
}

TEST(ArrowRules, AnchorsAndAngleAtTheEdge) {
    using engine::Vector2;
    // The edge itself counts as in view. Outside it, EdgeAnchor clamps each axis on its own to
    // 0.05..0.95, so a point beyond a corner lands in that corner.
    EXPECT_TRUE(UIArrowhead::InView({1.0f, 0.5f}));
    EXPECT_FALSE(UIArrowhead::InView({1.01f, 0.5f}));
    EXPECT_FLOAT_EQ(0.95f, UIArrowhead::EdgeAnchor({1.01f, 0.5f}).x);
    const Vector2 far{3.0f, 0.5f};
    EXPECT_EQ(Vector2(0.95f, 0.5f), UIArrowhead::EdgeAnchor(far));
    // The expected value is 450 degrees plus atan(0.5 / 3) = 9.46, a full turn above 99.46. It
    // follows from the point before clamping; the anchor (0.95, 0.5) would give 27.76 in place of
    // 9.46.
    EXPECT_NEAR(459.46f, UIArrowhead::PointingRotation(far), 0.01f);
    EXPECT_EQ(Vector2(0.05f, 0.05f), UIArrowhead::EdgeAnchor({-2.0f, -0.3f}));
}

TEST_F(DisplayTest, WarningPopsInOnceAndAnnouncementsHide) {
    auto& b = display.banner->references;
    engine::GameObject* danger = b.dangerObject.Get();
    display.banner->Show(5);
    EXPECT_TRUE(danger->activeSelf());
    // No time has passed since Show, so the tween still stands at its start. A second pop would
    // put the scale back to 0, which is what the check after Show(4) rules out.
    EXPECT_FLOAT_EQ(0.0f, danger->transform().localScale().x) << "pops in from nothing";
    Advance(0.5f);
    display.banner->Show(4);
    EXPECT_FLOAT_EQ(1.0f, danger->transform().localScale().x) << "no second pop";
    EXPECT_EQ("00:04", b.dangerText->text);
    display.banner->Show(30);
    Advance(2.0f);
    display.banner->Show(10);  // within 3 s: replaces the text and starts over
    // Now 4 s after the 30 and 2 s after the 10: the first announcement's 3 s have run out, so a
    // timer left over from it would have hidden the text already.
    Advance(2.0f);
    EXPECT_TRUE(b.normalObject->activeSelf());
    EXPECT_EQ("10" + T("TXT_GAME_SECOND"), b.normalText->text);
    Advance(1.5f);
    EXPECT_FALSE(b.normalObject->activeSelf()) << "hidden 3 s after the last one";
}
TEST_F(DisplayTest, ThePlayersLevelUpNoticeAndTheMaximum) {
    Hole* h = MakeHole(true);
    // The handler is called directly with the new level. No time passes in this test, so earlier
    // notices do not fade and the list of labels keeps growing in order.
    h->OnSizeChangeHandler(19);
    const std::string up = LocalizationManager::GetTranslation("TXT_GAME_SIZE_UP");
    const std::string max = LocalizationManager::GetTranslation("TXT_GAME_SIZE_MAX");
    EXPECT_EQ((std::vector<std::string>{up}), display.Popups());
    h->OnSizeChangeHandler(20);
    EXPECT_EQ((std::vector<std::string>{up, max}), display.Popups());
    h->OnSizeChangeHandler(20);  // no change of level, no notice
    EXPECT_EQ(2u, display.Popups().size());
}

TEST_F(DisplayTest, RemainingTimeAnnouncements) {
    Hole* h = MakeHole(true);
    auto& banner = display.banner->references;
    for (int sec : {125, 61}) {
        h->RpcRemainingTime(sec);
    }
    EXPECT_FALSE(banner.normalObject->activeSelf()) << "no announcement before a minute";
    h->RpcRemainingTime(60);
    const std::string left = LocalizationManager::GetTranslation("TXT_GAME_SECOND");
    EXPECT_EQ("60" + left, banner.normalText->text);
    // 10 announces and 6 does not, so the text must still read 10 after the loop.
    for (int sec : {30, 29, 10, 6}) {
        h->RpcRemainingTime(sec);
    }
    EXPECT_EQ("10" + left, banner.normalText->text);
    EXPECT_FALSE(banner.dangerObject->activeSelf());
    // The warning covers the last seconds down to 1. At 0 the banner keeps 00:01, while the clock
    // text goes on to 00:00.
    for (int sec : {5, 1, 0}) {
        h->RpcRemainingTime(sec);
    }
    EXPECT_EQ("00:01", banner.dangerText->text) << "0 is no warning";
    EXPECT_EQ("00:00", ui->references.timeText->text);
    h->RpcRemainingTime(125);
    EXPECT_EQ("02:05", ui->references.timeText->text);
    EXPECT_EQ(125, h->RemainingTime());
}

TEST_F(DisplayTest, BeingEatenShowsTheRespawnPanelInGreyUntilTheHoleIsBack) {
    HoleLobbyManager::Instance().SetCurrentGameMode(GameMode::Timer);
    engine::GrayscaleEffect* grey = Add<engine::GrayscaleEffect>("Camera");
    // Switched off first, so that finding it enabled later can only come from the player being
    // eaten.
    grey->SetEnabled(false);
    grey->gameObject().AddComponent<CameraManager>()->grayscale.Reset(grey);
    Hole* player = MakeSizedHole(true, {}, 3);
    Hole* bot = MakeSizedHole(false, {40, 0, 0}, 8);
    bot->SetPlayerName("Bot");
    Advance(0.7f);
    gm->OnCountdownComplete();
    player->SetEatenBy(*bot);
    EXPECT_TRUE(ui->references.respawnObject->activeSelf());
    EXPECT_TRUE(grey->enabled());
    EXPECT_NE(ui->references.eatenNameText->text.find("Bot"), std::string::npos);
    // Long enough for the respawn, which the assertion confirms before the panel is checked. The
    // effect outlasts the panel because it stays enabled until its fade is over.
    Advance(5.1f);
    ASSERT_FALSE(player->IsDead());
    EXPECT_FALSE(ui->references.respawnObject->activeSelf());
    EXPECT_TRUE(grey->enabled());  // fading back to colour
    Advance(CameraManager::kGrayscaleFade + 0.05f);
    EXPECT_FALSE(grey->enabled());
}

// Each hole gets its own arrow when it joins, hidden while the hole is dead.
TEST_F(DisplayTest, EveryHoleHasItsOwnArrowGoneWhileItIsDead) {
    HoleLobbyManager::Instance().SetCurrentGameMode(GameMode::Timer);
    engine::GameObject* canvas = rt->CreateObject("Arrows");
    engine::GameObject* templ = rt->CreateObject("Arrow");
    templ->transform().SetParent(&canvas->transform(), false);
    // Template and prefab must be in place before the holes are made, because a hole gets its
    // arrow when it joins.
    ui->references.arrowhead.Reset(templ->AddComponent<UIArrowhead>());
    ui->references.arrowheadPrefab =
        engine::Prefab::FromFactory("Arrow", [](engine::GameObject& g) {
            // The factory gives each arrow a name label of its own, which is what lets the test
            // compare text and colour per hole.
            engine::GameObject* label = engine::Runtime::Get().CreateObject("Name");
            label->transform().SetParent(&g.transform(), false);
            g.AddComponent<UIArrowhead>()->references.nameText.Reset(
                label->AddComponent<engine::Text>());
        });
    Hole* player = MakeHole(true);
    Hole* bot = MakeHole(false, {40, 0, 0});
    bot->IsBot = true;
    UIArrowhead* mine = ui->ArrowheadOf(*player);
    UIArrowhead* its = ui->ArrowheadOf(*bot);
    ASSERT_NE(nullptr, mine);
    ASSERT_NE(nullptr, its);
    EXPECT_NE(mine, its);
    EXPECT_EQ(player->PlayerName(), mine->references.nameText->text);
    EXPECT_EQ(bot->HoleShadowColor, its->references.nameText->color);
    gm->OnCountdownComplete();
    // Kills the bot directly, with no swallowing hole needed. Its arrow is kept and comes back
    // when the bot respawns, within the 5.1 s below.
    bot->CmdSetDie("Me", engine::Color::White());
    EXPECT_FALSE(its->gameObject().activeSelf());
    EXPECT_TRUE(mine->gameObject().activeSelf());
    Advance(5.1f);
    ASSERT_FALSE(bot->IsDead());
    EXPECT_TRUE(its->gameObject().activeSelf());
}

TEST_F(DisplayTest, ATimedEndShowsThePlaceAndTheAward) {
    HoleLobbyManager::Instance().SetCurrentGameMode(GameMode::Timer);
    Hole* player = MakeScorer(true, 1234);
    MakeScorer(false, 2000);
    player->RpcGameEnd();
    // Second place (10), 1234 points (12), no kills: 22; the player's row marked.
    EXPECT_EQ("+10", ui->references.alternateGameOverRankText->text);
    EXPECT_EQ("22", ui->references.alternateGameOverTotalText->text);
    // The elements count from 0, so index 1 is second place: 1234 points behind 2000.
    EXPECT_TRUE(ui->references.finalRankElements[1]->localPlayerBar->activeSelf());
}

TEST_F(DisplayTest, TheMatchPhasesWaitForTheDisplaysCountdownAndEndScreen) {
    HoleLobbyManager::Instance().SetCurrentGameMode(GameMode::SpeedRun);
    EXPECT_EQ(MatchPhase::Loading, gm->Phase());
    gm->StartGame();
    EXPECT_EQ(MatchPhase::Countdown, gm->Phase());
    // The cast drops any fraction of a frame, and the two extra frames carry the countdown past
    // its end.
    rt->RunFrames(static_cast<int>(ui->countdownSeconds * 60.0f) + 2, 1.0f / 60.0f);
    EXPECT_EQ(MatchPhase::Playing, gm->Phase());
    gm->EndGameSpeedRun();
    EXPECT_EQ(MatchPhase::Ended, gm->Phase());
    // 88 frames are 1.47 s, just short of the 1.5 s delay; the 4 frames after them make 1.53 s,
    // just past it.
    rt->RunFrames(88, 1.0f / 60.0f);
    EXPECT_EQ(MatchPhase::Ended, gm->Phase()) << "the end screen comes 1.5 s later";
    rt->RunFrames(4, 1.0f / 60.0f);
    EXPECT_EQ(MatchPhase::EndScreenShown, gm->Phase());
}
