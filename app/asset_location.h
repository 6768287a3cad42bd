// Where the game's content is read from, decided without any path built into the program:
// the --assets folder when given, else "share/sinkhole" beside an installed executable
// ("<prefix>/bin/sinkhole" reads "<prefix>/share/sinkhole"), else the source tree of the build
// the executable sits in.
#pragma once

#include <string>

namespace sinkhole {

// Returns the content folder, or an empty string with one line in `error`.
std::string FindAssetDir(const std::string& option, std::string& error);

// The same search from a given executable folder; FindAssetDir asks SDL for it.
std::string FindAssetDirFrom(const std::string& option, const std::string& exeDir,
                             std::string& error);

}  // namespace sinkhole
