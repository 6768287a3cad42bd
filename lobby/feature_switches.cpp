/*
 * Collects named true or false values in one ordered list and hands them to a lobby visit.
 * ReadFile filters a JSON file entry by entry and stores what passes through Set, where a later
 * value replaces an earlier one, so the order of calls decides which source wins. ApplyTo only
 * reads the list, so the same values serve one lobby after another. It needs a lobby record that
 * is already the current one and a menu whose Start has run.
 */
#include "lobby/feature_switches.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "lobby/hole_lobby_menu.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

namespace {
// A switch file is a dozen short lines; anything much bigger is not one.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} * 1024;
}  // namespace

FeatureSwitches& FeatureSwitches::Instance() {
    return engine::Runtime::Get().Service<FeatureSwitches>();
}

bool FeatureSwitches::IsSwitch(const std::string& name) {
    const auto& names = HoleLobbyManager::SwitchNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Does not check the name; ReadFile asks IsSwitch first. An overridden entry keeps its place, so
// each name occurs once in the list.
void FeatureSwitches::Set(const std::string& name, bool value) {
    auto it = std::find_if(values_.begin(), values_.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace_back(name, value);
    }
}

void FeatureSwitches::ReadFile(const std::string& dir) {
    namespace fs = std::filesystem;
    if (dir.empty()) {
        return;
    }
    const fs::path path = fs::path(dir) / kFileName;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return;
    }
    // A failed size query also ends here. The limit itself passes: 65536 bytes are read, 65537 are
    // not.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxFileBytes || ec) {
        engine::Log::Info(fmt::format("{}: not a switch file; no switch read", path.string()));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off, so bad text, an empty file included, comes
    // back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Info(
            fmt::format("{}: not a JSON object of switch names to true or false; no switch read",
                        path.string()));
        return;
    }
    for (const auto& [name, value] : doc.items()) {
        // Quoted as JSON, so a name with control characters still makes one line.
        const std::string quoted =
            nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!IsSwitch(name)) {
            engine::Log::Info(
                fmt::format("{}: {} is not a feature switch; left out", path.string(), quoted));
        } else if (!value.is_boolean()) {
            engine::Log::Info(
                fmt::format("{}: {} is not true or false; left out", path.string(), quoted));
        } else {
            Set(name, value.get<bool>());
        }
    }
}

void FeatureSwitches::ApplyTo(HoleLobbyManager& lobby, HoleLobbyMenu& menu) const {
    bool lobbySwitch = false;
    // The setters come first because both menu calls below read the switches back from the current
    // record. A lobby switch counts by its name, so one given as false still leads to
    // InitializeABTests.
    for (const auto& [name, value] : values_) {
        lobby.SetSwitch(name, value);
        lobbySwitch = lobbySwitch || !HoleLobbyManager::IsOwnSwitch(name);
    }
    // The game's own switches alone leave the lobby's start as it is with no switch at all.
    if (lobbySwitch) {
        // This would move the default mode from the BattleRoyale that Start sets to Timer when no
        // switch picks a mode.
        menu.InitializeABTests();
    }
    menu.InitializeOwnSwitches();
}

}  // namespace sinkhole
