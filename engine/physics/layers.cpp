/*
 * Keeps a table of named layers and of which pairs touch, as one 32-bit row per layer in which bit
 * b of row a stands for the pair. Both SetCollision and Load write a pair into both rows, so a
 * query needs to read one row alone. Load takes the names from a JSON document first, then
 * resolves the pairs against them, then checks the reasons, and replaces the table at the very
 * end. A version number moves on with each changed pair and each successful load. The static
 * lookups work on the runtime's table, so their answers depend on what it holds at the time of the
 * call.
 */
#include "engine/physics/layers.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "engine/runtime.h"
#include "engine/scene/content.h"

namespace engine {

namespace {
constexpr std::uint32_t kAll = 0xFFFFFFFFu;

bool InRange(int layer) {
    return layer >= 0 && layer < LayerTable::kCount;
}

using FieldError = std::function<void(const std::string& field, const std::string& what)>;

// "why" only explains "touches" to its readers, so it is checked against it and read no further:
// a reason for a row or an entry that "touches" does not list is a stale one.
void CheckReasons(const nlohmann::json& doc, const FieldError& fail) {
    const auto why = doc.find("why");
    if (why == doc.end()) {
        return;
    }
    const auto touches = doc.find("touches");
    if (!why->is_object()) {
        fail("why", "expected an object of layer name to reasons");
    }
    for (auto row = why->begin(); row != why->end(); ++row) {
        const std::string field = "why." + row.key();
        // Load's callback throws, and the code after each failed check relies on that: if it
        // returned, the at() below could run on a missing "touches".
        if (touches == doc.end() || !touches->contains(row.key())) {
            fail(field, "no such row in \"touches\"");
        }
        if (!row->is_object()) {
            fail(field, "expected an object of entry to reason");
        }
        const nlohmann::json& entries = touches->at(row.key());
        for (auto reason = row->begin(); reason != row->end(); ++reason) {
            // Entries are compared as written, without expanding wildcards: a row listing "*"
            // takes a reason under "*", not under "Water".
            if (std::find(entries.begin(), entries.end(), reason.key()) == entries.end()) {
                fail(field + "." + reason.key(), "no such entry in the row");
            }
            if (!reason->is_string()) {
                fail(field + "." + reason.key(), "expected a text");
            }
        }
    }
}
}  // namespace

// Indexes left out here, such as 3, keep an empty name, which marks them as free. Every pair
// touches until SetCollision or a loaded "touches" says otherwise.
LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    matrix_.fill(kAll);
}

int LayerTable::NameToLayer(const std::string& name) const {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first free index.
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

// The reference points into the table, so a later SetName or Load changes the text behind it.
const std::string& LayerTable::LayerToName(int layer) const {
    static const std::string empty;
    if (!InRange(layer)) {
        return empty;
    }
    return names_[static_cast<size_t>(layer)];
}

void LayerTable::SetName(int layer, std::string name) {
    if (InRange(layer)) {
        names_[static_cast<size_t>(layer)] = std::move(name);
    }
}

int LayerTable::Lookup(const std::string& name) {
    return Runtime::Get().layers().NameToLayer(name);
}

// Unknown names add no bit. With the default names, "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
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

bool LayerTable::GetCollision(int a, int b) const {
    if (!InRange(a) || !InRange(b)) {
        return false;
    }
    return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

void LayerTable::SetCollision(int a, int b, bool touches) {
    // An unchanged pair returns here too, so the version moves only when a bit really flips.
    if (!InRange(a) || !InRange(b) || GetCollision(a, b) == touches) {
        return;
    }
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (touches) {
        matrix_[static_cast<size_t>(a)] |= bitB;
        matrix_[static_cast<size_t>(b)] |= bitA;
    } else {
        matrix_[static_cast<size_t>(a)] &= ~bitB;
        matrix_[static_cast<size_t>(b)] &= ~bitA;
    }
    ++matrixVersion_;
}

// An out-of-range layer gets an empty mask, in agreement with GetCollision answering false for it.
std::uint32_t LayerTable::CollisionMask(int layer) const {
    return InRange(layer) ? matrix_[static_cast<size_t>(layer)] : 0u;
}

void LayerTable::Load(const ContentRegistry& content, const std::string& relPath) {
    const nlohmann::json doc = content.ReadJson(relPath);
    auto fail = [&](const std::string& field, const std::string& what) {
        throw ContentError(fmt::format("{}: field \"{}\": {}", relPath, field, what));
    };
    if (!doc.is_object()) {
        throw ContentError(
            fmt::format("{}: expected an object with \"layers\" and \"touches\"", relPath));
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "layers" && it.key() != "touches" && it.key() != "why") {
            fail(it.key(), "unknown field");
        }
    }

    // Build into a copy so that a faulty file leaves the current table as it was.
    LayerTable next = *this;
    if (auto layers = doc.find("layers"); layers != doc.end()) {
        if (!layers->is_object()) {
            fail("layers", "expected an object of layer name to index");
        }
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            const std::string field = "layers." + it.key();
            if (it.key().empty()) {
                fail("layers", "a layer name may not be empty");
            }
            // The type is tested before the value is read, and the range is tested in the wide
            // type: 4294967300 narrowed to int first could pass as 4.
            if (!it->is_number_integer() || it->get<long long>() < 0 ||
                it->get<long long>() >= kCount) {
                fail(field, fmt::format("expected a layer index 0..{}", kCount - 1));
            }
            const int index = it->get<int>();
            const std::string& current = next.names_[static_cast<size_t>(index)];
            // Repeating a layer's present name at its own index is accepted, so "Water": 4 passes
            // on a default table, while another name for index 4 fails.
            if (!current.empty() && current != it.key()) {
                fail(field, fmt::format("index {} is already \"{}\"", index, current));
            }
            const int existing = next.NameToLayer(it.key());
            if (existing >= 0 && existing != index) {
                fail(field, fmt::format("\"{}\" is already layer {}", it.key(), existing));
            }
            next.names_[static_cast<size_t>(index)] = it.key();
        }
    }

    if (auto touches = doc.find("touches"); touches != doc.end()) {
        if (!touches->is_object()) {
            fail("touches", "expected an object of layer name to a list of layer names");
        }
        // A "touches" object replaces the whole matrix, so a layer that no row or entry mentions
        // ends up touching nothing. Without one, the copied pairs stay.
        next.matrix_.fill(0u);
        for (auto it = touches->begin(); it != touches->end(); ++it) {
            const std::string field = "touches." + it.key();
            const int a = next.NameToLayer(it.key());
            if (a < 0) {
                fail("touches", fmt::format("unknown layer \"{}\"", it.key()));
            }
            if (!it->is_array()) {
                fail(field, "expected a list of layer names");
            }
            for (const auto& entry : *it) {
                if (!entry.is_string()) {
                    fail(field, "expected a list of layer names");
                }
                const std::string name = entry.get<std::string>();
                std::uint32_t others = 0;
                // A bare "*" sets the bits of unnamed layers too, while a prefix such as "Wa*"
                // picks named ones only, here "Water" with 1 << 4 = 16.
                if (name == "*") {
                    others = kAll;
                } else if (!name.empty() && name.back() == '*') {
                    const std::string prefix = name.substr(0, name.size() - 1);
                    for (int i = 0; i < kCount; ++i) {
                        const std::string& n = next.names_[static_cast<size_t>(i)];
                        if (!n.empty() && n.compare(0, prefix.size(), prefix) == 0) {
                            others |= 1u << i;
                        }
                    }
                } else if (const int b = next.NameToLayer(name); b >= 0) {
                    others = 1u << b;
                }
                if (others == 0) {
                    fail(field, fmt::format("unknown layer \"{}\"", name));
                }
                next.matrix_[static_cast<size_t>(a)] |= others;
                // Mirrors the entry into the other rows, so listing a pair once is enough: "Water"
                // under "UI" sets bit 4 in row 5 and bit 5 in row 4. Bits are only added, so no
                // row can take back a pair that another one lists.
                for (int b = 0; b < kCount; ++b) {
                    if ((others >> b) & 1u) {
                        next.matrix_[static_cast<size_t>(b)] |= 1u << a;
                    }
                }
            }
        }
    }
    // Must follow the pass over "touches", which has proved each row to be a list, and precede the
    // move below, so that a stale reason still leaves the table untouched.
    CheckReasons(doc, fail);
    next.matrixVersion_ = matrixVersion_ + 1;
    *this = std::move(next);
}

// Returns a copy, unlike the table's own method, so the text outlasts a later reload.
std::string LayerMask::LayerToName(int layer) {
    return Runtime::Get().layers().LayerToName(layer);
}

}  // namespace engine
