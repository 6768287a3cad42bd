// Font lookup: asks the fontconfig library for a font file by family or by
// language, so the game names no font path of its own. Finds nothing, rather than failing,
// when fontconfig or the font is missing.
#pragma once

#include <optional>
#include <string>

namespace sinkhole {

struct FontFile {
    std::string path;
    int index = 0;  // face within a collection (.ttc)
};

// fontconfig's best match for `family`. With `exactFamily` only a face of that family counts;
// otherwise its stand-in is taken too (any sans font reads well enough).
std::optional<FontFile> FindFontFamily(const std::string& family, bool exactFamily);

// The first installed face that covers `language` (a fontconfig language tag, e.g. "zh").
std::optional<FontFile> FindFontForLanguage(const std::string& language);

}  // namespace sinkhole
