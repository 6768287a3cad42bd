// The program: reads the command line, opens the stored preferences, and runs the game headless
// or in a window. The frame order itself lives in engine::Runtime::Frame.
#pragma once

namespace sinkhole {

// Returns the process exit code: 0 on success, 2 on bad command line or content.
int RunApp(int argc, char** argv);

}  // namespace sinkhole
