// Resources: the read-only resource store under "<assetDir>/resources/": one JSON asset by
// name, and the asset names of one folder. Reads files only; never writes, and never resolves a
// name that could reach outside the resource folder.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
  public:
    // The asset "<name>.json" (name without extension, "/" between folders). Null when the
    // asset is absent or the name is refused; a file that cannot be read or parsed logs one
    // line naming it and counts as absent.
    static nlohmann::json Load(const std::string& name);
    // The names (file names without their extension) of the files directly in the folder, in
    // name order; hidden files and sub-folders are left out. Empty when the folder is absent.
    static std::vector<std::string> LoadAllNames(const std::string& folder);
    // A name stays inside the resource folder: not absolute, no "..", no NUL byte.
    static bool IsSafeName(const std::string& name);
};

}  // namespace engine
