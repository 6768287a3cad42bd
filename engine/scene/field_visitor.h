// FieldVisitor: how a component names its content fields. A component's VisitFields lists
// each field once; the content loader reads values from scene and prefab files through it.
// Object references are written "@id" (an object) in the file and resolved after the whole
// tree is built; a component type is taken from the referenced object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/game_object.h"

namespace engine {

class Prefab;
using PrefabRef = std::shared_ptr<const Prefab>;

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& v) = 0;
    virtual void Field(std::string_view name, int& v) = 0;
    virtual void Field(std::string_view name, unsigned& v) = 0;
    virtual void Field(std::string_view name, float& v) = 0;
    virtual void Field(std::string_view name, std::string& v) = 0;
    virtual void Field(std::string_view name, Vector2& v) = 0;
    virtual void Field(std::string_view name, Vector3& v) = 0;
    virtual void Field(std::string_view name, Quaternion& v) = 0;  // Euler degrees in files
    virtual void Field(std::string_view name, Color& v) = 0;       // [r,g,b,a] or "RRGGBB"
    virtual void Field(std::string_view name, std::vector<int>& v) = 0;
    virtual void Field(std::string_view name, std::vector<float>& v) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void Field(std::string_view name, std::vector<Color>& v) = 0;
    virtual void Field(std::string_view name, PrefabRef& v) = 0;  // a prefab path
    virtual void Field(std::string_view /*name*/, std::vector<PrefabRef>& /*v*/) {}
    // A layer by name.
    virtual void Layer(std::string_view name, int& layer) = 0;
    // A layer mask as a list of layer names.
    virtual void LayerMask(std::string_view name, int& mask) = 0;
    // An enumeration written by the names given, in value order from 0.
    virtual void Enum(std::string_view name, int& v, const std::vector<std::string>& names) = 0;
    // A nested record of fields.
    virtual void Group(std::string_view name, const std::function<void(FieldVisitor&)>& fields) = 0;
    // A list of nested records; `resize` is told the count, then `fields` reads each record.
    virtual void GroupList(std::string_view /*name*/, const std::function<void(size_t)>& /*resize*/,
                           const std::function<void(size_t, FieldVisitor&)>& /*fields*/) {}

    // A rule the fields just visited must keep. A reader of content fails the file when a value
    // breaks it, naming the field and saying `what` is wrong; other visitors ignore it.
    virtual void Refuse(std::string_view /*name*/, const std::string& /*what*/) {}
    // A whole number that content must keep within lo..hi.
    void Field(std::string_view name, int& v, int lo, int hi) {
        Field(name, v);
        if (v < lo || v > hi) {
            Refuse(name, std::to_string(v) + " is not within " + std::to_string(lo) + " to " +
                             std::to_string(hi));
        }
    }

    template <class T, class Fields>
    void List(std::string_view name, std::vector<T>& list, Fields fields) {
        GroupList(
            name, [&list](size_t n) { list.assign(n, T{}); },
            [&list, &fields](size_t i, FieldVisitor& v) { fields(v, list[i]); });
    }

    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& e, const std::vector<std::string>& names) {
        int v = static_cast<int>(e);
        Enum(name, v, names);
        e = static_cast<E>(v);
    }

    template <class T>
    void Ref(std::string_view name, ObjectRef<T>& r) {
        RefField(
            name, false, [](size_t) {},
            [&r](size_t, GameObject* go) {
                T* p = Pick<T>(go);
                r.Reset(p);
                return p != nullptr;
            });
    }
    template <class T>
    void Ref(std::string_view name, std::vector<ObjectRef<T>>& list) {
        RefField(
            name, true, [&list](size_t n) { list.assign(n, {}); },
            [&list](size_t i, GameObject* go) {
                T* p = Pick<T>(go);
                list[i].Reset(p);
                return p != nullptr;
            });
    }

  protected:
    using Resize = std::function<void(size_t)>;
    using Assign = std::function<bool(size_t, GameObject*)>;
    virtual void RefField(std::string_view name, bool isList, Resize resize, Assign assign) = 0;

  private:
    template <class T>
    static T* Pick(GameObject* go) {
        if (!go) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else {
            return go->GetComponent<T>();
        }
    }
};

}  // namespace engine
