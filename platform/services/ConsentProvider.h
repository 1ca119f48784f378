#pragma once
// The privacy-consent service: it learns whether consent is needed, loads and shows the consent
// form and reports the status. The desktop one asks in a dialog of its own with two buttons. A
// developer setting makes it answer "not required" (recorded runs, which never saw a dialog) or
// fail its update (tests of the error path).
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Handle.h"

namespace Platform {
class GameObject;
}

namespace Platform::Services {

// The consent status scale of the service.
enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

class IConsentProvider {
public:
    using Done = std::function<void(const std::string& error)>;
    virtual ~IConsentProvider() = default;
    virtual void RequestInfoUpdate(bool tagUnderAgeOfConsent, Done done) = 0;
    // Calls back with an error (empty when none) and whether a form came back.
    virtual void LoadForm(std::function<void(const std::string& error, bool gotForm)> done) = 0;
    virtual bool IsFormAvailable() const = 0;
    // Shows the loaded form; done runs when it is dismissed (with the show error, if any).
    virtual void ShowForm(Done done) = 0;
    virtual ConsentStatus Status() const = 0;
    virtual bool CanRequestAds() const = 0;

    static IConsentProvider& Instance();
    // Replaces the service; none goes back to a fresh dialog.
    static void Set(std::shared_ptr<IConsentProvider> provider);
};

class DialogConsentProvider final : public IConsentProvider,
                                    public std::enable_shared_from_this<DialogConsentProvider> {
public:
    enum class Mode {
        Ask,          // consent is required and asked in the dialog
        NotRequired,  // no form: the status is "not required"
        UpdateFails,  // the information update fails
    };
    explicit DialogConsentProvider(Mode mode = Mode::Ask) : _mode(mode) {}
    ~DialogConsentProvider() override;

    void RequestInfoUpdate(bool tagUnderAgeOfConsent, Done done) override;
    void LoadForm(std::function<void(const std::string& error, bool gotForm)> done) override;
    bool IsFormAvailable() const override { return _mode == Mode::Ask && _updated; }
    void ShowForm(Done done) override;
    ConsentStatus Status() const override { return _status; }
    bool CanRequestAds() const override;

    // The dialog's two buttons (tests press them here).
    bool IsDialogOpen() const { return static_cast<bool>(_onDismissed); }
    void Choose(bool consent);

private:
    void DropDialog();
    Mode _mode;
    bool _updated = false;
    ConsentStatus _status = ConsentStatus::Unknown;
    Done _onDismissed;
    Handle<GameObject> _dialog;
};

}  // namespace Platform::Services
