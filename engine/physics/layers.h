// LayerTable: the 32 named layers of a runtime, looked up by name as game code and content
// files name them. The physics layer adds the collision matrix on top of these names.
#pragma once

#include <array>
#include <string>

namespace engine {

class LayerTable {
public:
    static constexpr int kCount = 32;
    LayerTable();
    // -1 when no layer has that name.
    int NameToLayer(const std::string& name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);

    // Static view of the current runtime's table.
    static int Lookup(const std::string& name);
    // Bit mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<const char*> names);

private:
    std::array<std::string, kCount> names_{};
};

}  // namespace engine
