#pragma once
// Field helpers for the backend records. Reading follows the records' rule: an absent key or a
// JSON null leaves the field at its default; a value of the wrong type throws (the caller turns
// the exception's text into the response's Error).
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brisko::PlayFabAPI::Json {

template <class J, class T>
void Write(J& j, const char* key, const T& value) {
    j[key] = value;
}
template <class J, class T>
void Write(J& j, const char* key, const std::optional<T>& value) {
    if (value)
        j[key] = *value;
    else
        j[key] = nullptr;
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    field = it->get<T>();
}
template <class T>
void Read(const nlohmann::json& j, const char* key, std::optional<T>& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    field = it->get<T>();
}
// Any JSON value kept as it is (records of other features the client hands on).
inline void ReadValue(const nlohmann::json& j, const char* key, std::optional<nlohmann::json>& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    field = *it;
}

// A record's body must be a JSON object.
inline void RequireObject(const nlohmann::json& j) {
    if (!j.is_object())
        throw std::invalid_argument(std::string("Cannot read a record from a JSON ") + j.type_name());
}

}  // namespace Brisko::PlayFabAPI::Json
