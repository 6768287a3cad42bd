/*
 * Builds the sound settings from a JSON document, testing the type of each value before reading it
 * so that a misfit ends in null and not in an exception.
 */
#include "lobby/sound_parameters.h"

#include <fmt/format.h>

#include "engine/log/logger.h"

namespace sinkhole {

std::unique_ptr<SoundParameters> SoundParameters::FromJson(const nlohmann::json& doc) {
    // Shared by the failure paths. A null result also leaves the cache of SettingsAsset empty, so
    // its next Get would load and check the document again.
    auto reject = [](const char* why) {
        engine::Log::Info(fmt::format("{}: {}", kAssetName, why));
        return std::unique_ptr<SoundParameters>();
    };
    if (!doc.is_object()) {
        return reject("expected an object");
    }
    auto params = std::make_unique<SoundParameters>();
    if (auto it = doc.find("ClassName"); it != doc.end()) {
        if (!it->is_string()) {
            return reject("ClassName must be a string");
        }
        params->ClassName = it->get<std::string>();
    }
    if (auto it = doc.find("EnumList"); it != doc.end()) {
        if (!it->is_array()) {
            return reject("EnumList must be a list of strings");
        }
        for (const auto& item : *it) {
            // One item of another type discards the whole document, including the names already
            // gathered in params.
            if (!item.is_string()) {
                return reject("EnumList must be a list of strings");
            }
            params->EnumList.push_back(item.get<std::string>());
        }
    }
    return params;
}

}  // namespace sinkhole
