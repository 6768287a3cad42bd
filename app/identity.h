// Identities of the running program and of a content folder, as short hexadecimal digests of
// their bytes, so that a recording can tell whether it is being played by the build and on the
// content it was made with.
#pragma once

#include <string>

namespace sinkhole {

// Digest of the running executable's file; empty when it cannot be read.
std::string ProgramIdentity();
// Digest of every file under `assetDir` (names and bytes, in name order).
std::string ContentIdentity(const std::string& assetDir);

}  // namespace sinkhole
