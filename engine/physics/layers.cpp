#include "engine/physics/layers.h"

#include "engine/runtime.h"

namespace engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerTable::NameToLayer(const std::string& name) const {
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    static const std::string empty;
    if (layer < 0 || layer >= kCount) {
        return empty;
    }
    return names_[static_cast<size_t>(layer)];
}

void LayerTable::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) {
        names_[static_cast<size_t>(layer)] = std::move(name);
    }
}

int LayerTable::Lookup(const std::string& name) { return Runtime::Get().layers().NameToLayer(name); }

int LayerTable::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* n : names) {
        const int l = Lookup(n);
        if (l >= 0) {
            mask |= 1 << l;
        }
    }
    return mask;
}

}  // namespace engine
