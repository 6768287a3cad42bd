#include "engine/scene/content_registry.h"

#include <fstream>

#include <fmt/format.h>

#include "engine/runtime.h"
#include "engine/scene/tree_builder.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;
constexpr int kMaxDepth = 64;
}  // namespace

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return true;
}

Component* ContentRegistry::AddComponent(GameObject& go, const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second(go);
}

Component* ContentRegistry::FindComponent(GameObject& go, const std::string& typeName) const {
    auto it = finders_.find(typeName);
    return it == finders_.end() ? nullptr : it->second(go);
}

std::string ContentRegistry::Resolve(const std::string& relPath) const {
    if (assetDir_.empty() || (!relPath.empty() && relPath.front() == '/')) {
        return relPath;
    }
    return assetDir_ + "/" + relPath;
}

json ContentRegistry::ReadJson(const std::string& relPath) const {
    if (relPath.find("..") != std::string::npos) {
        throw ContentError(
            fmt::format("{}: content paths may not leave the asset folder", relPath));
    }
    const std::string path = Resolve(relPath);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(fmt::format("{}: cannot open file", relPath));
    }
    std::string text;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<long long>(in.tellg());
    if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) {
        throw ContentError(fmt::format("{}: file too large", relPath));
    }
    in.seekg(0);
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), size);
    if (!JsonDepthWithin(text, kMaxDepth)) {
        throw ContentError(fmt::format("{}: nested deeper than {} levels", relPath, kMaxDepth));
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        throw ContentError(fmt::format("{}: not valid JSON", relPath));
    }
    return doc;
}

std::shared_ptr<const Prefab> ContentRegistry::LoadPrefab(const std::string& relPath) {
    auto it = prefabs_.find(relPath);
    if (it != prefabs_.end()) {
        return it->second;
    }
    json doc = ReadJson(relPath);
    if (!doc.is_object()) {
        throw ContentError(fmt::format("{}: a prefab file holds one object", relPath));
    }
    auto prefab = Prefab::FromJson(relPath, std::move(doc));
    // Build one throwaway copy so that every fault shows now, not at the first Instantiate.
    prefabs_[relPath] = prefab;
    Runtime& rt = Runtime::Get();
    TreeBuilder check(rt, relPath);
    try {
        check.BuildPrefab(*prefab, nullptr, nullptr);
        check.Finish();
    } catch (const ContentError&) {
        prefabs_.erase(relPath);
        check.DiscardBuilt();
        throw;
    }
    check.DiscardBuilt();
    return prefab;
}

}  // namespace engine
