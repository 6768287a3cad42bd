// Logger: plain text log lines delivered to sinks (console, file, memory). The runtime owns
// one; Log::Info writes to the current runtime's logger, or to stderr when there is none.
#pragma once

#include <cstdio>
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

// Writes each line to standard output, flushed, so that a console shows it at once.
class ConsoleSink final : public LogSink {
  public:
    void Write(std::string_view line) override;
};

// Writes each line to a file (created or emptied when the sink is made), flushed after every
// line so that the log survives a crash. ok() is false when the file could not be opened; the
// sink then drops every line. The first line that cannot be written (a full disk) is kept as
// writeError() and every later one is dropped too, so that the log never has a gap inside.
class FileSink final : public LogSink {
  public:
    explicit FileSink(const std::string& path);
    bool ok() const { return file_ != nullptr; }
    void Write(std::string_view line) override;
    // Why a line could not be written; empty while every line has been.
    const std::string& writeError() const { return writeError_; }

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string writeError_;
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
