// The game's generated content read as plain JSON, for tests that check its numbers and layout
// rather than load it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

inline nlohmann::json ReadAsset(const std::string& rel) {
    std::ifstream in(std::filesystem::path(SINKHOLE_ASSET_DIR) / rel);
    return nlohmann::json::parse(in, nullptr, false);
}

// The object's first component of the given type, or null.
inline const nlohmann::json* ComponentOf(const nlohmann::json& o, const char* type) {
    if (!o.contains("components")) {
        return nullptr;
    }
    for (const nlohmann::json& c : o["components"]) {
        if (c["type"] == type) {
            return &c;
        }
    }
    return nullptr;
}

// Every object description of a tree, depth first.
template <class Fn>
void Walk(const nlohmann::json& o, Fn fn) {
    fn(o);
    if (o.contains("children")) {
        for (const nlohmann::json& c : o["children"]) {
            Walk(c, fn);
        }
    }
}

}  // namespace testing_support
