/*
 * Turns JSON descriptions of scenes and prefabs into trees of game objects, and refuses faulty
 * content with a ContentError that names the source, object and field. ContentRegistry reads and
 * caches the files, and TreeBuilder walks a description, creates objects in the runtime and hands
 * each component a JsonFieldReader that fills its fields. References between objects are only
 * collected during the walk, so Finish() must run after the last build to assign them. After an
 * error the caller uses DiscardBuilt() to get rid of what was already made, as LoadPrefab does
 * with its trial copy.
 */
#include "engine/scene/content.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/object/game_object.h"
#include "engine/physics/layers.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;
// Bounds the recursion of Build() and CountObjects() within one file, since both go one call
// deeper for each level of "children".
constexpr int kMaxDepth = 64;
// Also what stops a prefab that contains itself: its cached entry would otherwise be expanded
// without end.
constexpr int kMaxPrefabNesting = 16;
// Prefab copies multiply (a few small files nesting copies of each other can ask for billions of
// objects), so one build stops here: fifteen times the largest real scene.
constexpr size_t kMaxObjectsPerBuild = 50000;

// Whole numbers above INT64_MAX are kept unsigned; reading one as signed would wrap it.
bool FitsInt32(const json& v) {
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // 2147483648 is refused here while -5 goes on to the signed test below.
    if (v.is_number_unsigned()) {
        return v.get<unsigned long long>() <= static_cast<unsigned long long>(INT32_MAX);
    }
    if (!v.is_number_integer()) {
        return false;
    }
    const auto x = v.get<long long>();
    return x >= INT32_MIN && x <= INT32_MAX;
}

// A number beyond float's range has no float value (1e39 is not a position).
bool FitsFloat(const json& v) {
    // get<double>() throws on a value that is not a number, so such a value is replaced by 0 here
    // and refused by the is_number() test in the return.
    const double d = v.is_number() ? v.get<double>() : 0.0;
    return v.is_number() && std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// Wording for the "found ..." half of the messages made by JsonFieldReader::Expect.
const char* TypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_float:
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a number";
        default:
            return "a value";
    }
}
}  // namespace

// Scans the raw text once and stops at the first bracket that goes too deep: "[[1]]" with maxDepth
// 1 fails at the second bracket. Brackets are not matched by kind and the depth may fall below
// zero, because malformed text is left for the parser to reject.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char ch : text) {
        // Brackets inside a string are text, so {"a":"[["} has depth 1. The character after a
        // backslash is skipped, which keeps an escaped quote from ending the string early.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return true;
}

// Returns null for a type name that has no factory; ReadComponents turns that into an error.
Component* ContentRegistry::AddComponent(GameObject& go, const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second(go);
}

// Null tells ReadOverrides that there is nothing to override, whether the type name is unknown or
// the finder came back with nothing.
Component* ContentRegistry::FindComponent(GameObject& go, const std::string& typeName) const {
    auto it = finders_.find(typeName);
    return it == finders_.end() ? nullptr : it->second(go);
}

// With an assetDir_ of "data", "props/box.json" becomes "data/props/box.json". A path that starts
// with a slash is used as it stands, and so is every path while assetDir_ is empty.
std::string ContentRegistry::Resolve(const std::string& relPath) const {
    if (assetDir_.empty() || (!relPath.empty() && relPath.front() == '/')) {
        return relPath;
    }
    return assetDir_ + "/" + relPath;
}

// Every failure here is a ContentError carrying the path as the caller wrote it, not the resolved
// one. Two dots in a row are refused wherever they stand, so a file called "a..b.json" cannot be
// loaded either.
json ContentRegistry::ReadJson(const std::string& relPath) const {
    if (relPath.find("..") != std::string::npos) {
        throw ContentError(
            fmt::format("{}: content paths may not leave the asset folder", relPath));
    }
    const std::string path = Resolve(relPath);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(fmt::format("{}: cannot open file", relPath));
    }
    std::string text;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<long long>(in.tellg());
    // tellg() gives -1 on failure, so the sign is tested before the cast to size_t would turn it
    // into a huge number.
    if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) {
        throw ContentError(fmt::format("{}: file too large", relPath));
    }
    in.seekg(0);
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), size);
    // Depth is checked on the text, before any tree of values is built from it.
    if (!JsonDepthWithin(text, kMaxDepth)) {
        throw ContentError(fmt::format("{}: nested deeper than {} levels", relPath, kMaxDepth));
    }
    // The last argument turns parser exceptions off: bad text gives a discarded value, which
    // becomes a ContentError below like the other faults. LoadPrefab and the field readers catch
    // only that type.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        throw ContentError(fmt::format("{}: not valid JSON", relPath));
    }
    return doc;
}

// The cache key is the path exactly as spelled, and all users of a path share one immutable
// Prefab. The entry is stored before the trial build on purpose: a prefab that contains itself
// then finds the entry and runs into the nesting limit, instead of loading its own file again and
// again. Needs a current runtime, because the trial copy is built in it.
std::shared_ptr<const Prefab> ContentRegistry::LoadPrefab(const std::string& relPath) {
    auto it = prefabs_.find(relPath);
    if (it != prefabs_.end()) {
        return it->second;
    }
    json doc = ReadJson(relPath);
    if (!doc.is_object()) {
        throw ContentError(fmt::format("{}: a prefab file holds one object", relPath));
    }
    auto prefab = Prefab::FromJson(relPath, std::move(doc));
    // Build one throwaway copy so that every fault shows now, not at the first Instantiate.
    prefabs_[relPath] = prefab;
    Runtime& rt = Runtime::Get();
    TreeBuilder check(rt, relPath);
    try {
        check.BuildPrefab(*prefab, nullptr, nullptr);
        // Resolves the references too, so a wrong "@id" in the file is reported at load time.
        check.Finish();
    } catch (const ContentError&) {
        // Without this the next call would return the faulty prefab from the cache as if it had
        // passed the check.
        prefabs_.erase(relPath);
        check.DiscardBuilt();
        throw;
    }
    check.DiscardBuilt();
    return prefab;
}

// ---------------------------------------------------------------------------------------------

struct PendingRef {
    // The id table that was current when the reference was read. It is shared because Build()
    // drops a nested prefab's table from the stack long before Finish() looks the id up.
    std::shared_ptr<std::map<std::string, GameObject*>> scope;
    std::string id;
    // Position in the list for a list field, 0 for a single reference.
    size_t index = 0;
    // Stores the target in the field; false means that the object lacks a component of the field's
    // type.
    std::function<bool(size_t, GameObject*)> assign;
    std::string where;
};

// Working state of one builder, shared by the recursive Build() calls and by the field readers,
// which add to refs and report through Fail().
struct TreeBuilder::Impl {
    Runtime& rt;
    // Put in front of each error message; BuildPrefab swaps it for the prefab's own source while
    // it works.
    std::string source;
    // Stack of id tables with the current one at the back. Each prefab copy gets its own, so two
    // copies of a prefab with an object "door" do not clash, and "@door" inside a copy means that
    // copy's door.
    std::vector<std::shared_ptr<std::map<std::string, GameObject*>>> scopes;
    std::vector<PendingRef> refs;
    int prefabDepth = 0;
    // Runs on over all Build() calls of the same builder; it is not reset between them.
    size_t objectCount = 0;
    // Points at the owning TreeBuilder's built_ list, which DiscardBuilt() works through.
    std::vector<GameObject*>* built = nullptr;

    Impl(Runtime& r, std::string s) : rt(r), source(std::move(s)) {
        scopes.push_back(std::make_shared<std::map<std::string, GameObject*>>());
    }

    // Gives messages such as: level.json: object "Door": unknown field "colour".
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(fmt::format("{}: {}: {}", source, where, what));
    }

    GameObject* Build(const json& desc, Transform* parent, Scene* scene, bool root);
    void ReadObjectHeader(const json& desc, GameObject& go, const std::string& where);
    void ReadComponents(const json& desc, GameObject& go, const std::string& where);
    void ReadOverrides(const json& desc, GameObject& go, const std::string& where);
};

namespace {

// Reads the fields of one JSON object into variables that already hold their defaults: a field
// absent from the JSON leaves its variable untouched. Each name asked for is remembered, so that
// RejectUnknown() can afterwards report misspelt ones. It keeps a reference to the JSON object,
// which must outlive the reader.
class JsonFieldReader final : public FieldVisitor {
  public:
    JsonFieldReader(TreeBuilder::Impl& b, const json& obj, std::string where)
        : b_(b), obj_(obj), where_(std::move(where)) {}

    void Field(std::string_view n, bool& v) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_boolean(), *j, "true or false");
            v = j->get<bool>();
        }
    }
    void Field(std::string_view n, int& v) override {
        if (const json* j = Take(n)) {
            // Judged by how the number is written: 3 passes, but 3.0 is stored as a floating-point
            // number and is refused.
            Expect(n, j->is_number_integer(), *j, "a whole number");
            Expect(n, FitsInt32(*j), *j, "a 32-bit whole number");
            v = j->get<int>();
        }
    }
    void Field(std::string_view n, unsigned& v) override {
        if (const json* j = Take(n)) {
            if (j->is_string()) {
                // Colours and masks are often written in hexadecimal.
                const std::string s = j->get<std::string>();
                char* end = nullptr;
                // Base 16 also accepts a 0x prefix, so "FF00" and "0xFF00" both give 65280. The
                // end pointer must reach the terminator, which refuses trailing text such as
                // "FF00z".
                const unsigned long x = std::strtoul(s.c_str(), &end, 16);
                Expect(n, !s.empty() && end && *end == '\0' && x <= 0xFFFFFFFFul, *j,
                       "a hexadecimal number");
                v = static_cast<unsigned>(x);
                return;
            }
            // The unsigned test comes first because get<long long>() would wrap a value above
            // INT64_MAX to a negative one.
            Expect(n,
                   j->is_number_unsigned() || (j->is_number_integer() && j->get<long long>() >= 0),
                   *j, "a non-negative whole number");
            const auto x = j->get<unsigned long long>();
            Expect(n, x <= 0xFFFFFFFFull, *j, "a 32-bit number");
            v = static_cast<unsigned>(x);
        }
    }
    void Field(std::string_view n, float& v) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_number(), *j, "a number");
            Expect(n, FitsFloat(*j), *j, "a number within float range");
            v = j->get<float>();
        }
    }
    void Field(std::string_view n, std::string& v) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_string(), *j, "a string");
            v = j->get<std::string>();
        }
    }
    void Field(std::string_view n, Vector2& v) override {
        if (const json* j = Take(n)) {
            const auto f = Floats(n, *j, 2, 2);
            v = {f[0], f[1]};
        }
    }
    void Field(std::string_view n, Vector3& v) override {
        if (const json* j = Take(n)) {
            const auto f = Floats(n, *j, 3, 3);
            v = {f[0], f[1], f[2]};
        }
    }
    void Field(std::string_view n, Quaternion& v) override {
        if (const json* j = Take(n)) {
            // Written in JSON as three Euler angles, not as four quaternion components.
            const auto f = Floats(n, *j, 3, 3);
            v = Quaternion::Euler(f[0], f[1], f[2]);
        }
    }
    void Field(std::string_view n, Color& v) override {
        if (const json* j = Take(n)) {
            v = ReadColor(n, *j);
        }
    }
    void Field(std::string_view n, std::vector<int>& v) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_array(), *j, "an array of whole numbers");
            // A list in the JSON replaces the default list as a whole; it does not add to it.
            v.clear();
            for (const json& e : *j) {
                Expect(n, e.is_number_integer(), e, "an array of whole numbers");
                Expect(n, FitsInt32(e), e, "an array of 32-bit whole numbers");
                v.push_back(e.get<int>());
            }
        }
    }
    void Field(std::string_view n, std::vector<float>& v) override {
        if (const json* j = Take(n)) {
            v = Floats(n, *j, 0, SIZE_MAX);
        }
    }
    void Field(std::string_view n, std::vector<std::string>& v) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_array(), *j, "an array of strings");
            v.clear();
            for (const json& e : *j) {
                Expect(n, e.is_string(), e, "an array of strings");
                v.push_back(e.get<std::string>());
            }
        }
    }
    void Field(std::string_view n, std::vector<Color>& v) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_array(), *j, "an array of colours");
            v.clear();
            for (const json& e : *j) {
                v.push_back(ReadColor(n, e));
            }
        }
    }
    // An explicit null clears the reference, while an absent field keeps the default. Loading an
    // uncached prefab runs its trial build in a separate builder, so the ids and references
    // collected here are not mixed with it.
    void Field(std::string_view n, PrefabRef& v) override {
        if (const json* j = Take(n)) {
            if (j->is_null()) {
                v = nullptr;
                return;
            }
            Expect(n, j->is_string(), *j, "a prefab path");
            try {
                v = b_.rt.content().LoadPrefab(j->get<std::string>());
            } catch (const ContentError& e) {
                // Wraps the inner message, so the error names both the field that asked for the
                // prefab and the fault inside it.
                b_.Fail(FieldWhere(n), e.what());
            }
        }
    }
    // Unlike the single reference above, an entry may not be null.
    void Field(std::string_view n, std::vector<PrefabRef>& v) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_array(), *j, "an array of prefab paths");
            v.clear();
            for (const json& e : *j) {
                Expect(n, e.is_string(), e, "an array of prefab paths");
                try {
                    v.push_back(b_.rt.content().LoadPrefab(e.get<std::string>()));
                } catch (const ContentError& err) {
                    b_.Fail(FieldWhere(n), err.what());
                }
            }
        }
    }
    void Layer(std::string_view n, int& layer) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_string(), *j, "a layer name");
            const int l = b_.rt.layers().NameToLayer(j->get<std::string>());
            if (l < 0) {
                b_.Fail(FieldWhere(n), fmt::format("unknown layer \"{}\"", j->get<std::string>()));
            }
            layer = l;
        }
    }
    void LayerMask(std::string_view n, int& mask) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_array(), *j, "an array of layer names");
            // Starts from zero, so the listed layers replace the default mask and an empty array
            // selects none. Layers numbered 3 and 5 give 8 | 32 = 40.
            mask = 0;
            for (const json& e : *j) {
                Expect(n, e.is_string(), e, "an array of layer names");
                const int l = b_.rt.layers().NameToLayer(e.get<std::string>());
                if (l < 0) {
                    b_.Fail(FieldWhere(n),
                            fmt::format("unknown layer \"{}\"", e.get<std::string>()));
                }
                mask |= 1 << l;
            }
        }
    }
    // The value stored is the position in names, so the third name gives 2. The list must
    // therefore be in the order of the numbers the field uses, and the match is case-sensitive.
    void Enum(std::string_view n, int& v, const std::vector<std::string>& names) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_string(), *j, "a name");
            const std::string s = j->get<std::string>();
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == s) {
                    v = static_cast<int>(i);
                    return;
                }
            }
            b_.Fail(FieldWhere(n),
                    fmt::format("\"{}\" is not one of {}", s, fmt::join(names, ", ")));
        }
    }
    // The nested reader extends the error location with this field's name and checks for unknown
    // names itself, since the outer reader only knows that the group as a whole was taken.
    void Group(std::string_view n, const std::function<void(FieldVisitor&)>& fields) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_object(), *j, "an object");
            JsonFieldReader sub(b_, *j, FieldWhere(n));
            fields(sub);
            sub.RejectUnknown({});
        }
    }
    void GroupList(std::string_view n, const std::function<void(size_t)>& resize,
                   const std::function<void(size_t, FieldVisitor&)>& fields) override {
        if (const json* j = Take(n)) {
            Expect(n, j->is_array(), *j, "an array of objects");
            // Elements must exist before fields(i, ...) can read into them, so the list takes its
            // final size first.
            resize(j->size());
            for (size_t i = 0; i < j->size(); ++i) {
                const json& e = (*j)[i];
                Expect(n, e.is_object(), e, "an array of objects");
                JsonFieldReader sub(b_, e, fmt::format("{}[{}]", FieldWhere(n), i));
                fields(i, sub);
                sub.RejectUnknown({});
            }
        }
    }

    // Call it after all the fields have been read, as any name not yet taken counts as unknown.
    // The allowed set is for keys that other code handles, such as "type" or "children".
    void RejectUnknown(const std::set<std::string>& allowed) const {
        for (auto it = obj_.begin(); it != obj_.end(); ++it) {
            if (!taken_.count(it.key()) && !allowed.count(it.key())) {
                b_.Fail(where_, fmt::format("unknown field \"{}\"", it.key()));
            }
        }
    }

  protected:
    // Only records the reference, because the target may be an object that is built later.
    // Finish() looks it up and calls assign.
    void RefField(std::string_view n, bool isList, Resize resize, Assign assign) override {
        const json* j = Take(n);
        if (!j) {
            return;
        }
        auto add = [&](const json& e, size_t i) {
            // A null assigns nothing but still uses up its place in a list: ["@a", null, "@b"]
            // assigns indices 0 and 2.
            if (e.is_null()) {
                return;
            }
            // A lone "@" has no id after it and is refused, hence the length test.
            Expect(
                n,
                e.is_string() && e.get<std::string>().size() > 1 && e.get<std::string>()[0] == '@',
                e, "an object reference \"@id\"");
            b_.refs.push_back(
                {b_.scopes.back(), e.get<std::string>().substr(1), i, assign, FieldWhere(n)});
        };
        if (isList) {
            Expect(n, j->is_array(), *j, "an array of object references");
            resize(j->size());
            for (size_t i = 0; i < j->size(); ++i) {
                add((*j)[i], i);
            }
        } else {
            add(*j, 0);
        }
    }

  private:
    // Marks the name as known even if the value later proves to have the wrong type. The pointer
    // returned points into obj_, and null means that the field is absent.
    const json* Take(std::string_view n) {
        const std::string key(n);
        auto it = obj_.find(key);
        if (it == obj_.end()) {
            return nullptr;
        }
        taken_.insert(key);
        return &*it;
    }
    std::string FieldWhere(std::string_view n) const {
        return fmt::format("{}: field \"{}\"", where_, n);
    }
    void Expect(std::string_view n, bool ok, const json& got, const char* wanted) const {
        if (!ok) {
            b_.Fail(FieldWhere(n), fmt::format("expected {}, found {}", wanted, TypeName(got)));
        }
    }
    // Both bounds are inclusive. Equal bounds ask for an exact count and put that count into the
    // error message.
    std::vector<float> Floats(std::string_view n, const json& j, size_t lo, size_t hi) const {
        const std::string wanted = lo == hi ? fmt::format("an array of {} numbers", lo)
                                            : std::string("an array of numbers");
        Expect(n, j.is_array() && j.size() >= lo && j.size() <= hi, j, wanted.c_str());
        std::vector<float> out;
        for (const json& e : j) {
            Expect(n, e.is_number(), e, wanted.c_str());
            Expect(n, FitsFloat(e), e, "numbers within float range");
            out.push_back(e.get<float>());
        }
        return out;
    }
    // Takes "RRGGBB" or an array of three or four numbers. "FF8000" gives red 255/255 = 1, green
    // 128/255 = about 0.5, blue 0 and alpha 1. Array values are used as written, without dividing
    // by 255, and a missing fourth one means alpha 1.
    Color ReadColor(std::string_view n, const json& j) const {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            char* end = nullptr;
            const unsigned long x = std::strtoul(s.c_str(), &end, 16);
            // strtoul alone would also take a sign or spaces ("-00001" as white).
            const bool hex = std::all_of(s.begin(), s.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) != 0;
            });
            Expect(n, s.size() == 6 && hex && end && *end == '\0', j, "a colour \"RRGGBB\"");
            return {static_cast<float>((x >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((x >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(x & 0xFF) / 255.0f, 1.0f};
        }
        const auto f = Floats(n, j, 3, 4);
        return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
    }

    TreeBuilder::Impl& b_;
    const json& obj_;
    std::string where_;
    std::set<std::string> taken_;
};

}  // namespace

// Each value starts from what the object has now, so only fields present in the JSON change it.
// That matters for prefab copies, where this runs twice on the same root: first with the prefab's
// own description, then with the description of the copy, which wins.
void TreeBuilder::Impl::ReadObjectHeader(const json& desc, GameObject& go,
                                         const std::string& where) {
    JsonFieldReader r(*this, desc, where);
    std::string name = go.name();
    r.Field("name", name);
    go.SetName(name);
    std::string tag = go.tag();
    r.Field("tag", tag);
    go.SetTag(tag);
    int layer = go.layer();
    r.Layer("layer", layer);
    go.SetLayer(layer);
    bool active = go.activeSelf();
    r.Field("active", active);
    Vector3 pos = go.transform().localPosition();
    r.Field("position", pos);
    Quaternion rot = go.transform().localRotation();
    r.Field("rotation", rot);
    Vector3 scale = go.transform().localScale();
    r.Field("scale", scale);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalRotation(rot);
    go.transform().SetLocalScale(scale);
    // No callbacks follow: the object is still being built.
    go.SetActive(active);
    std::string id;
    r.Field("id", id);
    if (!id.empty()) {
        // For the root of a prefab copy the prefab's own table is already off the stack by the
        // second pass, so the copy's id goes into the enclosing table and can be referenced from
        // there.
        auto& scope = *scopes.back();
        if (scope.count(id)) {
            Fail(where, fmt::format("id \"{}\" is used twice", id));
        }
        scope[id] = &go;
    }
    // These four keys are handled by ReadComponents, Build and ReadOverrides.
    r.RejectUnknown({"components", "children", "prefab", "overrides"});
}

// Adds components in the order of the array. On a prefab copy they come on top of those the prefab
// already gave its root.
void TreeBuilder::Impl::ReadComponents(const json& desc, GameObject& go, const std::string& where) {
    auto it = desc.find("components");
    if (it == desc.end()) {
        return;
    }
    if (!it->is_array()) {
        Fail(where, "field \"components\": expected an array");
    }
    for (const json& c : *it) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fail(where, "every component needs a \"type\" name");
        }
        const std::string type = c["type"].get<std::string>();
        Component* comp = rt.content().AddComponent(go, type);
        if (!comp) {
            Fail(where, fmt::format("unknown component type \"{}\"", type));
        }
        const std::string cwhere = fmt::format("{} ({})", where, type);
        JsonFieldReader r(*this, c, cwhere);
        // Read here for every component type, so VisitFields need not deal with it; a component is
        // enabled unless the JSON says otherwise.
        bool enabled = true;
        r.Field("enabled", enabled);
        comp->SetEnabled(enabled);
        comp->VisitFields(r);
        r.RejectUnknown({"type"});
    }
}

// Fields not listed keep the values the prefab gave them. "enabled" is not read here, so it is
// refused as unknown unless the component's own VisitFields asks for it.
void TreeBuilder::Impl::ReadOverrides(const json& desc, GameObject& go, const std::string& where) {
    // A prefab copy may set fields of the components its root already has:
    // "overrides": {"TypeName": {"field": value, ...}}.
    auto it = desc.find("overrides");
    if (it == desc.end()) {
        return;
    }
    if (!it->is_object()) {
        Fail(where, "field \"overrides\": expected an object of component types");
    }
    for (auto o = it->begin(); o != it->end(); ++o) {
        Component* comp = rt.content().FindComponent(go, o.key());
        if (!comp) {
            Fail(where, fmt::format("field \"overrides\": the prefab has no \"{}\"", o.key()));
        }
        if (!o.value().is_object()) {
            Fail(where,
                 fmt::format("field \"overrides\": \"{}\" needs an object of fields", o.key()));
        }
        const std::string cwhere = fmt::format("{} ({})", where, o.key());
        JsonFieldReader r(*this, o.value(), cwhere);
        comp->VisitFields(r);
        r.RejectUnknown({});
    }
}

// Builds one object and then, depth first, its children. A description with "prefab" first builds
// the prefab's tree by recursion and then applies its own header, components and overrides to that
// root; its children are added after the prefab's. A failure throws out of the whole recursion and
// leaves the objects made so far in the runtime, listed in built.
GameObject* TreeBuilder::Impl::Build(const json& desc, Transform* parent, Scene* scene, bool root) {
    // Worked out before the type check so that even the first error can name the object.
    const std::string fallback =
        desc.is_object() && desc.contains("name") && desc["name"].is_string()
            ? desc["name"].get<std::string>()
            : std::string("GameObject");
    const std::string where = fmt::format("object \"{}\"", fallback);
    if (!desc.is_object()) {
        Fail(where, "expected an object description");
    }
    GameObject* go = nullptr;
    if (auto p = desc.find("prefab"); p != desc.end()) {
        if (!p->is_string()) {
            Fail(where, "field \"prefab\": expected a prefab path");
        }
        // Counts prefabs open inside one another, not copies side by side: the count drops again
        // once a copy's tree is done. Sixteen levels pass and the seventeenth fails.
        if (++prefabDepth > kMaxPrefabNesting) {
            Fail(where, "prefabs nested too deeply");
        }
        std::shared_ptr<const Prefab> prefab;
        try {
            prefab = rt.content().LoadPrefab(p->get<std::string>());
        } catch (const ContentError& e) {
            Fail(where, e.what());
        }
        // Gives the prefab's content its own id table. It is popped before the copy's own fields
        // are read, so an "@id" in "overrides" names an object of the enclosing description, not
        // one inside the prefab.
        scopes.push_back(std::make_shared<std::map<std::string, GameObject*>>());
        go = Build(prefab->json(), parent, scene, root);
        scopes.pop_back();
        --prefabDepth;
        ReadObjectHeader(desc, *go, where);
        ReadComponents(desc, *go, where);
        ReadOverrides(desc, *go, where);
    } else {
        // Counted only where an object is really created; the prefab branch is counted by its
        // inner Build() call.
        if (++objectCount > kMaxObjectsPerBuild) {
            Fail(where, fmt::format("more than {} objects in one build", kMaxObjectsPerBuild));
        }
        auto owned = std::make_unique<GameObject>(fallback);
        // Only the root of a build carries the building mark; children are created with it off.
        owned->SetBuilding(root);
        // Ownership moves to the runtime here, and go remains as a plain pointer to the object.
        go = rt.AdoptObject(std::move(owned), scene);
        if (built) {
            built->push_back(go);
        }
        if (parent) {
            go->transform().SetParent(parent, false);
        }
        ReadObjectHeader(desc, *go, where);
        ReadComponents(desc, *go, where);
    }
    if (auto c = desc.find("children"); c != desc.end()) {
        if (!c->is_array()) {
            Fail(where, "field \"children\": expected an array");
        }
        for (const json& child : *c) {
            Build(child, &go->transform(), scene, false);
        }
    }
    return go;
}

TreeBuilder::TreeBuilder(Runtime& rt, std::string source)
    : impl_(std::make_unique<Impl>(rt, std::move(source))) {
    // Lets the recursive Build() record its objects in this builder's list.
    impl_->built = &built_;
}

TreeBuilder::~TreeBuilder() = default;

// References stay unassigned until Finish() is called. If this throws, DiscardBuilt() is the way
// to remove the partial tree.
GameObject* TreeBuilder::Build(const json& desc, Transform* parent, Scene* scene) {
    return impl_->Build(desc, parent, scene, true);
}

// A prefab is either JSON or a factory function. For a factory only the root is made and recorded
// here, and the function fills it in; such a root does not count towards the object limit.
GameObject* TreeBuilder::BuildPrefab(const Prefab& prefab, Transform* parent, Scene* scene) {
    if (!prefab.isJson()) {
        auto owned = std::make_unique<GameObject>(prefab.name());
        owned->SetBuilding(true);
        GameObject* go = impl_->rt.AdoptObject(std::move(owned), scene);
        built_.push_back(go);
        if (parent) {
            go->transform().SetParent(parent, false);
        }
        prefab.factory()(*go);
        return go;
    }
    // Errors inside the prefab should name its own source; the previous one is put back for
    // whatever the builder makes next.
    const std::string saved = impl_->source;
    impl_->source = prefab.source();
    impl_->scopes.push_back(std::make_shared<std::map<std::string, GameObject*>>());
    GameObject* go = impl_->Build(prefab.json(), parent, scene, true);
    impl_->scopes.pop_back();
    impl_->source = saved;
    return go;
}

// Passes only objects without a parent to Destroy(); the rest of the list is simply forgotten.
void TreeBuilder::DiscardBuilt() {
    for (GameObject* go : built_) {
        if (!go->transform().parent()) {
            impl_->rt.Destroy(go);
        }
    }
    built_.clear();
}

// Looks up each reference in the id table it was read under, which is why an object may refer to
// one described later. It stops at the first reference that fails, leaving the list as it was.
void TreeBuilder::Finish() {
    for (const PendingRef& r : impl_->refs) {
        auto it = r.scope->find(r.id);
        if (it == r.scope->end()) {
            impl_->Fail(r.where, fmt::format("no object with id \"{}\"", r.id));
        }
        if (!r.assign(r.index, it->second)) {
            impl_->Fail(r.where,
                        fmt::format("object \"{}\" has no component of the field's type", r.id));
        }
    }
    // Keeps a second Finish() on the same builder from assigning the same references again.
    impl_->refs.clear();
}

// Counts descriptions as written, without opening prefabs: a prefab copy with two extra children
// counts as 3, however many objects the prefab itself holds. A malformed entry counts as 1, and
// "children" that is not an array is ignored, since Build() is what reports such faults.
size_t TreeBuilder::CountObjects(const json& desc) {
    if (!desc.is_object()) {
        return 1;
    }
    size_t n = 1;
    if (auto c = desc.find("children"); c != desc.end() && c->is_array()) {
        for (const json& child : *c) {
            n += CountObjects(child);
        }
    }
    return n;
}

}  // namespace engine
