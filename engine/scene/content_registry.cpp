/*
 * Turns asset-relative names into parsed JSON and cached prefabs, and type names into components.
 * Loading runs one way: LoadAllPrefabs gathers paths for LoadPrefab, which calls ReadJson, which
 * has Resolve confine the path before the file is opened. Nesting is measured on the raw text
 * before parsing. A prefab is test-built in the current runtime before it is handed out, so a
 * runtime must be current by then. Later loads of the same path come from prefabs_.
 */
#include "engine/scene/content_registry.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/atomic_file.h"
#include "engine/runtime.h"
#include "engine/scene/crowding.h"
#include "engine/scene/tree_builder.h"

namespace engine {

using nlohmann::json;

namespace {
// 64 * 1024 * 1024 = 67,108,864 bytes.
constexpr size_t kMaxFileBytes = size_t{64} * 1024 * 1024;
constexpr int kMaxDepth = 64;
}  // namespace

// Counts open brackets in one pass without matching their kinds, so `[}` passes here and is left
// for the parser to reject. With maxDepth 2, `[[1]]` peaks at 2 and passes, while `[[[` fails at
// its third bracket.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char ch : text) {
        if (inString) {
            // An escaped quote does not end the string: in `"a\"["` the bracket is still text and
            // is not counted.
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

// Null has two meanings here, an unknown type or an object without one; HasType tells them apart.
Component* ContentRegistry::FindComponent(GameObject& go, const std::string& typeName) const {
    auto it = finders_.find(typeName);
    return it == finders_.end() ? nullptr : it->second(go);
}

std::string ContentRegistry::Resolve(const std::string& relPath) const {
    std::string why;
    return Resolve(relPath, why);
}

// `why` is written only on refusal, so callers test the returned string for emptiness. A path that
// does not exist is not refused.
std::string ContentRegistry::Resolve(const std::string& relPath, std::string& why) const {
    namespace fs = std::filesystem;
    // Content names files inside its own folder only: no absolute paths, no way up.
    if (assetDir_.empty() || relPath.empty() || relPath.front() == '/' ||
        relPath.find("..") != std::string::npos || relPath.find('\0') != std::string::npos) {
        why = "content paths may not leave the asset folder";
        return {};
    }
    const fs::path joined = fs::path(assetDir_) / relPath;
    std::error_code ec;
    const fs::path real = fs::canonical(joined, ec);
    if (ec) {
        // Nothing there to follow; opening it reports it missing.
        return joined.string();
    }
    // A symlink may point anywhere; what it leads to must still be in the folder.
    const fs::path root = fs::canonical(assetDir_, ec);
    // Compared folder by folder, not as text: with root `/data/assets`, the path `/data/assets2/x`
    // differs at its second part and is refused, though it starts with the same characters.
    if (ec ||
        std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first != root.end()) {
        why = "leads outside the asset folder";
        return {};
    }
    return real.string();
}

json ContentRegistry::ReadJson(const std::string& relPath) const {
    std::string why;
    const std::string path = Resolve(relPath, why);
    if (path.empty()) {
        throw ContentError(fmt::format("{}: {}", relPath, why));
    }
    // Read without blocking and from regular files only: a FIFO or a device in the content
    // would otherwise hang or flood the load.
    std::string text;
    switch (ReadWholeFile(path, kMaxFileBytes, text, why)) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::Missing:
            throw ContentError(fmt::format("{}: cannot open file", relPath));
        case ReadStatus::TooLarge:
            throw ContentError(fmt::format("{}: file too large", relPath));
        case ReadStatus::Failed:
            throw ContentError(fmt::format("{}: cannot read file", relPath));
    }
    if (!JsonDepthWithin(text, kMaxDepth)) {
        throw ContentError(fmt::format("{}: nested deeper than {} levels", relPath, kMaxDepth));
    }
    // With exceptions turned off, bad JSON yields a discarded value, so callers see a ContentError
    // naming the file and not the library's own exception.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        throw ContentError(fmt::format("{}: not valid JSON", relPath));
    }
    return doc;
}

// The cache key is the path as written, so two spellings of one file are loaded and checked
// separately.
std::shared_ptr<const Prefab> ContentRegistry::LoadPrefab(const std::string& relPath) {
    auto it = prefabs_.find(relPath);
    if (it != prefabs_.end()) {
        return it->second;
    }
    json doc = ReadJson(relPath);
    if (!doc.is_object()) {
        throw ContentError(fmt::format("{}: a prefab file holds one object", relPath));
    }
    // Cached before the check below, so a LoadPrefab of the same path during the build gets this
    // entry and does not read the file again.
    auto prefab = Prefab::FromJson(relPath, std::move(doc));
    // Build one throwaway copy so that every fault shows now, not at the first Instantiate.
    prefabs_[relPath] = prefab;
    Runtime& rt = Runtime::Get();
    TreeBuilder check(rt, relPath);
    try {
        check.BuildPrefab(*prefab, nullptr, nullptr);
        check.Finish();
        CheckBodiesNotCrowded(check.built(), relPath);
    } catch (const ContentError&) {
        // Without this, the next load would return the faulty prefab from the cache with no error.
        prefabs_.erase(relPath);
        check.DiscardBuilt();
        throw;
    }
    check.DiscardBuilt();
    return prefab;
}

// For an absent folder Resolve still returns a path, opening the iterator sets `ec`, and the loop
// never runs.
void ContentRegistry::LoadAllPrefabs(const std::string& folder) {
    namespace fs = std::filesystem;
    std::string why;
    const std::string dir = Resolve(folder, why);
    if (dir.empty()) {
        throw ContentError(fmt::format("{}: {}", folder, why));
    }
    std::vector<std::string> files;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, ec);
    // Stepped by hand: the range form throws when the folder changes while it is read.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->path().extension() == ".json" && it->is_regular_file(typeError)) {
            // Rebuilt relative to the asset folder: `x/y.json` under `prefabs` becomes
            // `prefabs/x/y.json`, the key a later LoadPrefab of that path will find.
            files.push_back(folder + "/" + fs::relative(it->path(), dir, typeError).string());
        }
    }
    // Directory order is unspecified; sorting makes the same faulty file be reported first on
    // every run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        // The first fault ends the loop; prefabs loaded before it stay cached.
        LoadPrefab(file);
    }
}

}  // namespace engine
