#pragma once
// The login screen of the local platform stand-in: the player types a nickname (the keyboard's text
// input, so Chinese from an input method too), sees what is wrong with it, and logs in; the quit
// button ends the login, which ends the game as a failed login does.
// Layout names: NicknameText, ProblemText, ConfirmBtn, QuitBtn.
#include <SDL.h>

#include <string>

#include "ui/UiMenuBase.h"

namespace fm {

class IPlatformScreens;
class UiButton;
class UiText;

class PlatformLoginMenu : public UiMenuBase {
public:
    static constexpr int kMaxCharacters = 12;

    UiText* nicknameText = nullptr;
    UiText* problemText = nullptr;
    UiButton* confirmBtn = nullptr;
    UiButton* quitBtn = nullptr;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    const std::string& Typed() const { return typed_; }
    void TypeText(const std::string& utf8);
    void Backspace();
    void Submit();
    void QuitLogin();

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
    void OnHideBefore() override;

private:
    static int WatchKeys(void* self, SDL_Event* event);
    IPlatformScreens* Platform() const;
    void ShowTyped();
    void ShowProblem(const std::string& problem);

    std::string typed_;
    std::string pendingText_;  // typed since the last frame
    int pendingBackspaces_ = 0;
    bool pendingSubmit_ = false;
    bool watching_ = false;
    float caretTime_ = 0;
};

}  // namespace fm
