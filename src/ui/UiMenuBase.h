#pragma once
// Base of every menu: one protocol for initialising, showing and hiding, including pausing the running
// game while a pausing menu is open. Menus open and close only through this protocol (and UiMgr).
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class UiButton;

class UiMenuBase : public Behaviour {
public:
    UiButton* closeBtn = nullptr;
    UiButton* showBtn = nullptr;
    bool show = false;
    bool isPause = false;
    Vec2 endPos;

    bool IsShow() const { return show; }

    // Template fields: show, isPause, closeBtn / showBtn (names of descendant objects with a button).
    void ReadFields(JsonReader& fields) override;

    void Init();
    void BindEvent();
    void Show();
    void Hide();
    void _Show();
    void _Hide(bool isInit);
    void ClickShow() { Show(); }
    void ClickHide() { Hide(); }

protected:
    virtual void OnInit() {}
    virtual void OnBindEvent() {}
    virtual void OnShowAfter() {}
    virtual void OnHideBefore() {}

private:
    std::string closeBtnName_;
    std::string showBtnName_;
};

}  // namespace fm
