// JsonFieldReader: reads a component's (or an object header's) fields from one JSON object of a
// content file, checking each value's type and range. A fault fails through the build it
// serves, which adds the file's name; fields the reader was not asked for are faults too.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/field_visitor.h"

namespace engine {

class ContentRegistry;
class GameObject;
class LayerTable;

// What a reader needs from the build it serves.
class FieldReadHost {
  public:
    virtual ~FieldReadHost() = default;
    // Throws a ContentError naming the file, `where` and `what`.
    [[noreturn]] virtual void Fail(const std::string& where, const std::string& what) const = 0;
    virtual ContentRegistry& content() const = 0;
    virtual const LayerTable& layers() const = 0;
    // An "@id" reference, resolved once the whole tree is built; `assign` reports whether the
    // object had what the field wants.
    virtual void AddReference(std::string id, size_t index,
                              std::function<bool(size_t, GameObject*)> assign,
                              std::string where) = 0;
};

class JsonFieldReader final : public FieldVisitor {
  public:
    // `where` names the object (and component) in messages.
    JsonFieldReader(FieldReadHost& host, const nlohmann::json& obj, std::string where);

    void Field(std::string_view n, bool& v) override;
    void Field(std::string_view n, int& v) override;
    void Field(std::string_view n, unsigned& v) override;
    void Field(std::string_view n, float& v) override;
    void Field(std::string_view n, std::string& v) override;
    void Field(std::string_view n, Vector2& v) override;
    void Field(std::string_view n, Vector3& v) override;
    void Field(std::string_view n, Quaternion& v) override;
    void Field(std::string_view n, Color& v) override;
    void Field(std::string_view n, std::vector<int>& v) override;
    void Field(std::string_view n, std::vector<float>& v) override;
    void Field(std::string_view n, std::vector<std::string>& v) override;
    void Field(std::string_view n, std::vector<Color>& v) override;
    void Field(std::string_view n, PrefabRef& v) override;
    void Field(std::string_view n, std::vector<PrefabRef>& v) override;
    void Layer(std::string_view n, int& layer) override;
    void LayerMask(std::string_view n, int& mask) override;
    void Enum(std::string_view n, int& v, const std::vector<std::string>& names) override;
    void Group(std::string_view n, const std::function<void(FieldVisitor&)>& fields) override;
    void GroupList(std::string_view n, const std::function<void(size_t)>& resize,
                   const std::function<void(size_t, FieldVisitor&)>& fields) override;
    void Refuse(std::string_view n, const std::string& what) override;

    // Fails on the first field of the object that was neither read nor `allowed`.
    void RejectUnknown(const std::set<std::string>& allowed) const;

  protected:
    void RefField(std::string_view n, bool isList, Resize resize, Assign assign) override;

  private:
    const nlohmann::json* Take(std::string_view n);
    std::string FieldWhere(std::string_view n) const;
    void Expect(std::string_view n, bool ok, const nlohmann::json& got, const char* wanted) const;
    std::vector<float> Floats(std::string_view n, const nlohmann::json& j, size_t lo,
                              size_t hi) const;
    Color ReadColor(std::string_view n, const nlohmann::json& j) const;

    FieldReadHost& host_;
    const nlohmann::json& obj_;
    std::string where_;
    std::set<std::string> taken_;
};

}  // namespace engine
