/*
 * The popup keeps the parameter of its latest showing, which feeds both the displayed cloud
 * numbers and the two selection handlers. Reading the login result and acting on the choice are
 * left to ConflictAccountChoice, so this class holds display code and forwarding only. The labels
 * of the running counts are kept here too, which ties those counts to the popup's life.
 */
#pragma once
// After a sign-in that found the account's cloud data: the current progress beside the cloud
// progress (gems, skill-tree level, cash), and the player keeps one of them.
#include <memory>
#include <vector>

#include "game/account/ConflictAccountChoice.h"
#include "game/core/util/ITextLabel.h"
#include "game/ui/UIPopupOrl.h"
#include "kit/ui/UIPopupParam.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::Account {

class UIConflictAccountPopup : public Game::UI::UIPopupOrl {
public:
    // Joins the two bases so that one object can travel as a popup parameter and also be handed to
    // ConflictAccountChoice.
    struct Param : Dask::UI::UIPopupParam, ConflictAccountChoice::Param {};

    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOnCreate() override;

    void OnBtnSelectCurrentClick();
    void OnBtnSelectCloudClick();

    static int GetGemFromLoginResult(const Platform::Backend::LoginResult& r) {
        return ConflictAccountChoice::GetGemFromLoginResult(r);
    }
    static int GetSkillTreeLvlFromLoginResult(const Platform::Backend::LoginResult& r) {
        return ConflictAccountChoice::GetSkillTreeLvlFromLoginResult(r);
    }
    static int GetCashFromLoginResult(const Platform::Backend::LoginResult& r) {
        return ConflictAccountChoice::GetCashFromLoginResult(r);
    }

protected:
    void OnShowing() override;

private:
    Platform::Handle<Platform::UI::Text> _txtCurGem, _txtCurSkillTreeLvl, _txtCurCash;
    Platform::Handle<Platform::UI::Text> _txtCloudGem, _txtCloudSkillTreeLvl, _txtCloudCash;
    Platform::Handle<Platform::UI::Button> _btnSelectCurrent, _btnSelectCloud;
    std::shared_ptr<Param> _param;
    // Owns the labels the counts write through: emptied at each showing, then filled by Count.
    std::vector<std::shared_ptr<Orl::ITextLabel>> _labels;

    void Count(const Platform::Handle<Platform::UI::Text>& text, int value);
};

}  // namespace Game::Account
