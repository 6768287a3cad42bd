#include "engine/platform/resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kRoot = "resources";

std::string RelativePath(const std::string& name) {
    return name.empty() ? std::string(kRoot) : std::string(kRoot) + "/" + name;
}
}  // namespace

bool Resources::IsSafeName(const std::string& name) {
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) {
        return false;
    }
    return name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

nlohmann::json Resources::Load(const std::string& name) {
    if (name.empty() || !IsSafeName(name)) {
        Log::Info(fmt::format("resources: refused asset name \"{}\"", name));
        return nullptr;
    }
    const ContentRegistry& content = Runtime::Get().content();
    const std::string rel = RelativePath(name) + ".json";
    std::error_code ec;
    if (!fs::is_regular_file(content.Resolve(rel), ec)) {
        return nullptr;
    }
    try {
        return content.ReadJson(rel);
    } catch (const ContentError& e) {
        Log::Info(e.what());
        return nullptr;
    }
}

std::vector<std::string> Resources::LoadAllNames(const std::string& folder) {
    std::vector<std::string> names;
    if (!IsSafeName(folder)) {
        Log::Info(fmt::format("resources: refused folder name \"{}\"", folder));
        return names;
    }
    const std::string dir = Runtime::Get().content().Resolve(RelativePath(folder));
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        return names;
    }
    // Stepped by hand: the range form throws when the folder changes while it is read.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string file = path.filename().string();
        std::error_code typeError;
        if (file.empty() || file.front() == '.' || !it->is_regular_file(typeError)) {
            continue;
        }
        names.push_back(path.stem().string());
    }
    // Directory order differs between file systems; callers store positions in this list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
