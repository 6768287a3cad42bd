// PathTools: joining and splitting of "/"-separated path strings. Pure string work; never
// touches the file system.
#pragma once

#include <string>
#include <vector>

namespace sinkhole {

class PathTools {
  public:
    // Left to right; a part that is absolute replaces everything before it.
    static std::string Combine(const std::vector<std::string>& paths);
    // Every piece but the last, each followed by "/"; a path without a separator is returned
    // as it is.
    static std::string ExtractFolder(const std::string& path);
};

}  // namespace sinkhole
