// Prefs: stored preferences (string, integer and float values under string keys) kept in one
// JSON file. Set* changes memory; Save() writes the file crash-safely (temporary file, flush,
// rename, flush of the folder). A file that fails to parse is kept aside as "<file>.corrupt"
// and the preferences start empty, with a log line. Nothing here throws; the file is the only
// thing touched. PlayerPrefs is the current runtime's view.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Prefs {
  public:
    // Larger files are not read (they are kept aside as corrupt) and not written.
    static constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;

    Prefs() = default;
    // Replaces the values with those of `dir`/prefs.json (empty dir: memory only, Save writes
    // nothing). A missing file gives empty preferences; an unreadable one is kept aside.
    void Open(const std::string& dir);
    const std::string& path() const { return path_; }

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
    // when it could not be written, leaving the previous file as it was.
    bool Save();

    using Value = std::variant<std::string, int, float>;
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    // Moves an unreadable file aside and logs why.
    void KeepAside(const std::string& reason);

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
