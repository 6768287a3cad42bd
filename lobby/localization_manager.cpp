#include "lobby/localization_manager.h"

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"

namespace sinkhole {

LocalizationManager& LocalizationManager::Instance() {
    auto& lm = engine::Runtime::Get().Service<LocalizationManager>();
    if (!lm.loaded_) {
        lm.SetLanguage(lm.language_);
    }
    return lm;
}

void LocalizationManager::SetLanguage(const std::string& language) {
    language_ = language;
    loaded_ = true;
    texts_.clear();
    const std::string file = "localization/" + language + ".json";
    try {
        auto doc = engine::Runtime::Get().content().ReadJson(file);
        if (!doc.is_object()) {
            throw engine::ContentError(file + ": expected an object of phrase keys");
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.value().is_string()) {
                texts_[it.key()] = it.value().get<std::string>();
            }
        }
    } catch (const engine::ContentError& e) {
        engine::Log::Info(e.what());
    }
}

std::string LocalizationManager::GetTranslation(const std::string& key) {
    auto& lm = Instance();
    auto it = lm.texts_.find(key);
    return it == lm.texts_.end() ? key : it->second;
}

const std::vector<std::string>& StringDatabase::LIST_TIPS() {
    static const std::vector<std::string> tips = [] {
        std::vector<std::string> t;
        for (int i = 0; i <= 10; ++i) {
            t.push_back(fmt::format("TXT_LOADING_TIPS_{}", i));
        }
        return t;
    }();
    return tips;
}

}  // namespace sinkhole
