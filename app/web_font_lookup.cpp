// The page has no fontconfig: its fonts are packed beside the content under /fonts, one file
// for each face the game asks for.
#include <fstream>
#include <string>

#include "app/font_lookup.h"

namespace sinkhole {

namespace {

std::optional<FontFile> Packed(const std::string& file) {
    FontFile f;
    f.path = "/fonts/" + file;
    if (!std::ifstream(f.path, std::ios::binary).good()) {
        return std::nullopt;
    }
    return f;
}

}  // namespace

std::optional<FontFile> FindFontFamily(const std::string& family, bool /*exactFamily*/) {
    if (family == "WenQuanYi Micro Hei") {
        return Packed("cjk.ttf");
    }
    if (family.find(":bold") != std::string::npos) {
        return Packed("DejaVuSans-Bold.ttf");
    }
    return Packed("DejaVuSans.ttf");
}

std::optional<FontFile> FindFontForLanguage(const std::string& language) {
    if (language == "zh" || language == "ja" || language == "ko") {
        return Packed("cjk.ttf");
    }
    return Packed("DejaVuSans.ttf");
}

}  // namespace sinkhole
