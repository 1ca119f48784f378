#pragma once
// Owns the popups: finds a name's template in the popup database, creates the popup on first use
// and keeps it for reuse, lets a popup still hiding finish before it shows again, and keeps the
// list of visible popups (the last is the top one, which the back key closes).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/ui/UIMessageBox.h"
#include "kit/ui/UIPopupParam.h"
#include "platform/async/Task.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
class Template;
}

namespace Dask::UI {

class UIPopup;
class UIPopupController;

struct UIPopupLink {
    std::string name;
    // Resource path of the popup's template under content/ ("Prefab/UI/MessageBox").
    std::string prefab;
    // A template given in memory instead (tools and tests); used when set.
    std::shared_ptr<const Platform::Template> templ;
    void VisitFields(Platform::FieldVisitor& v) { v.Field("name", name).Field("prefab", prefab); }
};

struct UIPopupDatabase {
    std::vector<UIPopupLink> database;
    void Reset() { database.clear(); }
    // The database of a JSON file under content/ ({"database": [{"name":…, "prefab":…}]}); empty
    // with an error logged when it is missing or malformed.
    static UIPopupDatabase Load(const std::string& resourcePath);
};

class UIPopupManager : public Platform::MonoBehaviour {
public:
    std::function<void(const std::string&)> OnShowPopup;
    std::function<void(const std::string&)> OnHidePopup;
    UIPopupDatabase database;
    // Resource path the database is read from when the manager wakes (set in the scene).
    std::string databasePath;
    Platform::Handle<Platform::UI::RectTransform> popupsContainer;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Initialize() {}

    // None, with the error logged, when the name has no usable template: the game goes on.
    UIPopupController* ShowPopup(const std::string& popupName, UIPopupParamPtr ps);
    void HidePopup(const std::string& name, bool instantHide);
    void HideAllPopups();
    void DestroyAllPopups();
    void ShowMessageDialog(const std::string& title, const std::string& message, int style,
                           std::function<bool(int)> callback);
    // Shows the message box with param; a message that comes while the box is up waits its turn,
    // so every message gets its own answer.
    void ShowMessageBox(std::shared_ptr<UIMessageBox::MessageBoxParam> param);
    int PendingMessageCount() const { return static_cast<int>(_pendingMessages.size()); }
    // Completes when the popup that this call shows has hidden again.
    Platform::Async::Task<void> ShowPopupWaitToHide(const std::string& popupName, UIPopupParamPtr param);

    UIPopupController* GetPopupController(const std::string& popupName) const;
    UIPopup* GetPopup(const std::string& popupName) const;
    bool HasPopupInDatabase(const std::string& popupName) const;

    const std::vector<Platform::Handle<UIPopup>>& VisiblePopups() const { return _visiblePopups; }
    void AddVisiblePopup(UIPopup* popup);
    void RemoveVisiblePopup(UIPopup* popup);
    void RemoveNullsFromVisiblePopups();
    void RemoveHiddenFromVisiblePopups();
    UIPopup* GetTopVisiblePopup();
    UIPopup* GetVisiblePopup(const std::string& popupName);

    int GetHighestAlwaysOnTopPopupOrder() const;
    int GetLowestAlwaysOnTopPopupOrder() const;
    int GetActiveTopPopupOrder() const;

private:
    UIPopupController* GetOrCreate(const std::string& name, const UIPopupParamPtr& ps);
    Platform::Transform* Container() const;

    std::map<std::string, Platform::Handle<UIPopup>> _dictPopup;
    std::map<std::string, Platform::Handle<UIPopupController>> _dictPopupControllers;
    // Names asked for that the database does not hold: each is reported once, not at every tap.
    std::set<std::string> _reportedMissing;
    std::vector<Platform::Handle<UIPopup>> _visiblePopups;
    std::vector<std::shared_ptr<UIMessageBox::MessageBoxParam>> _pendingMessages;
    Platform::Handle<UIPopup> _hookedBox;  // the message box whose hide shows the next message
    void ShowNextMessage();
};

}  // namespace Dask::UI
