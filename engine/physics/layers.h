// LayerTable: the 32 named layers of a runtime, looked up by name as game code and content
// files name them, and the collision matrix saying which layer touches which. The physics world
// reads the matrix; this unit knows nothing of bodies or colliders.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class ContentRegistry;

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

    // The collision matrix is symmetric; until a layer file says otherwise every layer touches
    // every layer. Out-of-range layers touch nothing.
    bool GetCollision(int a, int b) const;
    void SetCollision(int a, int b, bool touches);
    // Bit mask of the layers that `layer` touches.
    std::uint32_t CollisionMask(int layer) const;
    // Bumped on every matrix change so that the physics world can refilter its pairs.
    std::uint64_t matrixVersion() const { return matrixVersion_; }

    // Reads a layer file (asset-relative path): {"layers": {"Name": index, ...},
    // "touches": {"Name": ["Other", "Prefix*", "*"], ...}}. Touching is symmetric; a file with
    // "touches" replaces the whole matrix, so pairs it does not list do not touch. "*" stands for
    // every layer and "Prefix*" for every named layer starting with Prefix. An optional "why":
    // {"Name": {"Other": "reason", ...}, ...} gives the reasons for the rows' entries; it is
    // checked against "touches" and changes nothing. Throws ContentError
    // naming the file and the field; the table is unchanged then.
    void Load(const ContentRegistry& content, const std::string& relPath);

  private:
    std::array<std::string, kCount> names_{};
    std::array<std::uint32_t, kCount> matrix_{};
    std::uint64_t matrixVersion_ = 0;
};

// Layer masks as game code writes them: LayerMask::GetMask({"Wall"}), LayerMask::NameToLayer.
struct LayerMask {
    int value = 0;
    static int NameToLayer(const std::string& name) { return LayerTable::Lookup(name); }
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<const char*> names) {
        return LayerTable::GetMask(names);
    }
    constexpr operator int() const { return value; }
};

}  // namespace engine
