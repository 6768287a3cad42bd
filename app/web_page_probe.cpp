/*
 * Builds a JSON snapshot of the widgets, the match phase and the player's hole, and passes it to a
 * JavaScript callback on the page's Module object. The exchange is polled: the page raises a flag
 * there, and the next call answers it. A call that finds the flag down returns before it gathers
 * anything.
 */
#include "app/web_page_probe.h"

#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/runtime.h"
#include "engine/ui/ui_system.h"

namespace sinkhole {

namespace {

const char* PhaseName(MatchPhase phase) {
    switch (phase) {
        case MatchPhase::Loading:
            return "loading";
        case MatchPhase::Countdown:
            return "countdown";
        case MatchPhase::Playing:
            return "playing";
        case MatchPhase::Ended:
            return "ended";
        case MatchPhase::EndScreenShown:
            return "end screen";
    }
    return "unknown";
}

}  // namespace

void AnswerPageProbe(engine::Runtime& rt) {
    if (EM_ASM_INT({ return Module['sinkholeAsked'] ? 1 : 0; }) == 0) {
        return;
    }
    nlohmann::json answer;
    answer["ui"] = engine::UiSystem::Of(rt).Dump();
    GameManager* gm = GameManager::Instance();
    answer["phase"] = gm ? PhaseName(gm->Phase()) : "lobby";
    // Without a match or a current hole the player key is left out, so the page must test for it.
    if (const Hole* player = gm ? gm->CurrentHole() : nullptr) {
        const engine::Vector3 at = player->transform().position();
        answer["player"] = {{"x", at.x}, {"z", at.z}, {"size", player->Size()}};
    }
    // The replace handler swaps invalid UTF-8 for the replacement character; the default one would
    // throw.
    const std::string text = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The flag drops before the callback runs, so a callback that asks again at once keeps its new
    // question.
    EM_ASM(
        {
            Module['sinkholeAsked'] = false;
            if (Module['sinkholeAnswer'])
                Module['sinkholeAnswer'](UTF8ToString($0));
        },
        text.c_str());
}

}  // namespace sinkhole
