// Which way the autopilot plays: the full policy, which hunts for worth and keeps away from
// bigger holes, or the novice's, which plays as someone new to the game would. Named alike on
// the command line and in recordings.
#pragma once

#include <optional>
#include <string>

namespace sinkhole {

enum class AutopilotPolicy { Full, Novice };

inline const char* AutopilotPolicyName(AutopilotPolicy p) {
    return p == AutopilotPolicy::Novice ? "novice" : "full";
}

inline std::optional<AutopilotPolicy> AutopilotPolicyNamed(const std::string& name) {
    if (name == "full") {
        return AutopilotPolicy::Full;
    }
    if (name == "novice") {
        return AutopilotPolicy::Novice;
    }
    return std::nullopt;
}

}  // namespace sinkhole
