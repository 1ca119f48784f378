/*
 * Wraps one server function call as a coroutine and hands its reply to a callback. ShopHostCaller
 * returns the function that starts it; the request adds the caller's argument to the standard
 * fields, and the answer type keeps the reply's JSON unparsed.
 */
#include "game/shop/ShopHostCaller.h"

#include <string>
#include <utility>

#include "kit/backend/APIManager.h"
#include "kit/backend/APIManagerWrapper.h"
#include "platform/async/Task.h"

namespace Game::Shop {

namespace {

namespace PF = Brisko::PlayFabAPI;

class ShopHostRequest : public Orl::APIRequestWrapper {
public:
    ShopHostRequest(const std::string& name, nlohmann::json argument)
        : APIRequestWrapper(name), _argument(std::move(argument)) {}
    void WriteJson(PF::OrderedJson& j) const override {
        // The base fields are written first, so an argument member with the same key replaces the
        // base value.
        APIRequestWrapper::WriteJson(j);
        if (!_argument.is_object()) return;
        for (const auto& [key, value] : _argument.items()) j[key] = PF::OrderedJson::parse(value.dump());
    }

private:
    nlohmann::json _argument;
};

class ShopHostAnswer : public PF::APIResponse {
public:
    void ReadJson(const nlohmann::json& j) override {
        APIResponse::ReadJson(j);
        Whole = j;
    }
    nlohmann::json Whole;
};

// The parameters are taken by value because the coroutine outlives the caller's references while
// it waits for the reply.
Platform::Async::Task<void> Call(std::string name, nlohmann::json argument,
                                 std::function<void(std::optional<nlohmann::json>)> answer) {
    const ShopHostRequest request(name, std::move(argument));
    const auto reply = co_await PF::APIManager::CallAzureHost<ShopHostAnswer>(request);
    if (!answer) co_return;
    // Whole stays null if no body was read, so that case reaches the callback as nullopt.
    if (reply.Whole.is_object())
        answer(reply.Whole);
    else
        answer(std::nullopt);
}

}  // namespace

IAPManager::FunctionCaller ShopHostCaller() {
    return [](const std::string& name, const nlohmann::json& argument,
              std::function<void(std::optional<nlohmann::json>)> answer) {
        Platform::Async::Forget(Call(name, argument, std::move(answer)));
    };
}

}  // namespace Game::Shop
