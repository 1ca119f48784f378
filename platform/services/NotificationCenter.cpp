/*
 * Holds reminders by id in _pending and moves each one to a delivered record once its time comes.
 * Schedule and Cancel change memory and set _dirty; Commit then brings the timers in line and
 * writes the file, so callers finish a batch of changes with Commit. Poll commits by itself after
 * a delivery. At start the file is loaded first, and the delivered record read from it keeps an
 * already shown reminder from being scheduled again.
 */
#include "platform/services/NotificationCenter.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/ReminderTimers.h"
#include "platform/storage/AtomicFile.h"
#include "platform/text/BoundedJson.h"

namespace Platform {

using json = nlohmann::json;

NotificationCenter::NotificationCenter(std::filesystem::path scheduleFile,
                                       std::unique_ptr<DesktopNotifier> notifier,
                                       std::unique_ptr<IReminderTimers> timers)
    : _file(std::move(scheduleFile)), _notifier(std::move(notifier)), _timers(std::move(timers)) {
    if (!_notifier)
        Debug::Log("[Notifications] no desktop notification service; the game's reminders are not shown");
    Load(static_cast<int64_t>(std::time(nullptr)));
    // Timers of an earlier run are rebuilt from this run's schedule.
    if (_timers) _timers->DisarmAll();
    // DisarmAll has emptied the timers and _armed starts empty, so the first Commit must run even
    // if the schedule didn't change; otherwise the loaded reminders would have no timers.
    _dirty = true;
}

NotificationCenter::~NotificationCenter() = default;

const char* NotificationCenter::TimersName() const {
    return _timers ? _timers->Name() : "the schedule file";
}

void NotificationCenter::Load(int64_t now) {
    // An empty path keeps the schedule in memory alone; Commit makes the same test before writing.
    if (_file.empty()) return;
    auto text = AtomicFile::Read(_file);
    if (!text) return;
    const json j = BoundedJson::Parse(*text);
    if (!j.is_object()) return;
    if (j.contains("Delivered") && j["Delivered"].is_array())
        for (const auto& d : j["Delivered"])
            if (d.is_array() && d.size() == 2 && d[0].is_number_integer() && d[1].is_number_integer()) {
                const std::pair<int, int64_t> key{d[0].get<int>(), d[1].get<int64_t>()};
                // The set answers lookups and the deque remembers age. Both must hold the same
                // pairs, so a duplicate in the file is added to neither.
                if (_delivered.insert(key).second) _deliveredOrder.push_back(key);
            }
    if (j.contains("Pending") && j["Pending"].is_array())
        for (const auto& p : j["Pending"]) {
            if (!p.is_object()) continue;
            ScheduledNotification n;
            n.Id = p.value("Id", 0);
            n.Title = p.value("Title", "");
            n.Body = p.value("Body", "");
            n.Group = p.value("Group", "");
            n.SmallIcon = p.value("SmallIcon", "");
            n.LargeIcon = p.value("LargeIcon", "");
            n.DeliveryUnixSeconds = p.value("At", int64_t(0));
            // Due while the game was closed and nobody showed it: too late to remind of anything.
            if (n.DeliveryUnixSeconds > now) _pending[n.Id] = n;
        }
}

std::optional<ScheduledNotification> NotificationCenter::NewNotification() const {
    // Kept even without a service: the schedule file and the timers still hold it.
    return ScheduledNotification{};
}

bool NotificationCenter::Schedule(const ScheduledNotification& n, int64_t now) {
    if (n.DeliveryUnixSeconds <= now) return false;
    // Delivery is remembered by id and time together: after id 7 was delivered at 1000, scheduling
    // it for 1000 is refused, while 2000 is accepted.
    if (WasDelivered(n.Id, n.DeliveryUnixSeconds)) return false;
    auto it = _pending.find(n.Id);
    // Repeating an unchanged reminder still counts as scheduled but leaves _dirty alone, which
    // spares a file write when the game rebuilds its schedule.
    if (it != _pending.end() && it->second.DeliveryUnixSeconds == n.DeliveryUnixSeconds &&
        it->second.Title == n.Title && it->second.Body == n.Body)
        return true;
    _pending[n.Id] = n;
    _dirty = true;
    return true;
}

void NotificationCenter::Cancel(int id) {
    if (_pending.erase(id)) _dirty = true;
}

void NotificationCenter::CancelAll() {
    if (!_pending.empty()) _dirty = true;
    _pending.clear();
}

void NotificationCenter::Poll(int64_t now) {
    bool any = false;
    for (auto it = _pending.begin(); it != _pending.end();) {
        const auto& n = it->second;
        if (n.DeliveryUnixSeconds > now) {
            ++it;
            continue;
        }
        // With systemd timers the timer shows it; otherwise the running game does.
        if (_notifier && !_timers) _notifier->Notify("Moorvale", n.LargeIcon, n.Title, n.Body, n.Group);
        // The key is copied here because n refers into the map entry that is erased at the end of
        // this pass.
        const std::pair<int, int64_t> key{n.Id, n.DeliveryUnixSeconds};
        if (_delivered.insert(key).second) _deliveredOrder.push_back(key);
        // At 257 entries the oldest one leaves both containers, bringing them back to 256.
        while (_deliveredOrder.size() > kDeliveredKept) {
            _delivered.erase(_deliveredOrder.front());
            _deliveredOrder.pop_front();
        }
        // A timer whose time has come needs no stopping, so its record is dropped here and Commit
        // doesn't disarm it.
        _armed.erase(n.Id);
        it = _pending.erase(it);
        any = true;
    }
    // Saved at once, so that a restart finds the delivery on record.
    if (any) {
        _dirty = true;
        Commit();
    }
}

void NotificationCenter::Commit() {
    if (!_dirty) return;
    _dirty = false;
    if (_timers) {
        // Timers for cancelled or moved reminders are stopped first and forgotten, which lets the
        // next loop arm the moved ones afresh. If _armed has id 3 at 1000 and _pending has it at
        // 1500, this loop disarms it and the next arms it for 1500.
        for (auto it = _armed.begin(); it != _armed.end();) {
            auto p = _pending.find(it->first);
            if (p == _pending.end() || p->second.DeliveryUnixSeconds != it->second) {
                _timers->Disarm(it->first);
                it = _armed.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& [id, n] : _pending)
            if (!_armed.count(id)) {
                _timers->Arm(n);
                _armed[id] = n.DeliveryUnixSeconds;
            }
    }
    if (_file.empty()) return;
    json pending = json::array();
    for (const auto& [id, n] : _pending)
        pending.push_back({{"Id", id},
                           {"Title", n.Title},
                           {"Body", n.Body},
                           {"Group", n.Group},
                           {"SmallIcon", n.SmallIcon},
                           {"LargeIcon", n.LargeIcon},
                           {"At", n.DeliveryUnixSeconds}});
    json delivered = json::array();
    // Written oldest first, so that Load rebuilds the deque with the same order of eviction.
    for (const auto& [id, at] : _deliveredOrder) delivered.push_back({id, at});
    std::string error;
    if (!AtomicFile::Write(_file, json{{"Pending", pending}, {"Delivered", delivered}}.dump(), &error))
        Debug::LogWarning("[Notifications] could not write the schedule: " + error);
}

}  // namespace Platform
