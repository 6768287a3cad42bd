// SettingsAsset<T>: the settings asset of type T, read once from the resource store and kept for
// the rest of the run (one cache per type and runtime: content does not change between
// matches, but another runtime may read other content). T names its asset with a static kAssetName
// and reads itself with a static FromJson that returns null when the document does not fit.
#pragma once

#include <concepts>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/resources.h"
#include "engine/runtime.h"

namespace sinkhole {

template <class T>
concept SettingsAssetType = requires(const nlohmann::json& doc) {
    { T::kAssetName } -> std::convertible_to<const char*>;
    { T::FromJson(doc) } -> std::same_as<std::unique_ptr<T>>;
};

template <SettingsAssetType T>
class SettingsAsset {
  public:
    // Loads "<a_path>/<asset name>" (or the bare asset name when a_path is empty) while
    // nothing is cached, so an asset that appears later is still picked up; null while absent.
    static T* Get(const std::string& a_path) {
        std::unique_ptr<T>& cache = engine::Runtime::Get().Service<Cache>().asset;
        if (!cache) {
            const std::string name =
                a_path.empty() ? std::string(T::kAssetName) : a_path + "/" + T::kAssetName;
            const nlohmann::json doc = engine::Resources::Load(name);
            if (!doc.is_null()) {
                cache = T::FromJson(doc);
            }
        }
        return cache.get();
    }
    // Forgets the cached asset (a new run over other content, tests).
    static void ResetCache() {
        if (engine::Runtime* rt = engine::Runtime::Current()) {
            rt->ResetService<Cache>();
        }
    }

  private:
    struct Cache {
        std::unique_ptr<T> asset;
    };
};

}  // namespace sinkhole
