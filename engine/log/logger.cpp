/*
 * Hands each line to the sinks in the order they were added, before the call returns. Log::Info
 * looks up the current runtime on each call.
 */
#include "engine/log/logger.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/runtime.h"

namespace engine {

namespace {
// False when the line did not reach the file whole.
bool WriteLine(std::FILE* f, std::string_view line) {
    const bool whole =
        std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
    // Flushed even after a short write; buffered bytes may fail only here, so its result counts
    // too.
    return std::fflush(f) == 0 && whole;
}
}  // namespace

void ConsoleSink::Write(std::string_view line) {
    WriteLine(stdout, line);
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}

void FileSink::Write(std::string_view line) {
    if (!file_ || !writeError_.empty()) {
        return;
    }
    // Cleared so that an earlier call's code is not taken for this failure's.
    errno = 0;
    if (!WriteLine(file_.get(), line)) {
        writeError_ =
            errno != 0 ? std::error_code(errno, std::generic_category()).message() : "write error";
    }
}

void Logger::AddSink(std::shared_ptr<LogSink> sink) {
    sinks_.push_back(std::move(sink));
}

void Logger::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    // Drops every entry of a sink added twice; an unknown one changes nothing.
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Logger::Write(std::string_view line) {
    for (auto& s : sinks_) {
        s->Write(line);
    }
}

void Log::Info(std::string_view line) {
    if (Runtime* rt = Runtime::Current()) {
        rt->log().Write(line);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

}  // namespace engine
