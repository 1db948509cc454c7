#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "account/AccountService.h"
#include "widgets/LookAndFeels.h"

class AccountWindowHost;

// The "User Center" window's content: sign-in by password or by verification code,
// registration and password reset, four screens built from one set of children.
// Requests are made on the message thread and block it until their deadline.
class Window2Component : public juce::Component,
                         public juce::Button::Listener,
                         public juce::KeyListener,
                         public juce::Timer
{
public:
    explicit Window2Component (AccountWindowHost& host);
    ~Window2Component() override;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    void timerCallback() override;
    void buttonClicked (juce::Button*) override;

    // Shows a validation text next to the field for four seconds.
    void showFieldBubble (juce::Component& field, const juce::String& message);

    enum class Screen { passwordSignIn, codeSignIn, registration, passwordReset };
    Screen currentScreen() const noexcept { return screen; }

    int codeCountdown = 60;
    int accountMode = 1;
    std::unique_ptr<juce::BubbleMessageComponent> fieldBubble;
    juce::ImageComponent sidePicture;
    juce::ImageComponent welcomeBadge;
    juce::Label titleLabel;
    juce::TextEditor userField;
    juce::TextEditor passwordField;
    juce::ImageButton revealPasswordButton;
    juce::ImageButton maskPasswordButton;
    juce::ImageButton signInConfirmButton;
    juce::TextButton forgotPasswordButton;
    juce::TextButton codeSignInLink;
    juce::TextButton passwordSignInLink;
    juce::Label tabFrame;
    juce::TextButton signInTab;
    juce::TextButton signUpTab;
    juce::TextButton resetTab;
    juce::TextButton sendCodeButton;
    juce::TextEditor codeField;
    juce::TextEditor phoneField;
    juce::ImageButton registerConfirmButton;
    juce::Label countdownLabel;
    SliderLookAndFeel tabLookAndFeel;
    SliderLookAndFeel33 frameLookAndFeel;
    TextbuttonLookAndFeel fieldLookAndFeel;
    AccountWindowHost& host;

    // Deadlines of the requests (tests shorten them).
    int requestTimeoutMs = WebClient::defaultTimeoutMs;
    int codeRequestTimeoutMs = Account::codeRequestTimeoutMs;

private:
    void enterScreen (Screen);
    void resetCountdown();
    void setMasked (bool masked);
    void signIn (bool withCode);
    void requestCode();
    void registerUser();
    void resetUserPassword();
    void showMessage (const juce::String& message);
    void showFailure (const Account::Reply&);

    Screen screen = Screen::passwordSignIn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Window2Component)
};

namespace AccountPictures
{
// Our own drawings for the account window, drawn at the size given.
juce::Image sidePicture (int width, int height);
juce::Image welcomeBadge (bool bar, bool chinese, int width, int height);
juce::Image eye (bool struck, int width, int height);
juce::Image confirmArrow (int width, int height);
} // namespace AccountPictures
