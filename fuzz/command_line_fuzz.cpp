// Feeds bytes split on NUL as arguments to the command-line parser: options or one error line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(static_cast<char>(data[i]));
        }
    }
    if (size > 0) {
        args.push_back(arg);
    }
    std::string error;
    const auto o = sinkhole::ParseOptions(args, error);
    if (!o && (error.empty() || error.find('\n') != std::string::npos)) {
        std::abort();
    }
    if (o && o->frames < -1) {
        std::abort();
    }
    return 0;
}
