// FeatureSwitches: where the lobby's feature switches come from: the file "switches.json" in the
// content folder (the switches the game ships), then in the data folder (an object of switch
// name to true or false), then the command line; each later source wins. Each lobby applies them
// to its new record through the setters, then runs its menu's InitializeABTests once; with none
// of the lobby's switches given (the game's own ones aside) the lobby runs without them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sinkhole {

class HoleLobbyManager;
class HoleLobbyMenu;

class FeatureSwitches {
  public:
    static constexpr const char* kFileName = "switches.json";

    // The switches of the running game (made on first use, kept through every lobby visit).
    static FeatureSwitches& Instance();
    static bool IsSwitch(const std::string& name);

    // Reads `dir`/switches.json (the content folder's or the data folder's). No file: nothing. A
    // file that does not parse logs one line naming it; an entry with an unknown name or a value
    // that is not true or false logs one line naming the entry, and the others are kept.
    void ReadFile(const std::string& dir);
    // Adds (or overrides) one value.
    void Set(const std::string& name, bool value);
    bool empty() const { return values_.empty(); }
    const std::vector<std::pair<std::string, bool>>& values() const { return values_; }

    // The setters of `lobby` for every value, then the menu's InitializeABTests when a value
    // names one of the lobby's switches, then what the game's own switches add.
    void ApplyTo(HoleLobbyManager& lobby, HoleLobbyMenu& menu) const;

  private:
    std::vector<std::pair<std::string, bool>> values_;
};

}  // namespace sinkhole
