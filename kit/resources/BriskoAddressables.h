#pragma once
// Loads assets and creates objects by address (a resource path in the content store) over frames.
// Failures are logged as "<error>,--------address:<address>" and end with an empty result instead
// of an exception; only the typed instantiation passes an exception on to its caller.
//
// Asset types: std::shared_ptr<const Platform::Template>, std::optional<std::string> (text) and
// std::optional<nlohmann::json> (atlas); their empty value is none.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace Brisko::Utils {

template <class T>
struct AddressableAsset;

template <>
struct AddressableAsset<std::shared_ptr<const Platform::Template>> {
    static constexpr Platform::ResourceKind kKind = Platform::ResourceKind::Template;
    static std::shared_ptr<const Platform::Template> From(const Platform::LoadedResource& r) {
        return r.templ;
    }
};
template <>
struct AddressableAsset<std::optional<std::string>> {
    static constexpr Platform::ResourceKind kKind = Platform::ResourceKind::Text;
    static std::optional<std::string> From(const Platform::LoadedResource& r) { return r.text; }
};
template <>
struct AddressableAsset<std::optional<nlohmann::json>> {
    static constexpr Platform::ResourceKind kKind = Platform::ResourceKind::Atlas;
    static std::optional<nlohmann::json> From(const Platform::LoadedResource& r) { return r.atlas; }
};

// Thrown by the store side of a load that found nothing at the address.
struct AddressNotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class BriskoAddressables {
public:
    template <class T>
    static Platform::Async::Task<T> LoadAssetAsync(std::string address,
                                                   std::function<void(T)> callback = nullptr,
                                                   std::function<void()> onFailed = nullptr) {
        T asset{};
        bool failed = false;
        try {
            auto request = Platform::Resources::LoadAsync(address, AddressableAsset<T>::kKind);
            while (!request->isDone()) co_await Platform::Async::NextFrame();
            if (!request->asset().found()) throw AddressNotFound("Invalid address, no asset found");
            asset = AddressableAsset<T>::From(request->asset());
        } catch (const Platform::Async::OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            LogFailure(e.what(), address);
            failed = true;
        }
        if (failed) {
            if (onFailed) onFailed();
            co_return T{};
        }
        if (callback) callback(asset);
        co_return asset;
    }

    // A copy of the template at the address, at the origin, unrotated and without a parent; none
    // (logged) when there is no template there.
    static Platform::Async::Task<Platform::GameObject*> InstantiateAssetAsync(std::string address);

    // The created object's component of type T (none when it has none).
    template <class T>
    static Platform::Async::Task<T*> InstantiateAssetAsync(std::string address) {
        Platform::GameObject* go = co_await InstantiateAssetAsync(std::move(address));
        co_return go ? go->GetComponent<T>() : nullptr;
    }

    static void LogFailure(const std::string& error, const std::string& address);
};

}  // namespace Brisko::Utils
