// Resources: the read-only resource store over the content folder: one JSON asset or one
// picture by name, the asset names and the sprites of one folder. Reads files only; never
// writes, and never resolves a name that could reach outside the content folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/picture.h"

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
    // The sprites of a folder: the names ("<folder>/<file name without .png>") of its PNG
    // files, in name order, so that positions in the list stay the same from run to run.
    static std::vector<std::string> LoadAllSprites(const std::string& folder);
    // The content-relative paths ("<folder>/<file name>") of the folder's files whose names end
    // in `extension` (".wav"), in name order. Each still goes through the content folder's path
    // resolution when opened: a listed symlink may lead outside it.
    static std::vector<std::string> LoadAllFiles(const std::string& folder,
                                                 const std::string& extension);
    // The picture of a sprite ("<name>.png"), decoded to RGBA. Empty when absent or refused; a
    // file that does not decode, or is larger than kMaxPictureSide either way, logs one line
    // naming it and counts as absent.
    static std::optional<Picture> LoadPicture(const std::string& name);
    static constexpr int kMaxPictureSide = 4096;
    static constexpr unsigned long long kMaxPictureBytes = 64ull << 20;
    // A name stays inside the resource folder: not absolute, no "..", no NUL byte.
    static bool IsSafeName(const std::string& name);
};

}  // namespace engine
