// Feeds arbitrary bytes to the lobby's feature switch file, then applies what it kept to a
// lobby visit: every entry is kept or logged and left out, never a crash.
#include <cstdint>
#include <filesystem>

#include "engine/runtime.h"
#include "fuzz/fuzz_temp_dir.h"
#include "lobby/feature_switches.h"
#include "lobby/hole_lobby_menu.h"
#include "records/hole_lobby_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::filesystem::path& dir = fuzz_support::FuzzTempDir("switches");
    fuzz_support::WriteInput(dir / sinkhole::FeatureSwitches::kFileName, data, size);
    engine::RuntimeOptions o;
    o.assetDir = SINKHOLE_ASSET_DIR;
    engine::Runtime rt(o);
    sinkhole::FeatureSwitches& switches = sinkhole::FeatureSwitches::Instance();
    switches.ReadFile(dir.string());
    sinkhole::HoleLobbyManager& lobby = sinkhole::HoleLobbyManager::ResetInstance();
    sinkhole::HoleLobbyMenu& menu = sinkhole::HoleLobbyMenu::ResetInstance();
    menu.Start();
    switches.ApplyTo(lobby, menu);
    return 0;
}
