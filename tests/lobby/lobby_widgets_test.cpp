/*
 * Checks the lobby's rank display, skin strip and seat list one widget at a time, built in code
 * instead of loaded from a scene. The fixture gives each test a fresh runtime with a memory log
 * and prefs in a temporary folder. A rank test makes the threshold table and a widget with its
 * child objects, sets a total at once or as an animated gain, then reads labels, fills, sprites
 * and active flags. The strip and seat tests supply a factory prefab and look at the children the
 * widget makes from it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/ads.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"
#include "lobby/lobby_seats.h"
#include "lobby/ui_player_rank.h"
#include "lobby/ui_skin_list.h"
#include "records/localization_manager.h"
#include "records/localized_text.h"
#include "records/player_manager.h"
#include "records/skin_manager.h"

using engine::GameObject;
using sinkhole::PlayerManager;
using sinkhole::UIPlayerRank;
using sinkhole::UISkinList;
using sinkhole::UISkinListElement;

namespace {

// Goes through Runtime::Get() and not the fixture's rt, so the prefab factories, which have no
// fixture at hand, can call it too. A runtime must exist before the call.
GameObject* Child(GameObject& parent, const std::string& name) {
    GameObject* go = engine::Runtime::Get().CreateObject(name);
    go->transform().SetParent(&parent.transform(), false);
    return go;
}

// Members are destroyed in reverse order, so the runtime goes before the temporary folder its
// prefs were opened in; keep data declared ahead of rt.
struct LobbyWidgetsTest : ::testing::Test {
    testing_support::TempDir data;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();

    void SetUp() override {
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.assetDir = SINKHOLE_ASSET_DIR});
        rt->log().AddSink(log);
        rt->prefs().Open(data.str());
    }
    // Steps of a sixtieth of a second: 30 frames play half a second of animation, 60 a whole one.
    void Frames(int n) { rt->RunFrames(n, 1.0f / 60); }

    // Entry i gets the sprite medal0, medal1 and so on and a red channel of i * 0.1, so a test can
    // read the shown rank off the medal or the bar. The table is not handed to the rank widget,
    // which finds it by itself, so it must be there before a total is set.
    PlayerManager* Ranks(std::vector<int> required) {
        auto* pm = rt->CreateObject("Ranks")->AddComponent<PlayerManager>();
        for (size_t i = 0; i < required.size(); ++i) {
            pm->RankInfos.push_back({"medal" + std::to_string(i), required[i],
                                     engine::Color{0.1f * static_cast<float>(i), 0, 0, 1}});
        }
        return pm;
    }
    // The references are filled before the one frame runs, since that frame is what hides the
    // popup. The two rank-up medals hang under the popup, so they show and hide with it.
    UIPlayerRank* Rank() {
        GameObject* go = rt->CreateObject("Rank");
        auto* rank = go->AddComponent<UIPlayerRank>();
        rank->references.medalImage.Reset(Child(*go, "Medal")->AddComponent<engine::Image>());
        rank->references.xpBar.Reset(Child(*go, "Bar")->AddComponent<engine::Image>());
        rank->references.xpText.Reset(Child(*go, "Text")->AddComponent<engine::Text>());
        GameObject* popup = Child(*go, "RankUp");
        rank->references.rankUpObject.Reset(popup);
        rank->references.rankUpPopup.Reset(&popup->transform());
        rank->references.rankUpMedal.Reset(Child(*popup, "Old")->AddComponent<engine::Image>());
        rank->references.rankUpNextMedal.Reset(Child(*popup, "New")->AddComponent<engine::Image>());
        Frames(1);  // the popup starts hidden
        return rank;
    }
};

}  // namespace

// An entry's number is the total at which its rank ends, not where it begins. With 100, 250, 500 a
// total of 249 is in rank 1, at 249 - 100 = 149 of 250 - 100 = 150. The last entry's 500 limits
// nothing: from 250 on the rank is the top one, with progress and span both 0.
TEST_F(LobbyWidgetsTest, BracketLookupPutsAThresholdInTheNextRank) {
    struct Case {
        int total;
        bool top;
        int rank, progress, span;
    };
    PlayerManager* table = Ranks({100, 250, 500});
    for (const Case c : {Case{0, false, 0, 0, 100},
                         {99, false, 0, 99, 100},
                         {100, false, 1, 0, 150},
                         {249, false, 1, 149, 150},
                         {250, true, 2, 0, 0},
                         {100000, true, 2, 0, 0}}) {
        const auto b = UIPlayerRank::Lookup(*table, c.total);
        EXPECT_EQ(c.top, b.top) << c.total;
        EXPECT_EQ(c.rank, b.rank) << c.total;
        EXPECT_EQ(c.progress, b.progress) << c.total;
        EXPECT_EQ(c.span, b.span) << c.total;
    }
    table->RankInfos.resize(1);
    EXPECT_TRUE(UIPlayerRank::Lookup(*table, 0).top) << "one entry: every total is the top";

    UIPlayerRank* rank = Rank();
    // The table changes after the widget was built, so the labels and medals below also show that
    // SetXp reads the entries anew.
    table->RankInfos = {{"m0", 100, {}}, {"m1", 250, {}}, {"m2", 500, {}}};
    rank->SetXp(0);
    EXPECT_EQ("0 / 100", rank->references.xpText->text);
    EXPECT_FLOAT_EQ(0.0f, rank->references.xpBar->fillAmount);
    EXPECT_EQ("m0", rank->references.medalImage->sprite);
    rank->SetXp(250);
    EXPECT_EQ("MAX", rank->references.xpText->text);
    EXPECT_FLOAT_EQ(1.0f, rank->references.xpBar->fillAmount);
    EXPECT_EQ("m2", rank->references.medalImage->sprite);
}

// Tables made in code (content refuses them) and stored totals can be anything: the bracket
// is worked out without overflow, its numbers are never negative, and the bar stays in 0..1,
// shown at once or moved to.
TEST_F(LobbyWidgetsTest, ExtremeTablesAndTotalsStayOnTheBar) {
    // With the int limits as thresholds a span reaches kMax - kMin = 4294967295, which an int
    // cannot hold, so the bracket's numbers need a wider type.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        std::vector<int> required;
        int total;
        const char* shown;
        float fill;
    };
    // A total below the first rank's start reads as progress 0. In the table -100, -50, 10 the
    // first rank would end below 0, so its span is held at 0 and the bar is empty instead of
    // dividing by it. In the unsorted table 120 is past both 100 and 50, so the bracket runs from
    // 50 to 200: 70 of 150.
    const Case cases[] = {
        {{30, 80, 150}, -50, "0 / 30", 0.0f},
        {{30, 80, 150}, kMin, "0 / 30", 0.0f},
        {{kMin, kMax, kMax}, 0, "2147483648 / 4294967295", 0.5f},
        {{kMin, kMax, kMax}, kMax - 1, "4294967294 / 4294967295", 1.0f},
        {{kMin, 0, kMax}, kMin, "0 / 2147483648", 0.0f},
        {{-100, -50, 10}, -200, "0 / 0", 0.0f},
        {{100, 50, 200, 300}, 120, "70 / 150", 70.0f / 150.0f},
        {{kMax, kMax}, kMax, "MAX", 1.0f},
    };
    PlayerManager* table = Ranks({});
    UIPlayerRank* rank = Rank();
    for (const Case& c : cases) {
        table->RankInfos.clear();
        for (int r : c.required) {
            table->RankInfos.push_back({"m", r, {}});
        }
        const auto b = UIPlayerRank::Lookup(*table, c.total);
        EXPECT_GE(b.progress, 0) << c.shown;
        EXPECT_LE(b.progress, b.span) << c.shown;
        rank->SetXp(c.total);
        EXPECT_EQ(c.shown, rank->references.xpText->text) << c.total;
        EXPECT_NEAR(c.fill, rank->references.xpBar->fillAmount, 1e-6f) << c.shown;
        // SetXp has already put the bar where it belongs; emptying it makes UpdateXp move it back,
        // or the last check would pass without any movement.
        rank->references.xpBar->fillAmount = 0.0f;
        rank->UpdateXp(c.total);
        Frames(60);
        EXPECT_EQ(c.shown, rank->references.xpText->text) << c.total;
        EXPECT_NEAR(c.fill, rank->references.xpBar->fillAmount, 1e-6f) << c.shown;
    }
}

// One widget goes through all the gains, so each starts from the total the last one left. 300 lies
// between 250 and 500, which gives 50 of 250 in rank 2.
TEST_F(LobbyWidgetsTest, AGainAcrossARankOpensThePopupOnceWithTheOldAndNewMedals) {
    Ranks({100, 250, 500, 900});
    UIPlayerRank* rank = Rank();
    GameObject* popup = rank->references.rankUpObject.Get();

    rank->SetXp(40);
    rank->UpdateXp(90);  // same rank: the bar grows, nothing opens
    Frames(30);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ("90 / 100", rank->references.xpText->text);

    rank->UpdateXp(300);  // two ranks up, one popup: from the medal shown to the final one
    Frames(60);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ("medal0", rank->references.rankUpMedal->sprite);
    EXPECT_EQ("medal2", rank->references.rankUpNextMedal->sprite);
    EXPECT_EQ("medal2", rank->references.medalImage->sprite);
    EXPECT_EQ("50 / 250", rank->references.xpText->text);
    rank->CALLBACK_BUTTON_HideRankUp();
    Frames(30);
    EXPECT_FALSE(popup->activeSelf());

    // Into the top rank with the bar already full: no popup.
    rank->SetXp(600);
    rank->references.xpBar->fillAmount = 1.0f;
    // With four entries the top rank starts at the third threshold, 500, so 600 and 2000 both lie
    // in it and the gain crosses nothing.
    rank->UpdateXp(2000);
    Frames(60);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ("MAX", rank->references.xpText->text);
}

// A gain across a threshold is a rank-up whatever the bars' fills, from rank 0 too: the popup
// opens from the medal shown to the new one, and the medal, bar colour and label shown after it
// are all of the new rank. A gain within a rank opens nothing.
TEST_F(LobbyWidgetsTest, TheMedalBarAndLabelShownAreOfOneRank) {
    // Labels follow from the thresholds 30, 80, 150: 39 is 9 past 30 in a span of 50, a fill of
    // 0.18. Going from 20 to 100 crosses two thresholds while the fill drops from 20/30 to 20/70,
    // so comparing fills could not tell that a rank was gained.
    const struct {
        int from, to;
        bool popup;
        const char* medal;  // the lobby's medal after the gain
        const char* label;
        float fill;
    } cases[] = {
        // The fresh profile's first win.
        {0, 39, true, "medal1", "9 / 50", 0.18f},
        // Exactly on the threshold.
        {0, 30, true, "medal1", "0 / 50", 0.0f},
        {29, 30, true, "medal1", "0 / 50", 0.0f},
        {10, 29, false, "medal0", "29 / 30", 29.0f / 30.0f},
        // A fuller bar than before, one rank up.
        {20, 100, true, "medal2", "20 / 70", 20.0f / 70.0f},
    };
    Ranks({30, 80, 150, 250});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        UIPlayerRank* rank = Rank();
        GameObject* popup = rank->references.rankUpObject.Get();
        rank->SetXp(c.from);
        rank->UpdateXp(c.to);
        Frames(60);
        EXPECT_EQ(c.popup, popup->activeSelf());
        if (c.popup) {
            // Every case starts below 30, so the medal left behind is that of rank 0.
            EXPECT_EQ("medal0", rank->references.rankUpMedal->sprite);
            EXPECT_EQ(c.medal, rank->references.rankUpNextMedal->sprite);
        }
        EXPECT_EQ(c.medal, rank->references.medalImage->sprite);
        // The character after the five letters of "medal" is the rank's digit, and Ranks gave that
        // rank a red of 0.1 times it: medal2 means 0.2. This holds for single-digit ranks only.
        const int shown = c.medal[5] - '0';
        EXPECT_FLOAT_EQ(0.1f * static_cast<float>(shown), rank->references.xpBar->color.r);
        EXPECT_EQ(c.label, rank->references.xpText->text);
        EXPECT_NEAR(c.fill, rank->references.xpBar->fillAmount, 1e-5f);
        // The cases share one runtime, so the finished widget and its popup are switched off
        // before the next is built.
        rank->gameObject().SetActive(false);
    }
}

namespace {

// One strip element: a circle whose first child is the lock marker, and a selection mark.
std::shared_ptr<engine::Prefab> ElementPrefab() {
    return engine::Prefab::FromFactory("Element", [](GameObject& root) {
        auto* e = root.AddComponent<UISkinListElement>();
        GameObject* circle = Child(root, "Circle");
        e->references.circleImage.Reset(circle->AddComponent<engine::Image>());
        Child(*circle, "Lock");
        e->references.selectedObject.Reset(Child(root, "Selected"));
    });
}

}  // namespace

// The strip takes its skins from the SkinManager, one element for each sprite, and locks those
// whose index is at or above the free count. A count past the five skins, such as 9, locks none.
TEST_F(LobbyWidgetsTest, SkinsFromTheFreeCountOnAreLockedUntilAVideoIsWatched) {
    auto* skins = rt->CreateObject("Skins")->AddComponent<sinkhole::SkinManager>();
    skins->sprites = {"a", "b", "c", "d", "e"};
    const auto locks = [](UISkinList& list) {
        std::vector<bool> out;
        for (UISkinListElement* e : list.elements()) {
            // The strip is built hidden, so the marker's own flag is read; whether it is active in
            // the hierarchy would be false for every element.
            out.push_back(e->LockMarker()->activeSelf());
        }
        return out;
    };
    struct Case {
        int free;
        std::vector<bool> locked;
    };
    for (const Case& c : {Case{0, {true, true, true, true, true}},
                          {3, {false, false, false, true, true}},
                          {5, {false, false, false, false, false}},
                          {9, {false, false, false, false, false}}}) {
        GameObject* go = rt->CreateObject("Strip");
        auto* list = go->AddComponent<UISkinList>();
        list->references.skinPrefab = ElementPrefab();
        list->references.content.Reset(&Child(*go, "Content")->transform());
        // Clearing the log first lets the check below demand that InitList writes exactly one
        // line.
        log->lines.clear();
        list->InitList(c.free);
        EXPECT_EQ(c.locked, locks(*list)) << c.free;
        EXPECT_EQ(std::vector<std::string>{"皮肤数量：5"}, log->lines);
        EXPECT_FALSE(go->activeSelf()) << "built hidden";
        engine::Destroy(go);
        Frames(1);
    }

    GameObject* go = rt->CreateObject("Strip");
    auto* list = go->AddComponent<UISkinList>();
    list->references.skinPrefab = ElementPrefab();
    list->references.content.Reset(&Child(*go, "Content")->transform());
    list->InitList(3);
    UISkinListElement* locked = list->elements()[3];
    // Hidden strip: selecting a locked skin asks for nothing and marks it.
    list->SetSelectedSkin(3);
    EXPECT_EQ(0, engine::Ads::Instance().videosRequested);
    EXPECT_TRUE(locked->references.selectedObject->activeSelf());

    go->SetActive(true);
    // The request is counted but the video does not finish, so skin 4 must stay both locked and
    // unmarked.
    engine::Ads::Instance().videosComplete = false;
    list->SetSelectedSkin(4);
    EXPECT_EQ(1, engine::Ads::Instance().videosRequested);
    EXPECT_TRUE(list->elements()[4]->LockMarker()->activeSelf()) << "the video never ended";
    EXPECT_FALSE(list->elements()[4]->references.selectedObject->activeSelf());

    engine::Ads::Instance().videosComplete = true;
    // A second try at the still locked skin, now with a video that finishes. No frame runs before
    // the checks, so the unlocking and the move of the mark from skin 3 to skin 4 happen within
    // the call.
    list->SetSelectedSkin(4);
    EXPECT_FALSE(list->elements()[4]->LockMarker()->activeSelf());
    EXPECT_TRUE(list->elements()[4]->references.selectedObject->activeSelf());
    EXPECT_FALSE(locked->references.selectedObject->activeSelf());
}

// The label is 7 minus the rows at the moment one is added, with no floor: the eighth row gives
// -1. Removing a row lowers the count to 7 but leaves the label at -1.
TEST_F(LobbyWidgetsTest, FreeSeatLabelCountsRowsAsTheyComeAndNotAsTheyGo) {
    GameObject* go = rt->CreateObject("Seats");
    auto* list = go->AddComponent<sinkhole::UILobbyPlayerList>();
    list->remainingSlots.Reset(Child(*go, "Label")->AddComponent<engine::Text>());
    list->networkPlayerPrefab = engine::Prefab::FromFactory("Row", [](GameObject& root) {
        auto* row = root.AddComponent<sinkhole::UILobbyLocalPlayer>();
        row->readyText.Reset(Child(root, "Ready")->AddComponent<engine::Text>());
        row->topReadyImage.Reset(Child(root, "Top")->AddComponent<engine::Image>());
        // The two colours differ so that the last check can tell which one the row shows.
        row->readyTopColor = engine::Color{0, 1, 0, 1};
        row->notReadyTopColor = engine::Color{1, 0, 0, 1};
    });
    Frames(1);
    ASSERT_EQ(list, sinkhole::UILobbyPlayerList::Instance());
    std::vector<sinkhole::UILobbyPlayer*> rows;
    const std::vector<std::string> labels{"6", "5", "4", "3", "2", "1", "0", "-1"};
    for (const std::string& free : labels) {
        rows.push_back(list->AddPlayer(nullptr));
        EXPECT_EQ(sinkhole::TFormat("TXT_LOBBY_FREE_SEATS", free), list->remainingSlots->text);
    }
    list->RemovePlayer(rows[0]);
    EXPECT_EQ(7, list->GetPlayerCount());
    EXPECT_EQ(sinkhole::TFormat("TXT_LOBBY_FREE_SEATS", -1), list->remainingSlots->text);

    // The cast is unchecked and holds because the prefab above puts a UILobbyLocalPlayer on each
    // row. rows[0] was removed, so the next one is used.
    auto* row = static_cast<sinkhole::UILobbyLocalPlayer*>(rows[1]);
    row->SetReadyState(false);
    EXPECT_EQ(sinkhole::LocalizationManager::GetTranslation("TXT_MULTI_READY"),
              row->readyText->text);
    EXPECT_EQ(row->readyTopColor, row->topReadyImage->color);
}
