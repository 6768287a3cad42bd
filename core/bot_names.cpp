#include "core/bot_names.h"

#include <fstream>

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"

namespace sinkhole {

namespace {
constexpr const char* kStandInName = "Bot";
// Far above any real list; guards against reading a wrong, huge file whole.
constexpr std::streamsize kMaxListBytes = 1 << 20;
}  // namespace

std::vector<std::string> BotNames::Split(const std::string& text) {
    std::vector<std::string> out;
    std::string::size_type from = 0;
    for (;;) {
        // The text after the last comma is always an entry, so "a,,b" gives "a", "" and "b", and
        // the result is never empty.
        const auto comma = text.find(',', from);
        if (comma == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
}

std::optional<std::string> BotNames::ReadText(const std::string& relPath) {
    std::ifstream in(engine::Runtime::Get().content().Resolve(relPath), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // The last, short block makes read fail but still leaves a count, so gcount keeps its bytes;
    // the next read yields zero and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (static_cast<std::streamsize>(text.size()) > kMaxListBytes) {
            engine::Log::Info(fmt::format("{}: larger than a name list can be", relPath));
            return std::nullopt;
        }
    }
    return text;
}

std::vector<std::string> BotNames::ForLanguage(const std::string& language) {
    const auto latin = ReadText(kLatinFile);
    if (!latin) {
        engine::Log::Info(fmt::format("{}: cannot be read; bots share one name", kLatinFile));
        return {kStandInName};
    }
    if (language != "Chinese") {
        return Split(*latin);
    }
    const auto chinese = ReadText(kChineseFile);
    if (!chinese) {
        engine::Log::Info(fmt::format("{}: cannot be read; bots take Latin names", kChineseFile));
        return Split(*latin);
    }
    // The added comma keeps the last Latin name and the first Chinese one from merging into one
    // entry.
    return Split(fmt::format("{0},{1}", *latin, *chinese));
}

}  // namespace sinkhole
