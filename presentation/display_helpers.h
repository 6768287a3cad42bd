// Small steps every part of the match display takes on its scene references: a phrase in the
// current language, switching an object that may be missing, setting a label that may be.
#pragma once

#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "records/localization_manager.h"

namespace sinkhole::display {

inline std::string T(const std::string& key) {
    return LocalizationManager::GetTranslation(key);
}

inline void SetActive(const engine::ObjectRef<engine::GameObject>& o, bool s) {
    if (engine::GameObject* g = o.Get()) {
        g->SetActive(s);
    }
}

inline void SetText(const engine::ObjectRef<engine::Text>& t, std::string s) {
    if (engine::Text* l = t.Get()) {
        l->text = std::move(s);
    }
}

}  // namespace sinkhole::display
