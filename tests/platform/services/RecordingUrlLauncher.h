#pragma once
// Links as a test sees them: every address the opener would hand to a browser is recorded, and
// the browser always starts.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace TestDoubles {

class RecordingUrlLauncher final : public Platform::IUrlLauncher {
public:
    explicit RecordingUrlLauncher(std::vector<std::string>& opened) : _opened(opened) {}
    bool Launch(const std::string& url) override {
        _opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& _opened;
};

// Opens links into `opened`, which must outlive the setting (put the system's opener back first).
inline void RecordOpenedLinks(std::vector<std::string>& opened) {
    Platform::UrlOpener::SetLauncher(std::make_shared<RecordingUrlLauncher>(opened));
}

}  // namespace TestDoubles
