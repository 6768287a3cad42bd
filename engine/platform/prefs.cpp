#include "engine/platform/prefs.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <nlohmann/json.hpp>

#include "engine/log/logger.h"
#include "engine/platform/atomic_file.h"
#include "engine/runtime.h"

namespace engine {

namespace {

// Floats are held as single precision in the document too, so that the file shows the shortest
// text that reads back as the same float ("45.67", not "45.66999816894531").
using PrefsJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// Reads the one accepted shape, a flat object of string, integer and float values, straight into
// the map. Anything else stops the parse at once, so deep nesting never builds up.
class FlatReader final : public nlohmann::json_sax<PrefsJson> {
  public:
    // Filled while parsing, so after a failed parse it may hold part of the file; Open then drops
    // it with the reader.
    std::map<std::string, Prefs::Value> values;
    std::string reason;

    bool null() override { return Reject("null"); }
    bool boolean(bool) override { return Reject("a true/false"); }
    // The parser calls this for negative integers and number_unsigned for the others, so only the
    // lower bound needs a check: -2147483648 is accepted, -2147483649 fails the file.
    bool number_integer(number_integer_t v) override {
        if (v < std::numeric_limits<int>::min()) {
            return Reject("an integer out of range");
        }
        return Put(static_cast<int>(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        // Compared in the unsigned type, before the cast, because 2147483648 no longer fits an
        // int.
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<int>::max())) {
            return Reject("an integer out of range");
        }
        return Put(static_cast<int>(v));
    }
    bool number_float(number_float_t v, const string_t& text) override {
        // The lexer falls back to a float for integers too long for 64 bits.
        if (text.find_first_of(".eE") == string_t::npos) {
            // For example, 99999999999999999999 arrives here with neither point nor exponent.
            // Floats written by Save have one or the other (2 is written as 2.0), which is also
            // how they come back as floats and not as integers.
            return Reject("an integer out of range");
        }
        if (!std::isfinite(v)) {
            return Reject("a float out of range");
        }
        return Put(v);
    }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t&) override { return Reject("binary data"); }
    // depth_ is 0 outside the top-level object and 1 inside it; a second opening brace ends the
    // parse, so it goes no higher.
    bool start_object(std::size_t) override {
        if (depth_ > 0) {
            return Reject("a nested object");
        }
        depth_ = 1;
        return true;
    }
    // A key is reported before its value, so it is kept for the Put or Reject that follows.
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        depth_ = 0;
        return true;
    }
    bool start_array(std::size_t) override { return Reject("an array"); }
    bool end_array() override { return false; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        reason = fmt::format("not valid JSON near byte {}", position);
        return false;
    }

  private:
    // Stores a value under the last key read; if a key is repeated in the file, the later value
    // wins. A bare value at the top level, such as a file holding just 5, arrives with depth_ 0
    // and is refused.
    bool Put(Prefs::Value v) {
        if (depth_ == 0) {
            reason = "not an object";
            return false;
        }
        values[key_] = std::move(v);
        return true;
    }
    bool Reject(const char* what) {
        // The key is quoted as JSON so that control characters in it cannot split the log line.
        reason = depth_ == 0 ? "not an object"
                             : fmt::format("key {} holds {}", PrefsJson(key_).dump(), what);
        return false;
    }

    int depth_ = 0;
    std::string key_;
};

// Returns the default both for an absent key and for one stored with another type. Nothing is
// converted: after SetInt("x", 3), GetFloat("x", 1.5f) gives 1.5.
template <class T>
T Lookup(const std::map<std::string, Prefs::Value>& values, const std::string& key, T def) {
    auto it = values.find(key);
    if (it == values.end()) {
        return def;
    }
    const auto* v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

}  // namespace

void Prefs::Open(const std::string& dir) {
    values_.clear();
    writable_ = true;
    saveFailed_ = false;
    readProblem_.clear();
    dir_ = dir;
    path_ = dir.empty() ? "" : dir + "/prefs.json";
    if (path_.empty()) {
        return;
    }
    std::string text;
    std::string error;
    switch (ReadWholeFile(path_, kMaxFileBytes, text, error)) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
            // Possibly fine on disk (a permission problem, a passing I/O error): a save would
            // replace it with defaults, so nothing is written until the next start.
            writable_ = false;
            readProblem_ = error;
            Warn(
                fmt::format("Stored preferences could not be read ({}); playing on from "
                            "defaults without saving",
                            error));
            return;
        case ReadStatus::TooLarge:
            KeepAside(fmt::format("larger than {} bytes", kMaxFileBytes));
            return;
        case ReadStatus::Ok:
            break;
    }
    FlatReader reader;
    bool ok = false;
    try {
        ok = PrefsJson::sax_parse(text, &reader);
    } catch (const std::exception& e) {
        reader.reason = e.what();
    }
    if (!ok) {
        KeepAside(reader.reason.empty() ? "not valid JSON" : reader.reason);
        return;
    }
    values_ = std::move(reader.values);
}

// Tries the plain .corrupt name, then .corrupt.1 up to .corrupt.999. On success path_ is free and
// writable_ stays true, so a later Save starts a new file. Otherwise the preferences become
// read-only.
void Prefs::KeepAside(const std::string& reason) {
    // An earlier copy may be the one worth rescuing, so none is ever replaced.
    constexpr int kMaxCopies = 1000;
    std::string failure = "too many copies kept already";
    for (int n = 0; n < kMaxCopies; ++n) {
        const std::string aside =
            n == 0 ? path_ + ".corrupt" : fmt::format("{}.corrupt.{}", path_, n);
        std::error_code ec;
        // The link itself is examined, not its target, so a dangling link also counts as a taken
        // name. A name whose state cannot be determined is skipped too. The check matters because
        // rename can replace an existing file.
        if (std::filesystem::symlink_status(aside, ec).type() !=
            std::filesystem::file_type::not_found) {
            continue;
        }
        ec.clear();
        std::filesystem::rename(path_, aside, ec);
        if (ec) {
            failure = ec.message();
        } else {
            Log::Info(fmt::format(
                "Stored preferences {} unreadable ({}); kept aside as {}, starting from defaults",
                path_, reason, aside));
            return;
        }
        // Reached only when the rename failed; other numbers are not tried, and the system's
        // message goes into the warning.
        break;
    }
    // The file stays where it is, so it must not be written over either.
    writable_ = false;
    readProblem_ = fmt::format("{} unreadable ({}) and could not be kept aside", path_, reason);
    Warn(
        fmt::format("Stored preferences {} unreadable ({}) and could not be kept aside ({}); "
                    "playing on from defaults without saving",
                    path_, reason, failure));
}

// Logs first, so the line is recorded even when no sink is set.
void Prefs::Warn(const std::string& line) const {
    Log::Info(line);
    if (warn_) {
        warn_(line);
    }
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    return Lookup<std::string>(values_, key, def);
}
int Prefs::GetInt(const std::string& key, int def) const {
    return Lookup<int>(values_, key, def);
}
float Prefs::GetFloat(const std::string& key, float def) const {
    return Lookup<float>(values_, key, def);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
void Prefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
}
void Prefs::SetFloat(const std::string& key, float value) {
    // JSON has no text for NaN or infinity: the library would write null, which FlatReader
    // rejects, and the next Open would then set the whole file aside over one value.
    if (!std::isfinite(value)) {
        Log::Info(
            fmt::format("Stored preference \"{}\" not changed: {} cannot be stored", key, value));
        return;
    }
    values_[key] = value;
}
bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
void Prefs::DeleteKey(const std::string& key) {
    values_.erase(key);
}
// Clears memory only; the file keeps its old contents until Save writes an empty object over it.
void Prefs::DeleteAll() {
    values_.clear();
}

bool Prefs::Save() {
    saveFailed_ = !WriteFile();
    return !saveFailed_;
}

bool Prefs::WriteFile() {
    if (path_.empty()) {
        return true;
    }
    if (!writable_) {
        return false;
    }
    try {
        PrefsJson doc = PrefsJson::object();
        for (const auto& [key, value] : values_) {
            std::visit([&doc, &k = key](const auto& v) { doc[k] = v; }, value);
        }
        // Invalid UTF-8 in a stored text must not cost the whole profile: it is replaced.
        std::string text = doc.dump(2, ' ', false, PrefsJson::error_handler_t::replace);
        text += '\n';
        if (text.size() > kMaxFileBytes) {
            // Whatever could be read must be savable again, so a profile near the limit is
            // written without the indentation.
            text = doc.dump(-1, ' ', false, PrefsJson::error_handler_t::replace);
            text += '\n';
        }
        if (text.size() > kMaxFileBytes) {
            Warn(
                fmt::format("Stored preferences not saved: {} bytes is more than the {} "
                            "that can be read back",
                            text.size(), kMaxFileBytes));
            return false;
        }
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        std::string error;
        if (!ReplaceFileAtomically(path_, text, error)) {
            Warn(fmt::format("Stored preferences not saved: {}", error));
            return false;
        }
#ifdef __EMSCRIPTEN__
        // In the browser the file lives in memory until the page copies it to its lasting
        // store (IndexedDB).
        EM_ASM({
            if (Module['onPrefsSaved'])
                Module['onPrefsSaved']();
        });
#endif
        return true;
    } catch (const std::exception& e) {
        Warn(fmt::format("Stored preferences not saved: {}", e.what()));
        return false;
    }
}

// Like the other PlayerPrefs calls, looks up the runtime each time and keeps no state, so it
// follows whichever runtime is current.
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
    return Runtime::Get().prefs().GetString(k, d);
}
int PlayerPrefs::GetInt(const std::string& k, int d) {
    return Runtime::Get().prefs().GetInt(k, d);
}
float PlayerPrefs::GetFloat(const std::string& k, float d) {
    return Runtime::Get().prefs().GetFloat(k, d);
}
void PlayerPrefs::SetString(const std::string& k, const std::string& v) {
    Runtime::Get().prefs().SetString(k, v);
}
void PlayerPrefs::SetInt(const std::string& k, int v) {
    Runtime::Get().prefs().SetInt(k, v);
}
void PlayerPrefs::SetFloat(const std::string& k, float v) {
    Runtime::Get().prefs().SetFloat(k, v);
}
bool PlayerPrefs::HasKey(const std::string& k) {
    return Runtime::Get().prefs().HasKey(k);
}
void PlayerPrefs::DeleteKey(const std::string& k) {
    Runtime::Get().prefs().DeleteKey(k);
}
void PlayerPrefs::DeleteAll() {
    Runtime::Get().prefs().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Runtime::Get().prefs().Save();
}

}  // namespace engine
