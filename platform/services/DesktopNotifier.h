#pragma once
// Notifications on the desktop's notification service (org.freedesktop.Notifications on the
// session bus). Connect() gives none when there is no session bus or nobody owns the service.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class DesktopNotifier {
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";

    // The session bus of the environment, or the given address (tests use a private bus).
    static std::unique_ptr<DesktopNotifier> Connect(const std::string& busAddress = {});
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Shows one notification; its id with the service, or none when the call failed.
    std::optional<uint32_t> Notify(const std::string& appName, const std::string& icon,
                                   const std::string& summary, const std::string& body,
                                   const std::string& category);
    // The service's name for itself ("name vendor version").
    std::string ServerName();

private:
    struct Bus;
    explicit DesktopNotifier(std::unique_ptr<Bus> bus);
    std::unique_ptr<Bus> _bus;
};

}  // namespace Platform
