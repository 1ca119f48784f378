/*
 * Maps each field type to a FieldCodec at compile time, and runs its Read or Write as the
 * visitor's mode demands. A component's VisitFields calls Field once per member; Field finds the
 * JSON value by name and passes it to the codec, which may recurse through the visitor for lists,
 * nested structs and references. Codecs signal bad input by throwing, and Field turns that into a
 * logged error, so that one bad value does not stop the next. References go through the
 * FieldContext, which alone knows the ids.
 */
#pragma once
// Editor-set fields, declared once per component in VisitFields:
//     void VisitFields(FieldVisitor& v) override { v.Field("_speed", _speed).Field("_target", _target); }
// The same declaration reads fields from scene/template JSON and writes them for Instantiate.
// Supported: numbers, bools, texts, vectors, quaternions, colours, rects, enums (by number, or by
// name when EnumNames<E> is specialised or names are given), lists, nested structs with their own
// VisitFields, Handle<T> references to objects/components of the same file ({"ref": id}), and
// resource paths (AssetRef, TemplateRef). A bad field is logged with its file and object, and the
// rest still load.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rect.h"
#include "platform/engine/ResourceRef.h"
#include "platform/text/CheckedNumber.h"

namespace Platform {

using Json = nlohmann::json;

// The list codec catches this type to add the item's index; Field catches any std::exception, so
// errors from the JSON library are logged as well.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves references while reading and names objects while writing.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // A null result is allowed too: the Handle codec then resets the handle.
    virtual Object* Resolve(const Json& ref) = 0;  // throws FieldError when it names nothing
    virtual Json Reference(const Object* obj) = 0;
};

// Specialise to let an enum be written by name in content:
//   template <> struct EnumNames<Kind> { static std::vector<std::pair<std::string, Kind>> Get() {...} };
template <class E>
struct EnumNames {
    // Empty unless specialised, so such an enum accepts numbers and refuses every text.
    static std::vector<std::pair<std::string, E>> Get() { return {}; }
};

// The second parameter is the slot for enable_if in the specialisations below. The primary
// template has no body, so a field of an unsupported type fails to compile instead of being
// skipped.
template <class T, class = void>
struct FieldCodec;

// Covers one JSON object. It keeps references to the data and the context, so both must outlive
// it.
class FieldVisitor {
public:
    enum class Mode { Read, Write };

    FieldVisitor(Mode mode, Json& data, FieldContext& context, std::string where);

    Mode mode() const { return _mode; }
    bool IsReading() const { return _mode == Mode::Read; }
    const std::string& where() const { return _where; }
    FieldContext& context() { return _context; }

    // When reading, a key that is absent leaves the value alone, so the default set in C++ stands.
    // When writing, the key is set whatever the value is.
    template <class T>
    FieldVisitor& Field(std::string_view name, T& value) {
        if (_mode == Mode::Write) {
            _data[std::string(name)] = FieldCodec<T>::Write(value, *this);
            return *this;
        }
        // Noted before the lookup and the read, so a field with a bad value is reported for that
        // value and not a second time as unknown.
        _visited.emplace_back(name);
        if (!_data.is_object()) return *this;
        auto it = _data.find(name);
        if (it == _data.end()) return *this;
        try {
            FieldCodec<T>::Read(*it, value, *this);
        } catch (const std::exception& e) {
            // The codecs here assign only after their checks pass, so a rejected value leaves the
            // member as it was.
            ReportError(name, e.what());
        }
        return *this;
    }
    template <class T>
    FieldVisitor& operator()(std::string_view name, T& value) {
        return Field(name, value);
    }

    // An enum with its names given here (numbers are accepted too).
    template <class E>
    FieldVisitor& Enum(std::string_view name, E& value,
                       std::initializer_list<std::pair<const char*, E>> names) {
        // Written as a number, which the integer branch below reads back without needing the
        // names.
        if (_mode == Mode::Write) {
            _data[std::string(name)] = static_cast<long long>(value);
            return *this;
        }
        _visited.emplace_back(name);
        // Data that is not an object is treated like a missing key, so one test on the next line
        // covers both.
        auto it = _data.is_object() ? _data.find(name) : _data.end();
        if (it == _data.end()) return *this;
        // The range is that of the underlying type: an enum over an 8-bit unsigned type refuses
        // 300. The number is not compared with the names given.
        if (it->is_number_integer()) {
            if (auto n = CheckedNumber::FromJson<std::underlying_type_t<E>>(*it))
                value = static_cast<E>(*n);
            else
                ReportError(name, "enum number out of range");
            return *this;
        }
        if (it->is_string()) {
            // Names must match exactly, including case, and the first match wins.
            for (auto& [n, v] : names)
                if (it->template get<std::string>() == n) {
                    value = v;
                    return *this;
                }
            ReportError(name, "unknown enum name '" + it->template get<std::string>() + "'");
            return *this;
        }
        ReportError(name, "expected an enum name or number");
        return *this;
    }

    // Logs every key of the data that no Field call asked for (a misspelt field, say).
    void ReportUnknownFields();
    void ReportError(std::string_view field, std::string_view message);
    // Errors inside a nested struct are counted by the inner visitor made for it, not by this one.
    int errorCount() const { return _errors; }

private:
    Mode _mode;
    Json& _data;
    FieldContext& _context;
    std::string _where;
    // Filled only in Read mode, for ReportUnknownFields.
    std::vector<std::string> _visited;
    int _errors = 0;
};

// Objects are left out although components have VisitFields too: they are referred to through a
// Handle, not stored inside another object's fields.
template <class T>
concept VisitableStruct = !std::is_base_of_v<Object, T> && requires(T & t, FieldVisitor& v) {
    t.VisitFields(v);
};

namespace detail {
float NumberAt(const Json& j, size_t i, const char* key);
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, FieldVisitor&) {
        if (!j.is_number()) throw FieldError("expected a number");
        if constexpr (std::is_integral_v<T>) {
            // An empty result becomes an error, so an integer field is not assigned a value that
            // does not fit it.
            auto n = CheckedNumber::FromJson<T>(j);
            if (!n) throw FieldError("expected a whole number in range");
            v = *n;
        } else {
            const double d = j.get<double>();
            // Compared as a double before the cast, since converting a value outside T's range is
            // undefined. For T = double only the isfinite half can reject anything.
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                throw FieldError("number out of range");
            v = static_cast<T>(d);
        }
    }
    static Json Write(const T& v, FieldVisitor&) { return v; }
};

template <>
struct FieldCodec<bool> {
    // Accepts the integers 0 and 1 besides true and false. 2 is refused, and so is 1.0, which JSON
    // holds as a floating-point number.
    static void Read(const Json& j, bool& v, FieldVisitor&) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (const auto n = CheckedNumber::FromJson<int>(j);
                 j.is_number_integer() && n && (*n == 0 || *n == 1))
            v = *n == 1;
        else
            throw FieldError("expected true or false");
    }
    static Json Write(const bool& v, FieldVisitor&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    // Nothing is converted to text: the number 5 in a text field is an error.
    static void Read(const Json& j, std::string& v, FieldVisitor&) {
        if (!j.is_string()) throw FieldError("expected a text");
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, FieldVisitor&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Follows the same rules as FieldVisitor::Enum, but takes the names from EnumNames and throws
    // instead of reporting, so that it also works for enums inside lists.
    static void Read(const Json& j, E& v, FieldVisitor&) {
        if (j.is_number_integer()) {
            auto n = CheckedNumber::FromJson<std::underlying_type_t<E>>(j);
            if (!n) throw FieldError("enum number out of range");
            v = static_cast<E>(*n);
            return;
        }
        if (j.is_string()) {
            auto text = j.get<std::string>();
            for (auto& [n, e] : EnumNames<E>::Get())
                if (n == text) {
                    v = e;
                    return;
                }
            throw FieldError("unknown enum name '" + text + "'");
        }
        throw FieldError("expected an enum name or number");
    }
    static Json Write(const E& v, FieldVisitor&) { return static_cast<long long>(v); }
};

// Vectors and friends: [x, y, ...] or {"x": .., "y": ..}.
template <>
struct FieldCodec<Vector2> {
    // Items past the second are ignored: [1, 2, 3] gives (1, 2).
    static void Read(const Json& j, Vector2& v, FieldVisitor&) {
        v = {detail::NumberAt(j, 0, "x"), detail::NumberAt(j, 1, "y")};
    }
    static Json Write(const Vector2& v, FieldVisitor&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& v, FieldVisitor&) {
        // A list of two is a point on the z = 0 plane: [3, 4] gives (3, 4, 0).
        v = {detail::NumberAt(j, 0, "x"), detail::NumberAt(j, 1, "y"),
             j.is_array() && j.size() == 2 ? 0.0f : detail::NumberAt(j, 2, "z")};
    }
    static Json Write(const Vector3& v, FieldVisitor&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& j, Vector4& v, FieldVisitor&) {
        v = {detail::NumberAt(j, 0, "x"), detail::NumberAt(j, 1, "y"), detail::NumberAt(j, 2, "z"),
             detail::NumberAt(j, 3, "w")};
    }
    static Json Write(const Vector4& v, FieldVisitor&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Vector2Int> {
    // The cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    static void Read(const Json& j, Vector2Int& v, FieldVisitor&) {
        v = {static_cast<int>(detail::NumberAt(j, 0, "x")), static_cast<int>(detail::NumberAt(j, 1, "y"))};
    }
    static Json Write(const Vector2Int& v, FieldVisitor&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3Int> {
    static void Read(const Json& j, Vector3Int& v, FieldVisitor&) {
        v = {static_cast<int>(detail::NumberAt(j, 0, "x")), static_cast<int>(detail::NumberAt(j, 1, "y")),
             static_cast<int>(detail::NumberAt(j, 2, "z"))};
    }
    static Json Write(const Vector3Int& v, FieldVisitor&) { return Json::array({v.x, v.y, v.z}); }
};
// Three numbers are Euler angles in degrees, four a quaternion.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& q, FieldVisitor&);
    // Four numbers, so that Read takes the quaternion branch and not the Euler one.
    static Json Write(const Quaternion& q, FieldVisitor&) { return Json::array({q.x, q.y, q.z, q.w}); }
};
// [r, g, b(, a)] in 0..1, {"r":..}, or "#RRGGBB(AA)".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& c, FieldVisitor&);
    static Json Write(const Color& c, FieldVisitor&) { return Json::array({c.r, c.g, c.b, c.a}); }
};
template <>
struct FieldCodec<Rect> {
    // A list holds position then size, and a missing entry is 0: {"x": 1, "width": 5} has y and
    // height 0.
    static void Read(const Json& j, Rect& r, FieldVisitor&) {
        r = {detail::NumberAt(j, 0, "x"), detail::NumberAt(j, 1, "y"), detail::NumberAt(j, 2, "width"),
             detail::NumberAt(j, 3, "height")};
    }
    static Json Write(const Rect& r, FieldVisitor&) { return Json::array({r.x, r.y, r.width, r.height}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // All or nothing: the items are read into a separate list that replaces v only at the end, so
    // one bad item keeps the old contents. An empty list clears v. T must be
    // default-constructible.
    static void Read(const Json& j, std::vector<T>& v, FieldVisitor& fv) {
        if (!j.is_array()) throw FieldError("expected a list");
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], out[i], fv);
            } catch (const FieldError& e) {
                // Each level adds its own index, so a bad number in a list of lists reads "item 2:
                // item 0: expected a number".
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
    // Starts from an explicit array, so an empty vector is written as [] and not as null, which
    // Read would refuse.
    static Json Write(const std::vector<T>& v, FieldVisitor& fv) {
        Json out = Json::array();
        for (auto& item : v) out.push_back(FieldCodec<T>::Write(item, fv));
        return out;
    }
};

// A reference to an object or component of the same scene or template: {"ref": <id>} or null.
// A reference to a game object where a component is wanted takes that object's component.
template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(const Json& j, Handle<T>& h, FieldVisitor& fv) {
        if (j.is_null()) {
            h.Reset();
            return;
        }
        Object* obj = fv.context().Resolve(j);
        if (!obj) {
            h.Reset();
            return;
        }
        // The exact match goes first: when an object has several components of type T, a reference
        // to one of them must give that one and not whichever GetComponent finds.
        if (T* t = dynamic_cast<T*>(obj)) {
            h = Handle<T>(t);
            return;
        }
        // From here the reference is taken as standing for its whole game object: a reference to
        // another component leads to its owner first.
        GameObject* go = dynamic_cast<GameObject*>(obj);
        if (!go)
            if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
        // Chosen at compile time, as GetComponent is only meant for component types. In the
        // GameObject branch obj is a component, since a game object was matched by the cast above.
        if constexpr (std::is_base_of_v<Component, T>) {
            if (go)
                if (T* t = go->GetComponent<T>()) {
                    h = Handle<T>(t);
                    return;
                }
        } else if constexpr (std::is_same_v<T, GameObject>) {
            if (go) {
                h = Handle<T>(go);
                return;
            }
        }
        // Reached with h untouched, so a reference of the wrong kind keeps the handle's earlier
        // value.
        throw FieldError("reference to '" + obj->name() + "' is not a " +
                         ComponentRegistry::TypeNameOf(typeid(T)));
    }
    static Json Write(const Handle<T>& h, FieldVisitor& fv) { return fv.context().Reference(h.Get()); }
};

template <>
struct FieldCodec<AssetRef> {
    static void Read(const Json& j, AssetRef& a, FieldVisitor&);
    // An empty path becomes null, which Read turns back into an empty path. TemplateRef does the
    // same.
    static Json Write(const AssetRef& a, FieldVisitor&) { return a.path.empty() ? Json() : Json(a.path); }
};
template <>
struct FieldCodec<TemplateRef> {
    static void Read(const Json& j, TemplateRef& t, FieldVisitor&);
    static Json Write(const TemplateRef& t, FieldVisitor&) {
        return t.path().empty() ? Json() : Json(t.path());
    }
};

template <VisitableStruct T>
struct FieldCodec<T> {
    // Only a value that is not an object throws here. Bad members are caught and logged by the
    // inner visitor, so a list of structs survives a bad member in one item.
    static void Read(const Json& j, T& v, FieldVisitor& fv) {
        if (!j.is_object()) throw FieldError("expected an object");
        // The visitor needs a Json it could write to, and j is const. The inner visitor gets the
        // outer where(), so its messages still name the same file and object.
        Json copy = j;
        FieldVisitor inner(FieldVisitor::Mode::Read, copy, fv.context(), fv.where());
        v.VisitFields(inner);
        inner.ReportUnknownFields();
    }
    static Json Write(const T& v, FieldVisitor& fv) {
        Json out = Json::object();
        FieldVisitor inner(FieldVisitor::Mode::Write, out, fv.context(), fv.where());
        // VisitFields is one non-const method for both directions. In Write mode the visitor only
        // reads the members, so v stays unchanged as long as VisitFields does nothing but pass
        // them on.
        const_cast<T&>(v).VisitFields(inner);
        return out;
    }
};

}  // namespace Platform
