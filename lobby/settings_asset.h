// SettingsAsset<T>: the settings asset of type T, read once from the resource store and kept for
// the rest of the run (one cache per type). T names its asset with a static kAssetName and reads
// itself with a static FromJson that returns null when the document does not fit.
#pragma once

#include <concepts>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/resources.h"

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
        if (!cache_) {
            const std::string name =
                a_path.empty() ? std::string(T::kAssetName) : a_path + "/" + T::kAssetName;
            const nlohmann::json doc = engine::Resources::Load(name);
            if (!doc.is_null()) {
                cache_ = T::FromJson(doc);
            }
        }
        return cache_.get();
    }
    // Forgets the cached asset (a new run over other content, tests).
    static void ResetCache() { cache_.reset(); }

  private:
    static inline std::unique_ptr<T> cache_;
};

}  // namespace sinkhole
