/*
 * Drives the message box from the UIManager calls that request it to the button clicks that answer
 * it. A request carries texts, a type that picks the row of buttons, and a callback. In
 * ShowMessage the callback's return value decides whether the box closes; in ShowMessageBox it is
 * only told that the box has closed. There is one box, so a message asked for while another is up
 * waits in the manager until that one has hidden.
 */
#include <gtest/gtest.h>

#include "kit/ui/UIMessageBox.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::UIManager;
using Dask::UI::UIMessageBox;
using Dask::UI::VisibilityState;
using Action = UIMessageBox::MessageBoxAction;
using Type = UIMessageBox::MessageBoxType;

namespace {

class MessageBox : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        AddMessageBox();
    }
    // Gives null when there is no such popup yet, so the first test asserts on it before using the
    // box.
    UIMessageBox* Box() { return dynamic_cast<UIMessageBox*>(Popup("MessageBox")); }
    // A row that is not found counts as not shown. The box itself must exist.
    bool RowShown(const char* row) {
        auto* t = Box()->transform()->Find(std::string("Container/Rows/") + row);
        return t && t->gameObject()->activeSelf();
    }
};

TEST_F(MessageBox, ShowsItsTextsAndTheRowOfItsTypeAndClosesAsTheCallbackSays) {
    std::vector<Action> got;
    bool allowClose = false;
    UIManager::ShowMessage("Title", "Body", Type::Yes_No, [&](Action a) {
        got.push_back(a);
        return allowClose;
    });
    Seconds(0.5);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->VisibilityState(), VisibilityState::Shown);
    EXPECT_EQ(Box()->ShownTitle(), "Title");
    EXPECT_EQ(Box()->ShownBody(), "Body");
    EXPECT_TRUE(RowShown("RowYesNo"));
    EXPECT_FALSE(RowShown("RowOK"));
    EXPECT_FALSE(RowShown("RowOKCancel"));
    Box()->OnNoClick();
    Box()->OnNoClick();  // a callback that says no keeps the box open; pressing again asks again
    EXPECT_EQ(Box()->VisibilityState(), VisibilityState::Shown);
    allowClose = true;
    Box()->OnYesClick();
    EXPECT_EQ(got, (std::vector<Action>{Action::Deny, Action::Deny, Action::Accept}));
    EXPECT_EQ(Box()->VisibilityState(), VisibilityState::Hiding);
}

TEST_F(MessageBox, ASecondMessageWaitsItsTurnSoTheTextOnScreenBelongsToTheButtons) {
    std::vector<std::string> answered;
    auto ask = [&](const std::string& name) {
        // The name is captured by value because the callback runs on a click, long after ask has
        // returned.
        UIManager::ShowMessage(name, name + " body", Type::OK, [&answered, name](Action) {
            answered.push_back(name);
            return true;
        });
    };
    ask("first");
    Seconds(0.05);  // still showing
    ask("second");
    Seconds(0.5);
    EXPECT_EQ(Box()->ShownTitle(), "first");
    Box()->OnOKClick();
    EXPECT_EQ(answered, (std::vector<std::string>{"first"}));
    // Long enough for the first box to hide and the second to show, with no further call from the
    // test.
    Seconds(0.5);
    EXPECT_EQ(Box()->VisibilityState(), VisibilityState::Shown);
    EXPECT_EQ(Box()->ShownTitle(), "second") << "the waiting message shows after the first one closed";
    Box()->OnOKClick();
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
    Seconds(0.5);
    EXPECT_EQ(Box()->VisibilityState(), VisibilityState::Hidden);
    EXPECT_EQ(manager->PendingMessageCount(), 0);
}

TEST_F(MessageBox, AParameterReplacedThroughShowPopupFillsTheBoxAgain) {
    auto param = [](const std::string& title, std::vector<std::string>& log) {
        auto p = std::make_shared<UIMessageBox::MessageBoxParam>();
        p->MessageTitle = title;
        p->OnMessageBoxActionCallback = [&log, title](Action) {
            log.push_back(title);
            return true;
        };
        return p;
    };
    std::vector<std::string> log;
    UIManager::ShowPopup("MessageBox", param("one", log));
    Seconds(0.5);
    // The box is already shown, so the new parameter must fill it within this call. The click then
    // answers only the second callback; the first is dropped unanswered.
    UIManager::ShowPopup("MessageBox", param("two", log));
    EXPECT_EQ(Box()->ShownTitle(), "two");
    Box()->OnOKClick();
    EXPECT_EQ(log, (std::vector<std::string>{"two"}));
}

TEST_F(MessageBox, AnAccountRequestIsToldWhenTheBoxClosesWhateverClosedIt) {
    int closed = 0;
    UIManager::ShowMessageBox({Dask::UI::MessageBoxType::OK, "Warning", "Offline", [&] { ++closed; }});
    Seconds(0.5);
    EXPECT_EQ(closed, 0) << "it waits for the player";
    EXPECT_EQ(Box()->ShownBody(), "Offline");
    // The back key presses no button, yet the request must still hear that its box has gone.
    EXPECT_TRUE(Box()->OnBackClick());
    Seconds(0.5);
    EXPECT_EQ(closed, 1);
    UIManager::ShowMessageBox({Dask::UI::MessageBoxType::YesNo, "Q", "?", [&] { ++closed; }});
    Seconds(0.5);
    EXPECT_TRUE(RowShown("RowYesNo"));
    Box()->OnYesClick();
    Seconds(0.5);
    EXPECT_EQ(closed, 2);
}

TEST_F(MessageBox, WithoutAnyMessageBoxTheRequestClosesAtOnceAndSaysSo) {
    // With the database gone no box can be made. The callback must then run within the call, or a
    // caller waiting for the close would wait forever.
    manager->database.Reset();
    EngineTest::LogCapture log;
    int closed = 0;
    UIManager::ShowMessageBox({Dask::UI::MessageBoxType::OK, "Warning", "", [&] { ++closed; }});
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("no message box to show"));
}

}  // namespace
