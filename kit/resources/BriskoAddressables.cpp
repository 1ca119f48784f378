/*
 * Loads a template by address over several frames and places a copy of it at the origin. A missing
 * template and a failed instantiation are both thrown inside the try block, so they share one
 * handler that logs the address and yields null.
 */
#include "kit/resources/BriskoAddressables.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"

namespace Brisko::Utils {

void BriskoAddressables::LogFailure(const std::string& error, const std::string& address) {
    Platform::Debug::LogError(error + ",--------address:" + address);
}

Platform::Async::Task<Platform::GameObject*> BriskoAddressables::InstantiateAssetAsync(std::string address) {
    Platform::GameObject* created = nullptr;
    try {
        auto request = Platform::Resources::LoadAsync(address, Platform::ResourceKind::Template);
        while (!request->isDone()) co_await Platform::Async::NextFrame();
        auto templ = request->asset().templ;
        if (!templ) throw AddressNotFound("Invalid address, no template found");
        created = Platform::Object::Instantiate(*templ, Platform::Vector3{}, Platform::Quaternion::identity(),
                                                nullptr);
        if (!created) throw std::runtime_error("Template could not be instantiated");
    } catch (const Platform::Async::OperationCanceledException&) {
        // Cancellation passes through unlogged, so the awaiting caller can tell it from a failed
        // load, which ends in null.
        throw;
    } catch (const std::exception& e) {
        LogFailure(e.what(), address);
        created = nullptr;
    }
    co_return created;
}

}  // namespace Brisko::Utils
