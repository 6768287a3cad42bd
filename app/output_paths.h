// Checks made on the files a run will write (--log, --report, --record, --screenshot,
// --ui-dump) before anything is written or played: none may be the stored profile, its
// temporary file or its folder's lock, none may be the recording being replayed or another
// output, and each must be creatable where it is asked for, so that a bad path fails at once
// instead of after a whole match.
#pragma once

#include <string>

#include "app/options.h"

namespace sinkhole {

// `dataDir` is the folder of the stored preferences. Returns false with one line in `error`.
bool CheckOutputPaths(const Options& options, const std::string& dataDir, std::string& error);

}  // namespace sinkhole
