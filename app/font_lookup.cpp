/*
 * Asks fontconfig for a font and turns the answer into a file path and face index. Both lookups
 * load a configuration of their own, build a pattern and pass what comes back through FileOf,
 * which drops files of other formats or that cannot be opened. The family lookup takes the single
 * best match, while the language lookup lists the faces and picks one by a fixed order.
 */
#include "app/font_lookup.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace sinkhole {

namespace {

// Only outline fonts the atlas builder can read; bitmap faces would fail late.
bool IsUsableFile(const std::string& path) {
    // A dot in a folder name does no harm: "/x/fonts.d/face" yields "d/face", which is not in the
    // list below.
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext != "ttf" && ext != "otf" && ext != "ttc") {
        return false;
    }
    return std::ifstream(path, std::ios::binary).good();
}

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

std::optional<FontFile> FileOf(const FcPattern* p) {
    FcChar8* file = nullptr;
    // The string belongs to the pattern, so it is not freed here but copied into the result, which
    // may outlive the pattern.
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) {
        return std::nullopt;
    }
    FontFile f;
    f.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch) {
        f.index = index;
    }
    if (!IsUsableFile(f.path)) {
        return std::nullopt;
    }
    return f;
}

bool HasFamily(const FcPattern* p, const std::string& family) {
    FcChar8* name = nullptr;
    // A face can carry several family names, so each is compared until fontconfig has no more. The
    // comparison is exact, case included.
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (name && family == reinterpret_cast<const char*>(name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<FontFile> FindFontFamily(const std::string& family, bool exactFamily) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return std::nullopt;
    }
    std::optional<FontFile> found;
    Pattern want(FcPatternCreate());
    FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // FcFontMatch expects both substitutions to have been made on the pattern. It may answer with
    // another family when the wanted one is not installed, hence the HasFamily test.
    FcConfigSubstitute(config, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, want.get(), &result));
    if (match && (!exactFamily || HasFamily(match.get(), family))) {
        found = FileOf(match.get());
    }
    FcConfigDestroy(config);
    return found;
}

std::optional<FontFile> FindFontForLanguage(const std::string& language) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return std::nullopt;
    }
    // Matching would fall back to a face without the language; listing keeps only faces with it.
    Pattern want(FcPatternCreate());
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcPatternAddLangSet(want.get(), FC_LANG, langs);
    // The pattern holds its own copy of the language set by now.
    FcLangSetDestroy(langs);
    // Listed patterns carry just the fields named here, and these are the two that FileOf reads.
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(config, want.get(), fields);
    FcObjectSetDestroy(fields);
    std::vector<FontFile> faces;
    for (int i = 0; set && i < set->nfont; ++i) {
        if (auto f = FileOf(set->fonts[i])) {
            faces.push_back(std::move(*f));
        }
    }
    if (set) {
        FcFontSetDestroy(set);
    }
    FcConfigDestroy(config);
    if (faces.empty()) {
        return std::nullopt;
    }
    // The listing has no order of its own: take the first file, first face, every time.
    return *std::min_element(faces.begin(), faces.end(), [](const FontFile& x, const FontFile& y) {
        // Of "a.ttc" face 1, "b.ttf" face 0 and "a.ttc" face 0, the last is taken.
        return x.path != y.path ? x.path < y.path : x.index < y.index;
    });
}

}  // namespace sinkhole
