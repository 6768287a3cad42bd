// The JSON report of a headless match: mode, seed, map figures, the end, the player's result,
// every hole that took part and the stored profile after the run.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace sinkhole {

// A false finding of clang-tidy 14 on the implicit members of a type holding an nlohmann::json:
// its exception analysis stops at no noexcept bound.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct ReportContext {
    std::string mode;
    unsigned long long seed = 0;
    std::string language;
    int xpBefore = 0;  // profile experience when the program started
    int mapObjects = 0;
    std::array<int, 20> mapGrades{};  // objects by SizeRequired 1 to 20
    int mapSpawnPoints = 0;
    // Points of every object when play starts, once the placers have finished; -1 when not
    // counted, and the match's own count is shown.
    int mapPoints = -1;
    nlohmann::json anomalies;    // see MatchAnomalies; left out when null
    nlohmann::json firstMinute;  // see FirstMinute; left out when null
};

nlohmann::json BuildMatchReport(engine::Runtime& rt, const ReportContext& ctx);
// Writes the report; returns false with `error` set when the file cannot be written.
bool WriteReport(const nlohmann::json& report, const std::string& path, std::string& error);

}  // namespace sinkhole
