/*
 * Turns phrase keys into the strings a screen shows. Every lookup goes through T, so the language
 * table is read in one place. Placing texts ask T for a ready-made key, formats pass the looked-up
 * text to fmt, and labels have their placeholders cut out.
 */
#include "records/localized_text.h"

#include "records/localization_manager.h"

namespace sinkhole {

std::string T(const std::string& key) {
    return LocalizationManager::GetTranslation(key);
}

std::string FormatPhrase(const std::string& key, const std::string& format, fmt::format_args args) {
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        LocalizationManager::Instance().ReportUnfitFormat(key, e.what());
        // The raw phrase goes back, so a bad table entry shows its braces and the format error
        // stops here.
        return format;
    }
}

std::string PlaceText(int place, bool spaced) {
    return T(spaced ? fmt::format("第 {0}", place) : fmt::format("第{0}", place));
}

std::string TLabel(const std::string& key) {
    std::string text = T(key);
    std::string out;
    bool dropped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool doubled = i + 1 < text.size() && text[i + 1] == text[i];
        if ((text[i] == '{' || text[i] == '}') && doubled) {
            // The increment here and the loop's own step over both braces, leaving one.
            out += text[i++];  // an escaped brace
            continue;
        }
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            if (close != std::string::npos) {
                i = close;
                dropped = true;
                continue;
            }
        }
        out += text[i];
    }
    if (!dropped) {
        return text;
    }
    // Separators that joined the label to its value: spaces and colons, full-width ones included.
    static const std::string kSeparators[] = {" ", ":", "：", "\u3000"};
    // Passes repeat until one removes nothing, because separators can alternate: "Kills : " loses
    // the space and colon in pass one and the inner space in pass two.
    auto trim = [&out](bool front) {
        bool more = true;
        while (more && !out.empty()) {
            more = false;
            for (const std::string& s : kSeparators) {
                const bool at = front ? out.compare(0, s.size(), s) == 0
                                      : out.size() >= s.size() &&
                                            out.compare(out.size() - s.size(), s.size(), s) == 0;
                if (at) {
                    out.erase(front ? 0 : out.size() - s.size(), s.size());
                    more = true;
                }
            }
        }
    };
    trim(true);
    trim(false);
    return out;
}

}  // namespace sinkhole
