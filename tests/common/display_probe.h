// A match display wired in code, with one label or object per reference a test reads, so that
// tests see what the player would see (texts, shown panels, pop-ups) without the scene content.
#pragma once

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/ui_manager.h"
#include "presentation/ui_ranking_elements.h"
#include "presentation/ui_remaining_time.h"
#include "world/object_pool.h"

namespace testing_support {

// Make builds the whole object tree on an inactive root, fills the manager's references from it
// and wakes the root last. Label and Panel make the pieces: a text object, and a bare object that
// tests mostly read as shown or hidden. The returned probe holds plain pointers and frees nothing,
// so it must not be used after its runtime has gone. During the match Popups and TextOf read the
// live objects, so what they return is the state at the moment of the call.
struct DisplayProbe {
    sinkhole::UIManager* ui = nullptr;
    sinkhole::ObjectPool* pool = nullptr;
    sinkhole::UIRemainingTime* banner = nullptr;

    // Returns the Text rather than its object, because the references filled in Make point to the
    // component.
    static engine::Text* Label(engine::Runtime& rt, engine::GameObject& parent, const char* name) {
        engine::GameObject* go = rt.CreateObject(name);
        go->transform().SetParent(&parent.transform(), false);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Text>();
    }
    // Adds no component of its own; callers that need one, such as the rows and the pool, add it
    // to the returned object.
    static engine::GameObject* Panel(engine::Runtime& rt, engine::GameObject& parent,
                                     const char* name) {
        engine::GameObject* go = rt.CreateObject(name);
        go->transform().SetParent(&parent.transform(), false);
        return go;
    }

    // Builds the display's references on a new, still inactive object, then wakes it.
    static DisplayProbe Make(engine::Runtime& rt, int rankingRows = 3, int finalRows = 3) {
        DisplayProbe p;
        engine::GameObject* root = rt.CreateObject("UI");
        // While the root is inactive the components added below it stay asleep, so none of them
        // starts work on references that are still empty.
        root->SetActive(false);
        p.ui = root->AddComponent<sinkhole::UIManager>();
        auto& r = p.ui->references;
        engine::GameObject* inMatch = Panel(rt, *root, "inMatchObject");
        r.inMatchObject.Reset(inMatch);
        engine::GameObject* poolGo = Panel(rt, *inMatch, "pointsTextPool");
        p.pool = poolGo->AddComponent<sinkhole::ObjectPool>();
        // Size and prefab are set before the root wakes, so both are in place when the pool
        // starts.
        p.pool->m_poolSize = 4;
        // Every pop-up gets a Text here, and Popups relies on that: it reads the component without
        // a null check.
        p.pool->m_prefab = engine::Prefab::FromFactory("Popup", [](engine::GameObject& g) {
            g.AddComponent<engine::RectTransform>();
            g.AddComponent<engine::Text>();
        });
        r.pointsTextPool.Reset(p.pool);
        // These objects all share one name and one parent, so a test can tell them apart only
        // through the reference, not by searching for a name.
        for (auto* l : {&r.killText,
                        &r.eatenNameText,
                        &r.timeText,
                        &r.textPlayers,
                        &r.textProgress,
                        &r.loadingText,
                        &r.tipsText,
                        &r.durationText,
                        &r.gameplayText,
                        &r.alternateGameOverRankText,
                        &r.alternateGameOverScoreText,
                        &r.alternateGameOverKillsText,
                        &r.alternateGameOverTotalText,
                        &r.alternateGameOverPlayerRankText,
                        &r.alternateGameOverPlayerScoreText,
                        &r.alternateGameOverPlayerKillsText,
                        &r.endGameRVRewardedText,
                        &r.textBRTitle,
                        &r.textEatenTitle,
                        &r.textEatenName,
                        &r.textReward,
                        &r.textPosition,
                        &r.textScore,
                        &r.speedRunRewardText,
                        &r.bestTextProgress}) {
            l->Reset(Label(rt, *inMatch, "label"));
        }
        r.respawnObject.Reset(Panel(rt, *inMatch, "respawnObject"));
        // The loop runs once more than rankingRows, and the extra row becomes the local player's.
        // With 3 rows, i = 0 to 2 fill rankingElements and i = 3 fills localPlayerRanking; with 0
        // rows the local player's row still exists.
        for (int i = 0; i <= rankingRows; ++i) {
            engine::GameObject* row = Panel(rt, *inMatch, "row");
            auto* e = row->AddComponent<sinkhole::UIRealTimeRankingElement>();
            e->scoreText.Reset(Label(rt, *row, "scoreText"));
            engine::GameObject* content = Panel(rt, *row, "content");
            e->contentTransform.Reset(content->AddComponent<engine::RectTransform>());
            e->backgroundImage.Reset(content->AddComponent<engine::Image>());
            if (i < rankingRows) {
                r.rankingElements.emplace_back(e);
            } else {
                r.localPlayerRanking.Reset(e);
            }
        }
        // Final rows hang on the root and not on the in-match panel, so switching that panel off
        // leaves them showing. With finalRows at 0 the list stays empty.
        for (int i = 0; i < finalRows; ++i) {
            engine::GameObject* row = Panel(rt, *root, "finalRow");
            auto* e = row->AddComponent<sinkhole::UIFinalRankingElement>();
            e->scoreText.Reset(Label(rt, *row, "scoreText"));
            e->nameText.Reset(Label(rt, *row, "nameText"));
            e->localPlayerBar.Reset(Panel(rt, *row, "localPlayerBar"));
            r.finalRankElements.emplace_back(e);
        }
        for (auto* o :
             {&r.gameOverObject, &r.gameOverBRObject, &r.gameOverSpeedRun, &r.loadingObject,
              &r.countdownObject, &r.classicGameOverButton, &r.endGameRVGameOverButton}) {
            o->Reset(Panel(rt, *root, "panel"));
        }
        engine::GameObject* bannerGo = Panel(rt, *root, "remainingTime");
        p.banner = bannerGo->AddComponent<sinkhole::UIRemainingTime>();
        auto& b = p.banner->references;
        // Each text sits under its own state object, so switching normalObject or dangerObject
        // also shows or hides the matching text.
        b.normalObject.Reset(Panel(rt, *bannerGo, "normalObject"));
        b.normalText.Reset(Label(rt, *b.normalObject.Get(), "normalText"));
        b.dangerObject.Reset(Panel(rt, *bannerGo, "dangerObject"));
        b.dangerText.Reset(Label(rt, *b.dangerObject.Get(), "dangerText"));
        r.remainingTime.Reset(p.banner);
        // This must stay after the last Reset above, since waking the root is what lets the
        // components run.
        root->SetActive(true);
        return p;
    }

    // Texts of the pop-ups on screen, oldest first.
    std::vector<std::string> Popups() const {
        std::vector<std::string> out;
        // Empty slots and pop-ups at rest are skipped. activeSelf looks only at the pop-up's own
        // flag, so one is listed even while a parent panel is hidden.
        for (const auto& g : pool->m_pool) {
            if (g && g->activeSelf()) {
                out.push_back(g->GetComponent<engine::Text>()->text);
            }
        }
        return out;
    }
    // The reference must be set. The result is the label's own string and changes with it, so copy
    // it to compare an earlier text with a later one.
    static const std::string& TextOf(const engine::ObjectRef<engine::Text>& t) { return t->text; }
};

}  // namespace testing_support
