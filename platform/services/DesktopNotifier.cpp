/*
 * Shows desktop notifications through the freedesktop notification service on D-Bus. Connect opens
 * the connection and returns a notifier only if a notification service is already running; the
 * other calls then use that connection. They block the calling thread until the service answers or
 * the call fails, and failures come back as an empty result rather than an exception.
 */
#include "platform/services/DesktopNotifier.h"

#include <systemd/sd-bus.h>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
}  // namespace

// Owns the connection. Closing flushes first, so queued messages still go out. Every early return
// in Connect relies on this destructor, also for a connection that was created but never started.
struct DesktopNotifier::Bus {
    sd_bus* bus = nullptr;
    ~Bus() {
        if (bus) sd_bus_flush_close_unref(bus);
    }
};

DesktopNotifier::DesktopNotifier(std::unique_ptr<Bus> bus) : _bus(std::move(bus)) {}
// Defined here, where Bus is complete, as destroying the unique_ptr requires.
DesktopNotifier::~DesktopNotifier() = default;

std::unique_ptr<DesktopNotifier> DesktopNotifier::Connect(const std::string& busAddress) {
    auto bus = std::make_unique<Bus>();
    int r = 0;
    if (busAddress.empty()) {
        r = sd_bus_open_user(&bus->bus);
    } else {
        r = sd_bus_new(&bus->bus);
        if (r >= 0) r = sd_bus_set_address(bus->bus, busAddress.c_str());
        // Makes the connection introduce itself to a bus daemon, which it must do before other
        // calls are accepted. It has to be set before the start.
        if (r >= 0) r = sd_bus_set_bus_client(bus->bus, 1);
        if (r >= 0) r = sd_bus_start(bus->bus);
    }
    if (r < 0) return nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // Asks the bus itself, which does not start the service: one that is installed but not running
    // counts as absent, and Connect returns null.
    r = sd_bus_call_method(bus->bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "NameHasOwner", &error, &reply, "s", kService);
    // sd-bus stores a boolean as an int; a bool here would be overrun.
    int owned = 0;
    if (r >= 0) r = sd_bus_message_read(reply, "b", &owned);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    if (r < 0 || !owned) return nullptr;
    return std::unique_ptr<DesktopNotifier>(new DesktopNotifier(std::move(bus)));
}

std::optional<uint32_t> DesktopNotifier::Notify(const std::string& appName, const std::string& icon,
                                                const std::string& summary, const std::string& body,
                                                const std::string& category) {
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    uint32_t id = 0;
    // Each step runs only if the ones before it succeeded, so the first error code reaches the end
    // and one cleanup serves all paths. The arguments must be appended in the order of the
    // method's signature.
    int r = sd_bus_message_new_method_call(_bus->bus, &call, kService, kPath, kInterface, "Notify");
    if (r >= 0)
        r = sd_bus_message_append(call, "susss", appName.c_str(), 0u, icon.c_str(), summary.c_str(),
                                  body.c_str());
    // An empty list of actions: the number is the count of elements that follow.
    if (r >= 0) r = sd_bus_message_append(call, "as", 0);
    // The group the notification belongs to, so that the desktop can keep the game's together.
    if (r >= 0) r = sd_bus_message_append(call, "a{sv}", 1, "category", "s", category.c_str());
    // Leaves it to the service how long the notification stays up.
    if (r >= 0) r = sd_bus_message_append(call, "i", -1);
    // The limit is in microseconds, so this waits at most 5 seconds.
    if (r >= 0) r = sd_bus_call(_bus->bus, call, 5'000'000, &error, &reply);
    if (r >= 0) r = sd_bus_message_read(reply, "u", &id);
    // The error has no message when the failure came before the call, for example while building
    // it.
    if (r < 0)
        Debug::LogWarning(std::string("[Notifications] the desktop refused a notification: ") +
                          (error.message ? error.message : "no answer"));
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    if (r < 0) return std::nullopt;
    return id;
}

// Returns name, vendor and version joined by spaces, or an empty string on failure.
std::string DesktopNotifier::ServerName() {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    std::string out;
    int r = sd_bus_call_method(_bus->bus, kService, kPath, kInterface, "GetServerInformation", &error, &reply,
                               "");
    const char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    // The pointers lead into the reply, so the text is copied before the reply is released.
    if (r >= 0 && sd_bus_message_read(reply, "ssss", &name, &vendor, &version, &spec) >= 0)
        out = std::string(name) + " " + vendor + " " + version;
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return out;
}

}  // namespace Platform
