// The rules of the mode being played: the lobby's record names the mode of the match, and it
// outlives the lobby scene, so the match's parts ask it here.
#pragma once

#include "core/mode_rules.h"

namespace sinkhole {

const ModeRules& CurrentModeRules();

}  // namespace sinkhole
