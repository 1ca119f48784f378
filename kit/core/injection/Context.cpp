#include "kit/core/injection/Context.h"

#include "kit/core/injection/Injector.h"
#include "kit/utils/TypeName.h"

namespace Injection {

KeyNotFoundException::KeyNotFoundException(std::type_index type)
    : std::out_of_range("The given key '" + Game::Utilities::TypeName(type) +
                        "' was not present in the context."),
      _type(type) {}

Context::Context() : Context(nullptr) {}

Context::Context(const Context* parent) {
    _entries.reserve(100);
    _index.reserve(100);
    if (parent != nullptr) {
        _entries = parent->_entries;
        _index = parent->_index;
    }
    InstallOne(this);
}

Context::~Context() {
    Clear();
}

void* Context::Get(std::type_index type) {
    auto it = _index.find(type);
    if (it == _index.end()) throw KeyNotFoundException(type);
    return _entries[it->second].object;
}

void Context::Put(Entry entry) {
    auto it = _index.find(entry.type);
    if (it != _index.end()) {
        // The replaced object (if owned here) goes only after the new one is in place.
        std::swap(_entries[it->second], entry);
        return;
    }
    _index.emplace(entry.type, _entries.size());
    _entries.push_back(std::move(entry));
}

void Context::Remove(std::type_index type) {
    auto it = _index.find(type);
    if (it == _index.end()) return;
    const std::size_t at = it->second;
    Entry removed = std::move(_entries[at]);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
    _index.erase(it);
    for (auto& [key, position] : _index)
        if (position > at) --position;
}

void Context::ApplyInstall() {
    Injector& injector = Get<Injector>();
    // A snapshot: an injected object may not change the map under the walk.
    const std::vector<Entry> entries = _entries;
    for (const auto& entry : entries) injector.Inject(entry.injectable);
}

void Context::Dispose() {
    // A snapshot keeps every object alive and the walk valid while objects dispose (and perhaps
    // uninstall themselves).
    std::vector<Entry> entries = _entries;
    for (const auto& entry : entries) {
        if (entry.identity == static_cast<const void*>(this)) continue;
        if (entry.disposable != nullptr) entry.disposable->Dispose();
    }
    Clear();
    while (!entries.empty()) entries.pop_back();
}

void Context::Clear() {
    // Owned objects go in reverse install order: later ones may refer to earlier ones.
    _index.clear();
    while (!_entries.empty()) {
        Entry last = std::move(_entries.back());
        _entries.pop_back();
    }
}

}  // namespace Injection
