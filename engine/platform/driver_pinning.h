// Keeps the graphics drivers that a GL context loaded in memory until the process ends, in
// sanitizer builds only: LeakSanitizer names a leak's library only while it is loaded, and the
// drivers are unloaded with the context, before its check at exit, so the suppressions for what
// a driver keeps for the whole process could not match them. Elsewhere it does nothing.
#pragma once

namespace engine {

void PinGraphicsDrivers();

}  // namespace engine
