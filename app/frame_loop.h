// The run's frame loop: calls `frame` once a frame until it gives the run's exit code. On the
// desktop a plain loop; in the browser the page's animation frames call it
// (app/web_frame_loop.cpp), and the call never returns.
#pragma once

#include <functional>
#include <optional>

namespace sinkhole {

using Frame = std::function<std::optional<int>()>;

int RunFrames(const Frame& frame);

}  // namespace sinkhole
