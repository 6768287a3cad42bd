// Feeds arbitrary bytes to the recording reader: it must refuse with one line or give frames
// whose times and axes are in range, and playing them back must never crash.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_tape.h"
#include "engine/platform/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto tape = sinkhole::InputTape::Parse(text, "fuzz.tape", error);
    if (!tape) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    engine::Input input;
    float dt = 0.0f;
    while (tape->NextFrame(dt)) {
        if (!(dt > 0.0f) || dt > sinkhole::InputTape::kMaxFrameTime) {
            std::abort();
        }
        tape->OnInput(input, dt);
        const float h = input.GetAxis("Horizontal");
        if (!std::isfinite(h) || std::fabs(h) > 1.0f) {
            std::abort();
        }
    }
    return 0;
}
