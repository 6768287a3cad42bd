/*
 * Turns the values of one JSON object into typed C++ variables, one call per key. Reads start at
 * Take, which finds the key and records it in taken_, and check the value with Expect, which ends
 * in the host's throwing Fail when type or range is wrong. A key that is absent leaves the
 * caller's variable as it was, so defaults survive. Nested objects get a reader of their own.
 * RejectUnknown has to run after the reads, since it compares the object's keys with taken_.
 */
#include "engine/scene/json_field_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/physics/layers.h"
#include "engine/scene/content_registry.h"
#include "engine/scene/hex_number.h"

namespace engine {

using nlohmann::json;

namespace {

// Whole numbers above INT64_MAX are kept unsigned; reading one as signed would wrap it.
bool FitsInt32(const json& v) {
    // The library reports an unsigned value as an integer too, so this test has to come first.
    // 2147483648 is held unsigned and is refused here, being one above INT32_MAX; -5 is held
    // signed and goes on to the range test below.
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
    const double d = v.is_number() ? v.get<double>() : 0.0;
    return v.is_number() && std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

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

// Keeps references to the host and the object, so both must outlive the reader.
JsonFieldReader::JsonFieldReader(FieldReadHost& host, const json& obj, std::string where)
    : host_(host), obj_(obj), where_(std::move(where)) {}

void JsonFieldReader::Field(std::string_view n, bool& v) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_boolean(), *j, "true or false");
        v = j->get<bool>();
    }
}

void JsonFieldReader::Field(std::string_view n, int& v) {
    if (const json* j = Take(n)) {
        // Two checks give two messages: 1.5 and even 2.0 are held as floating point and fail as
        // not whole, while 3000000000 is whole but fails the 32-bit test.
        Expect(n, j->is_number_integer(), *j, "a whole number");
        Expect(n, FitsInt32(*j), *j, "a 32-bit whole number");
        v = j->get<int>();
    }
}

void JsonFieldReader::Field(std::string_view n, unsigned& v) {
    if (const json* j = Take(n)) {
        if (j->is_string()) {
            // Colours and masks are often written in hexadecimal.
            const auto x = ParseHex(j->get<std::string>());
            Expect(n, x.has_value(), *j, "a hexadecimal number");
            v = x.value_or(0);
            return;
        }
        // The unsigned test comes first because a value above INT64_MAX read as long long could
        // look negative. -1 fails here; 4294967296 passes and is stopped by the 32-bit test below.
        Expect(n, j->is_number_unsigned() || (j->is_number_integer() && j->get<long long>() >= 0),
               *j, "a non-negative whole number");
        const auto x = j->get<unsigned long long>();
        Expect(n, x <= 0xFFFFFFFFull, *j, "a 32-bit number");
        v = static_cast<unsigned>(x);
    }
}

void JsonFieldReader::Field(std::string_view n, float& v) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_number(), *j, "a number");
        Expect(n, FitsFloat(*j), *j, "a number within float range");
        v = j->get<float>();
    }
}

void JsonFieldReader::Field(std::string_view n, std::string& v) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_string(), *j, "a string");
        v = j->get<std::string>();
    }
}

void JsonFieldReader::Field(std::string_view n, Vector2& v) {
    if (const json* j = Take(n)) {
        const auto f = Floats(n, *j, 2, 2);
        v = {f[0], f[1]};
    }
}

void JsonFieldReader::Field(std::string_view n, Vector3& v) {
    if (const json* j = Take(n)) {
        const auto f = Floats(n, *j, 3, 3);
        v = {f[0], f[1], f[2]};
    }
}

void JsonFieldReader::Field(std::string_view n, Quaternion& v) {
    if (const json* j = Take(n)) {
        const auto f = Floats(n, *j, 3, 3);
        v = Quaternion::Euler(f[0], f[1], f[2]);
    }
}

void JsonFieldReader::Field(std::string_view n, Color& v) {
    if (const json* j = Take(n)) {
        v = ReadColor(n, *j);
    }
}

void JsonFieldReader::Field(std::string_view n, std::vector<int>& v) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_array(), *j, "an array of whole numbers");
        v.clear();
        for (const json& e : *j) {
            Expect(n, e.is_number_integer(), e, "an array of whole numbers");
            Expect(n, FitsInt32(e), e, "an array of 32-bit whole numbers");
            v.push_back(e.get<int>());
        }
    }
}

void JsonFieldReader::Field(std::string_view n, std::vector<float>& v) {
    if (const json* j = Take(n)) {
        v = Floats(n, *j, 0, SIZE_MAX);
    }
}

void JsonFieldReader::Field(std::string_view n, std::vector<std::string>& v) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_array(), *j, "an array of strings");
        v.clear();
        for (const json& e : *j) {
            Expect(n, e.is_string(), e, "an array of strings");
            v.push_back(e.get<std::string>());
        }
    }
}

void JsonFieldReader::Field(std::string_view n, std::vector<Color>& v) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_array(), *j, "an array of colours");
        v.clear();
        for (const json& e : *j) {
            v.push_back(ReadColor(n, e));
        }
    }
}

void JsonFieldReader::Field(std::string_view n, PrefabRef& v) {
    if (const json* j = Take(n)) {
        // A null in the file clears a default prefab, which leaving the key out would not do.
        if (j->is_null()) {
            v = nullptr;
            return;
        }
        Expect(n, j->is_string(), *j, "a prefab path");
        try {
            v = host_.content().LoadPrefab(j->get<std::string>());
        } catch (const ContentError& e) {
            // The loader's own error is raised again through Fail, so that the message also says
            // which field of which object named the prefab.
            host_.Fail(FieldWhere(n), e.what());
        }
    }
}

void JsonFieldReader::Field(std::string_view n, std::vector<PrefabRef>& v) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_array(), *j, "an array of prefab paths");
        v.clear();
        for (const json& e : *j) {
            Expect(n, e.is_string(), e, "an array of prefab paths");
            try {
                v.push_back(host_.content().LoadPrefab(e.get<std::string>()));
            } catch (const ContentError& err) {
                host_.Fail(FieldWhere(n), err.what());
            }
        }
    }
}

void JsonFieldReader::Layer(std::string_view n, int& layer) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_string(), *j, "a layer name");
        const int l = host_.layers().NameToLayer(j->get<std::string>());
        if (l < 0) {
            host_.Fail(FieldWhere(n), fmt::format("unknown layer \"{}\"", j->get<std::string>()));
        }
        layer = l;
    }
}

void JsonFieldReader::LayerMask(std::string_view n, int& mask) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_array(), *j, "an array of layer names");
        // Starts from no bits, so the listed names replace a default mask. Layers 0 and 3 give 1 |
        // 8 = 9, and an empty array gives 0.
        mask = 0;
        for (const json& e : *j) {
            Expect(n, e.is_string(), e, "an array of layer names");
            const int l = host_.layers().NameToLayer(e.get<std::string>());
            if (l < 0) {
                host_.Fail(FieldWhere(n),
                           fmt::format("unknown layer \"{}\"", e.get<std::string>()));
            }
            mask |= 1 << l;
        }
    }
}

void JsonFieldReader::Enum(std::string_view n, int& v, const std::vector<std::string>& names) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_string(), *j, "a name");
        const std::string s = j->get<std::string>();
        // The index of the match becomes the value: with the names "Off" and "On", "On" gives 1.
        // The comparison is case-sensitive, and v is untouched unless a name matches.
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == s) {
                v = static_cast<int>(i);
                return;
            }
        }
        host_.Fail(FieldWhere(n),
                   fmt::format("\"{}\" is not one of {}", s, fmt::join(names, ", ")));
    }
}

void JsonFieldReader::Group(std::string_view n, const std::function<void(FieldVisitor&)>& fields) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_object(), *j, "an object");
        // The nested reader has its own taken_, and the outer one records only the key n, so
        // unknown keys inside the group have to be checked here.
        JsonFieldReader sub(host_, *j, FieldWhere(n));
        fields(sub);
        sub.RejectUnknown({});
    }
}

void JsonFieldReader::GroupList(std::string_view n, const std::function<void(size_t)>& resize,
                                const std::function<void(size_t, FieldVisitor&)>& fields) {
    if (const json* j = Take(n)) {
        Expect(n, j->is_array(), *j, "an array of objects");
        // Must come before the loop: FieldVisitor::List sizes its vector in this call, and its
        // fields callback then writes to list[i].
        resize(j->size());
        for (size_t i = 0; i < j->size(); ++i) {
            const json& e = (*j)[i];
            Expect(n, e.is_object(), e, "an array of objects");
            JsonFieldReader sub(host_, e, fmt::format("{}[{}]", FieldWhere(n), i));
            fields(i, sub);
            sub.RejectUnknown({});
        }
    }
}

// The ranged Field calls this after its read, so a default outside the range is refused even when
// the key is absent.
void JsonFieldReader::Refuse(std::string_view n, const std::string& what) {
    host_.Fail(FieldWhere(n), what);
}

void JsonFieldReader::RejectUnknown(const std::set<std::string>& allowed) const {
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
        if (!taken_.count(it.key()) && !allowed.count(it.key())) {
            host_.Fail(where_, fmt::format("unknown field \"{}\"", it.key()));
        }
    }
}

void JsonFieldReader::RefField(std::string_view n, bool isList, Resize resize, Assign assign) {
    const json* j = Take(n);
    if (!j) {
        return;
    }
    auto add = [&](const json& e, size_t i) {
        // A null leaves the field alone. In a list its slot was already made by resize and stays
        // empty, so later entries keep their positions: ["@a", null, "@b"] registers indexes 0 and
        // 2.
        if (e.is_null()) {
            return;
        }
        // The order of the tests matters: get would throw on a non-string, and the length test
        // refuses a bare "@", whose id would be empty.
        Expect(n,
               e.is_string() && e.get<std::string>().size() > 1 && e.get<std::string>()[0] == '@',
               e, "an object reference \"@id\"");
        // The object may not exist yet, so nothing is assigned here. The assign callback refers to
        // the caller's field or list, which must stay at the same address until the host has
        // resolved it.
        host_.AddReference(e.get<std::string>().substr(1), i, assign, FieldWhere(n));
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

const json* JsonFieldReader::Take(std::string_view n) {
    const std::string key(n);
    auto it = obj_.find(key);
    if (it == obj_.end()) {
        return nullptr;
    }
    taken_.insert(key);
    return &*it;
}

std::string JsonFieldReader::FieldWhere(std::string_view n) const {
    return fmt::format("{}: field \"{}\"", where_, n);
}

void JsonFieldReader::Expect(std::string_view n, bool ok, const json& got,
                             const char* wanted) const {
    // Fail does not return, so callers may convert the value on the next line without checking
    // again. The arguments are evaluated before the call, though, so the condition itself must not
    // convert a value of the wrong type.
    if (!ok) {
        host_.Fail(FieldWhere(n), fmt::format("expected {}, found {}", wanted, TypeName(got)));
    }
}

std::vector<float> JsonFieldReader::Floats(std::string_view n, const json& j, size_t lo,
                                           size_t hi) const {
    const std::string wanted =
        lo == hi ? fmt::format("an array of {} numbers", lo) : std::string("an array of numbers");
    // The size alone is not enough: an object with three keys also has size 3 and would pass for a
    // Vector3.
    Expect(n, j.is_array() && j.size() >= lo && j.size() <= hi, j, wanted.c_str());
    std::vector<float> out;
    for (const json& e : j) {
        Expect(n, e.is_number(), e, wanted.c_str());
        Expect(n, FitsFloat(e), e, "numbers within float range");
        out.push_back(e.get<float>());
    }
    return out;
}

Color JsonFieldReader::ReadColor(std::string_view n, const json& j) const {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Six characters are required because ParseHex also takes shorter text: "FFF" would come
        // out as 0x000FFF, nearly pure blue, instead of failing.
        const auto x = s.size() == 6 ? ParseHex(s) : std::nullopt;
        Expect(n, x.has_value(), j, "a colour \"RRGGBB\"");
        const std::uint32_t rgb = x.value_or(0);
        // Each byte is scaled from 0..255 to 0..1: "FF8000" gives 1.0, 128 / 255 or about 0.502,
        // and 0.0. This form has no alpha, so the colour is opaque.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
    }
    // Array components are taken as written, with no scaling or clamping to 0..1; three numbers
    // mean alpha 1.
    const auto f = Floats(n, j, 3, 4);
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

}  // namespace engine
