// SoundParameters: the settings asset of a sound player: the player's class name and its list
// of sound names. Data only; nothing here plays sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sinkhole {

struct SoundParameters {
    static constexpr const char* kAssetName = "SoundParameters";

    std::string ClassName;
    std::vector<std::string> EnumList;

    // Null, with one log line, when the document is not an object of those fields; absent
    // fields keep their defaults.
    static std::unique_ptr<SoundParameters> FromJson(const nlohmann::json& doc);
};

}  // namespace sinkhole
