#include "engine/platform/prefs.h"

#include "engine/runtime.h"

namespace engine {

void Prefs::Open(const std::string& dir) { path_ = dir.empty() ? "" : dir + "/prefs.json"; }

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}
int Prefs::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    const auto* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}
float Prefs::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}
void Prefs::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
void Prefs::SetInt(const std::string& key, int value) { values_[key] = value; }
void Prefs::SetFloat(const std::string& key, float value) { values_[key] = value; }
bool Prefs::HasKey(const std::string& key) const { return values_.count(key) > 0; }
void Prefs::DeleteKey(const std::string& key) { values_.erase(key); }
void Prefs::DeleteAll() { values_.clear(); }
bool Prefs::Save() { return true; }

std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
    return Runtime::Get().prefs().GetString(k, d);
}
int PlayerPrefs::GetInt(const std::string& k, int d) { return Runtime::Get().prefs().GetInt(k, d); }
float PlayerPrefs::GetFloat(const std::string& k, float d) {
    return Runtime::Get().prefs().GetFloat(k, d);
}
void PlayerPrefs::SetString(const std::string& k, const std::string& v) {
    Runtime::Get().prefs().SetString(k, v);
}
void PlayerPrefs::SetInt(const std::string& k, int v) { Runtime::Get().prefs().SetInt(k, v); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { Runtime::Get().prefs().SetFloat(k, v); }
bool PlayerPrefs::HasKey(const std::string& k) { return Runtime::Get().prefs().HasKey(k); }
void PlayerPrefs::DeleteKey(const std::string& k) { Runtime::Get().prefs().DeleteKey(k); }
void PlayerPrefs::DeleteAll() { Runtime::Get().prefs().DeleteAll(); }
void PlayerPrefs::Save() { Runtime::Get().prefs().Save(); }

}  // namespace engine
