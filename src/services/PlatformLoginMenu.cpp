/*
 * Keys reach this screen in two steps: WatchKeys collects text, backspaces and Enter as SDL
 * reports them, and Update applies them to typed_ once per frame. TypeText and Backspace edit
 * typed_ by whole UTF-8 characters. Submit passes the nickname to the platform and hides the menu
 * when no problem comes back. The SDL watch holds a raw pointer to the menu, so it lives from
 * showing to hiding or destruction.
 */
#include "services/PlatformLoginMenu.h"

#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "sdk/PlatformScreens.h"
#include "services/OnlineControl.h"
#include "ui/MenuWidgets.h"

namespace fm {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). A Chinese character of three
// bytes, E4 B8 AD, thus counts as 1.
int CharacterCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void PlatformLoginMenu::Awake() {
    GameObject* root = gameObject();
    nicknameText = FindWidget<UiText>(root, "NicknameText");
    problemText = FindWidget<UiText>(root, "ProblemText");
    confirmBtn = FindWidget<UiButton>(root, "ConfirmBtn");
    quitBtn = FindWidget<UiButton>(root, "QuitBtn");
}

void PlatformLoginMenu::OnBindEvent() {
    if (confirmBtn) KeepConnection(confirmBtn->onClick.Add([this] { Submit(); }));
    if (quitBtn) KeepConnection(quitBtn->onClick.Add([this] { QuitLogin(); }));
}

IPlatformScreens* PlatformLoginMenu::Platform() const {
    // Gives null when the SDK in use offers no login screens; the callers test for that.
    return dynamic_cast<IPlatformScreens*>(&OnlineControl::Instance()->Sdk());
}

void PlatformLoginMenu::OnShowAfter() {
    IPlatformScreens* platform = Platform();
    auto prompt = platform ? platform->PendingLogin() : std::nullopt;
    // Each showing starts from the suggested nickname, or from nothing when no login is pending.
    typed_ = prompt ? prompt->suggestedNickname : "";
    ShowTyped();
    ShowProblem("");
    // Keys arrive through SDL's event queue; without video (headless) the tests type through TypeText.
    if (SDL_WasInit(SDL_INIT_VIDEO) && !watching_) {
        // The watching_ flag keeps a second showing without a hide from registering the same watch
        // twice.
        SDL_AddEventWatch(&PlatformLoginMenu::WatchKeys, this);
        SDL_StartTextInput();
        watching_ = true;
    }
}

void PlatformLoginMenu::OnHideBefore() {
    if (!watching_) return;
    // SDL finds the watch by function and user data together, so both must match the pair that was
    // added.
    SDL_DelEventWatch(&PlatformLoginMenu::WatchKeys, this);
    SDL_StopTextInput();
    watching_ = false;
}

// A menu destroyed while showing must drop its watch as well, or SDL would call WatchKeys with a
// dangling pointer.
void PlatformLoginMenu::OnDestroy() { OnHideBefore(); }

// Runs inside SDL's event pumping on the main thread; the keys are applied at the next Update.
int PlatformLoginMenu::WatchKeys(void* self, SDL_Event* event) {
    auto* menu = static_cast<PlatformLoginMenu*>(self);
    if (event->type == SDL_TEXTINPUT) {
        // The size is tested before appending, so the last accepted event may carry the text past
        // 256 bytes.
        if (menu->pendingText_.size() < 256) menu->pendingText_ += event->text.text;
    } else if (event->type == SDL_KEYDOWN) {
        SDL_Keycode key = event->key.keysym.sym;
        if (key == SDLK_BACKSPACE) ++menu->pendingBackspaces_;
        else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) menu->pendingSubmit_ = true;
    }
    // SDL ignores the result of an event watch; the event goes on to the queue either way.
    return 1;
}

void PlatformLoginMenu::Update(float dt) {
    // Backspaces come first, then text, then Enter, so a submit includes what was typed in the
    // same frame.
    for (; pendingBackspaces_ > 0; --pendingBackspaces_) Backspace();
    if (!pendingText_.empty()) {
        TypeText(pendingText_);
        pendingText_.clear();
    }
    if (pendingSubmit_) {
        // Cleared before the call, so one press of Enter submits once even when the nickname is
        // turned down.
        pendingSubmit_ = false;
        Submit();
    }
    caretTime_ += dt;
    if (caretTime_ >= 1.0f) caretTime_ -= 1.0f;
    ShowTyped();
}

void PlatformLoginMenu::TypeText(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1;
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The first byte tells the length of the character: 0xE4 means three bytes, a plain letter
        // one.
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        std::string character = utf8.substr(i, len);
        i += len;
        // Characters that fitted before the limit stay; the rest of the text is dropped.
        if (CharacterCount(typed_) >= kMaxCharacters) {
            ShowProblem(Text("nickname.tooLong"));
            return;
        }
        // Control characters such as tab or newline are left out.
        if (static_cast<unsigned char>(character[0]) < 0x20) continue;
        typed_ += character;
    }
    ShowProblem("");
}

void PlatformLoginMenu::Backspace() {
    // Takes bytes off the end up to and including a first byte: for E4 B8 AD it removes AD, B8,
    // then E4 and stops.
    while (!typed_.empty()) {
        unsigned char c = static_cast<unsigned char>(typed_.back());
        typed_.pop_back();
        if ((c & 0xC0) != 0x80) break;  // the first byte of the character
    }
    ShowProblem("");
}

void PlatformLoginMenu::Submit() {
    IPlatformScreens* platform = Platform();
    if (!platform) return;
    if (auto problem = platform->SubmitNickname(typed_)) {
        ShowProblem(*problem);
        return;
    }
    Hide();
}

void PlatformLoginMenu::QuitLogin() {
    if (IPlatformScreens* platform = Platform()) platform->CancelLogin();
    Hide();
}

void PlatformLoginMenu::ShowTyped() {
    if (!nicknameText) return;
    // A blinking caret says where the typing goes.
    nicknameText->SetText(typed_ + (caretTime_ < 0.5f ? "|" : " "));
}

void PlatformLoginMenu::ShowProblem(const std::string& problem) {
    if (problemText) problemText->SetText(problem);
}

}  // namespace fm
