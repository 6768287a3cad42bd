// Logger: plain text log lines delivered to sinks (console, file, memory). The runtime owns
// one; Log::Info writes to the current runtime's logger, or to stderr when there is none.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

// Keeps every line in memory; tests read it.
class MemorySink final : public LogSink {
public:
    void Write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

class Logger {
public:
    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const std::shared_ptr<LogSink>& sink);
    void Write(std::string_view line);

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

class Log {
public:
    static void Info(std::string_view line);
};

}  // namespace engine
