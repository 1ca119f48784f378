/*
 * Turns JSON into rotations, colours and resource paths, and collects the errors met on the way.
 * The Read functions throw FieldError on bad input; FieldVisitor::Field catches it and hands the
 * text to ReportError, which logs and counts it. NumberAt is the shared way to take one float from
 * a list or an object. ReportUnknownFields relies on the names Field has gathered, so it belongs
 * after the VisitFields call.
 */
#include "platform/engine/FieldVisitor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

namespace Platform {

FieldVisitor::FieldVisitor(Mode mode, Json& data, FieldContext& context, std::string where)
    : _mode(mode), _data(data), _context(context), _where(std::move(where)) {}

void FieldVisitor::ReportError(std::string_view field, std::string_view message) {
    ++_errors;
    Debug::LogError(fmt::format("{}: field '{}': {}", _where, field, message));
}

// Before VisitFields has run, _visited is empty and every key would be reported. Write mode
// gathers no names, so it returns at once.
void FieldVisitor::ReportUnknownFields() {
    if (_mode != Mode::Read || !_data.is_object()) return;
    for (auto& [key, value] : _data.items())
        if (std::find(_visited.begin(), _visited.end(), key) == _visited.end())
            ReportError(key, "no such field");
}

namespace detail {
// A list is read by i, an object by key, and the key also names the number in errors. An absent
// entry counts as 0, so [5] read as a Vector3 gives (5, 0, 0).
float NumberAt(const Json& j, size_t i, const char* key) {
    const Json* v = nullptr;
    if (j.is_array()) {
        if (i < j.size()) v = &j[i];
    } else if (j.is_object()) {
        auto it = j.find(key);
        if (it != j.end()) v = &*it;
    } else {
        throw FieldError("expected a list of numbers");
    }
    if (!v) return 0.0f;
    if (!v->is_number()) throw FieldError(std::string("'") + key + "' is not a number");
    const double d = v->get<double>();
    // Tested as a double, before narrowing: 1e39 is finite here but beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        throw FieldError(std::string("'") + key + "' is out of range");
    return static_cast<float>(d);
}
}  // namespace detail

// A "w" or a list of exactly four selects the quaternion form, which need not have unit length:
// [0, 0, 0, 2] becomes (0, 0, 0, 1).
void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& q, FieldVisitor&) {
    if (j.is_array() && j.size() == 4) {
        q = Quaternion(detail::NumberAt(j, 0, "x"), detail::NumberAt(j, 1, "y"), detail::NumberAt(j, 2, "z"),
                       detail::NumberAt(j, 3, "w"))
                .normalized();
    } else if (j.is_object() && j.contains("w")) {
        q = Quaternion(detail::NumberAt(j, 0, "x"), detail::NumberAt(j, 1, "y"), detail::NumberAt(j, 2, "z"),
                       detail::NumberAt(j, 3, "w"))
                .normalized();
    } else {
        q = Quaternion::Euler(detail::NumberAt(j, 0, "x"), detail::NumberAt(j, 1, "y"),
                              detail::NumberAt(j, 2, "z"));
    }
}

void FieldCodec<Color>::Read(const Json& j, Color& c, FieldVisitor&) {
    if (j.is_string()) {
        auto parsed = Color::FromHtml(j.get<std::string>());
        if (!parsed) throw FieldError("bad colour '" + j.get<std::string>() + "'");
        c = *parsed;
        return;
    }
    // Alpha is read only when present, because NumberAt would give 0 for a missing one: [1, 0, 0]
    // must be opaque red, not transparent.
    float a = 1.0f;
    if (j.is_array() && j.size() >= 4) a = detail::NumberAt(j, 3, "a");
    if (j.is_object() && j.contains("a")) a = detail::NumberAt(j, 3, "a");
    c = Color(detail::NumberAt(j, 0, "r"), detail::NumberAt(j, 1, "g"), detail::NumberAt(j, 2, "b"), a);
}

void FieldCodec<AssetRef>::Read(const Json& j, AssetRef& a, FieldVisitor&) {
    if (j.is_null()) {
        a.path.clear();
    } else if (j.is_string()) {
        a.path = j.get<std::string>();
    } else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
        // The contains test has to come first, as operator[] on a const Json cannot add a missing
        // key.
        a.path = j["asset"].get<std::string>();
    } else {
        throw FieldError("expected a resource path");
    }
}

void FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& t, FieldVisitor&) {
    if (j.is_null()) {
        t = TemplateRef();
    } else if (j.is_string()) {
        t = TemplateRef(j.get<std::string>());
    } else if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        t = TemplateRef(j["template"].get<std::string>());
    } else {
        throw FieldError("expected a template path");
    }
}

// Reading a field stores only the path; the template is loaded when Get is called.
std::shared_ptr<const Template> TemplateRef::Get() const {
    if (_path.empty()) return nullptr;
    return Template::Load(_path);
}

}  // namespace Platform
