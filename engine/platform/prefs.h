// Prefs: stored preferences (string, integer and float values under string keys) kept in one
// JSON file. Set* changes memory; Save() writes the file crash-safely (temporary file, flush,
// rename, flush of the folder). A file that fails to parse is kept aside as "<file>.corrupt"
// (then ".corrupt.1", ".corrupt.2", ...) and the preferences start empty, with a log line; a file
// that is there but cannot be read is left alone and never written over. Nothing here throws;
// the file is the only thing touched. PlayerPrefs is the current runtime's view.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Prefs {
  public:
    // Larger files are not read (they are kept aside as corrupt) and not written.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} * 1024 * 1024;

    Prefs() = default;
    // Replaces the values with those of `dir`/prefs.json (empty dir: memory only, Save writes
    // nothing). A missing file gives empty preferences; one that does not parse is kept aside;
    // one that cannot be read at all (no permission, an I/O error, not a regular file) makes
    // the preferences read-only for as long as they are open, so the intact file survives.
    void Open(const std::string& dir);
    const std::string& path() const { return path_; }
    // The temporary file a save writes before renaming it over path().
    std::string tempPath() const { return path_.empty() ? "" : path_ + ".tmp"; }
    // False when the stored file could not be read: saves then write nothing and fail.
    bool writable() const { return writable_; }
    // Why the preferences are read-only (empty while they are writable).
    const std::string& readProblem() const { return readProblem_; }
    // Receives, besides the log, each line that the player must see even without a log: the
    // file could not be read, or a save failed.
    void SetWarningSink(std::function<void(const std::string&)> sink) { warn_ = std::move(sink); }

    std::string GetString(const std::string& key, const std::string& def = "") const;
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    // A value that is not finite cannot be stored in the file, so it is refused (with a log
    // line) and the key keeps its old value.
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file now (creating its folder if needed); returns false, with one log line,
    // when it could not be written, leaving the previous file as it was. Read-only
    // preferences write nothing and return false without a further line.
    bool Save();
    // False when the file may hold other values than these: the last save failed, or the
    // preferences are read-only. True before any save of preferences that were read whole.
    bool saved() const { return writable_ && !saveFailed_; }

    using Value = std::variant<std::string, int, float>;
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    // Moves a file that does not parse aside, under the first free numbered name, and logs why.
    void KeepAside(const std::string& reason);
    // Logs the line and hands it to the warning sink.
    void Warn(const std::string& line) const;
    // Save() without keeping its outcome.
    bool WriteFile();

    std::function<void(const std::string&)> warn_;
    bool writable_ = true;
    bool saveFailed_ = false;
    std::string readProblem_;
    std::string dir_;
    std::string path_;
    std::map<std::string, Value> values_;
};

class PlayerPrefs {
  public:
    static std::string GetString(const std::string& key, const std::string& def = "");
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
