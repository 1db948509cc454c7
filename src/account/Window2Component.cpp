/*
 * Provides the content of the account window, where one set of child components serves four
 * screens: password sign-in, code sign-in, registration and password reset. The constructor builds
 * and styles every child, then posts a click on the sign-in tab; buttonClicked routes each click
 * either to enterScreen, which reshows and moves the shared children from one table row per
 * screen, or to a command. Each command blocks on a web request and then shows a notice, a bubble
 * next to a field, or the code countdown. Three members are shared by all of these: screen,
 * accountMode and codeCountdown.
 */
#include "Window2Component.h"

#include "account/AccountWindowHost.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "resources/Language.h"

namespace
{
// Grey used for field text, outlines and placeholders, and for the text of a tab that is not
// selected.
const juce::Colour grey (0xff858585);
const juce::Colour iconGrey (0xffa2a2a2);
// Mask character for the password field; giving setPasswordCharacter a 0 instead shows the typed
// text plainly.
const juce::juce_wchar bullet = 0x2022;

// Every text in the window is drawn with this plain font; only the height and the extra kerning
// change.
juce::Font textFont (float height, float kerning)
{
    return juce::Font (height, juce::Font::plain).withExtraKerningFactor (kerning);
}

// The name and the component ID are set to the same string. The focused outline is the same grey
// as the normal one, so focus does not change the frame. Registering the owner as key listener
// sends a Return typed here to keyPressed (key, origin), with this field as origin. The look and
// feel must outlive the field, so the destructor detaches it.
void styleField (juce::TextEditor& field, const char* name, const char* placeholder, Window2Component& owner,
                 juce::LookAndFeel& lf)
{
    field.setName (name);
    field.setComponentID (name);
    field.setFont (textFont (13.5f, 0.01f));
    field.setColour (juce::TextEditor::textColourId, grey);
    field.setColour (juce::TextEditor::outlineColourId, grey);
    field.setColour (juce::TextEditor::focusedOutlineColourId, grey);
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field.setTextToShowWhenEmpty (placeholder, grey);
    field.setOpaque (false);
    field.setBorder (juce::BorderSize<int> (7, 5, 0, 0));
    field.addKeyListener (&owner);
    field.setLookAndFeel (&lf);
}

// The picture is used for the normal, over and down states: 0.965 opacity when idle, full opacity
// when hovered or pressed, and a translucent overlay when pressed. Images rescale with the button
// and keep their proportions.
void stylePictureButton (juce::ImageButton& b, const char* text, const juce::Image& picture)
{
    b.setButtonText (text);
    b.setComponentID (text);
    b.setImages (false, true, true, picture, 0.965f, {}, picture, 1.0f, {}, picture, 1.0f,
                 juce::Colour (0x42424242));
}

// A link never takes keyboard focus, so clicking it leaves the caret in the field being typed in.
void styleLink (juce::TextButton& b, const juce::String& text, juce::LookAndFeel& lf)
{
    b.setButtonText (text);
    b.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    b.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    b.setLookAndFeel (&lf);
    b.setWantsKeyboardFocus (false);
    b.setMouseClickGrabsKeyboardFocus (false);
}

// Without an accent, the on-colour is left at the look and feel's default.
void styleTab (juce::TextButton& b, const juce::String& text, juce::LookAndFeel& lf, std::optional<juce::Colour> accent)
{
    b.setButtonText (text);
    b.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    if (accent)
        b.setColour (juce::TextButton::buttonOnColourId, *accent);
    b.setColour (juce::TextButton::textColourOffId, grey);
    b.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    b.setLookAndFeel (&lf);
    // All three tabs share radio group 42, so turning one on turns the other two off.
    b.setRadioGroupId (42);
    b.setClickingTogglesState (true);
}

// The label neither edits nor catches mouse clicks, so clicks fall through to whatever lies under
// it.
void styleTextLabel (juce::Label& l, const juce::String& text, juce::Colour colour)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (textFont (18.0f, 0.02f));
    l.setColour (juce::Label::textColourId, colour);
    l.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    l.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    l.setJustificationType (juce::Justification::centredLeft);
    l.setEditable (false);
    l.setInterceptsMouseClicks (false, false);
}

// The comparisons are exact and case-sensitive, so each listed spelling matches only itself;
// "MOTE" and "MOTE " are separate entries.
bool isCyanModel (const juce::String& t) { return t == "KS4" || t == "KS6" || t == "KS8" || t == "KS8H"; }
bool isOrangeModel (const juce::String& t)
{
    return t == "Plexa 49" || t == "Plexa 25" || t == "Lumo Series" || t == "MOTE" || t == "MOTE " || t == "MOTE+"
           || t == "Orvex" || t == "Haldor";
}
} // namespace

// Fields, links and tabs get their styles here, but most positions and visibilities are set again
// by enterScreen once the first tab click arrives.
Window2Component::Window2Component (AccountWindowHost& mc) : host (mc)
{
    // The first screen comes a moment later, as a click on the sign-in tab.
    juce::Timer::callAfterDelay (20, [self = juce::Component::SafePointer<Window2Component> (this)]
                                 {
                                     // The SafePointer becomes null if the window is deleted
                                     // within the 20 ms, and the click is then skipped. The click
                                     // reaches buttonClicked, which calls enterScreen
                                     // (passwordSignIn) and fills in the remembered user name.
                                     if (self != nullptr)
                                         self->signInTab.triggerClick();
                                 });
    // With itself as a key listener, keys sent to the window also reach the two-argument
    // keyPressed, where an origin of this window matches no field.
    addKeyListener (this);

    const auto modelText = host.selectedModelText();
    const bool chinese = Language::isChinese();
    // Models in neither list leave accent empty, so the two main tabs keep the default on-colour
    // and the welcome badge gets no image.
    std::optional<juce::Colour> accent;
    if (isCyanModel (modelText))
        accent = juce::Colour (0xff00eaff);
    else if (isOrangeModel (modelText))
        accent = juce::Colour (0xffde7200);

    addAndMakeVisible (resetTab);
    // The reset tab gets this accent whatever the model is. It is reached through
    // forgotPasswordButton, which triggers a click on it.
    styleTab (resetTab, TRANS ("Register"), tabLookAndFeel, juce::Colour (0xff00eaff));

    addAndMakeVisible (sidePicture);
    sidePicture.setImage (AccountPictures::sidePicture (350, 445), juce::RectanglePlacement::stretchToFit);
    sidePicture.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (welcomeBadge);
    // The first argument picks the variant of the badge for the models in the first list.
    if (accent)
        welcomeBadge.setImage (AccountPictures::welcomeBadge (isCyanModel (modelText), chinese, 184, 86),
                               juce::RectanglePlacement::stretchToFit);
    welcomeBadge.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (titleLabel);
    styleTextLabel (titleLabel, TRANS ("Sign in now"), juce::Colours::white);
    addAndMakeVisible (countdownLabel);
    // The countdown label starts at "60" and hidden; requestCode shows it and the timer counts it
    // down.
    styleTextLabel (countdownLabel, "60", juce::Colour (0xff00eaff));

    addAndMakeVisible (userField);
    styleField (userField, "Login_username", "USERNAME", *this, fieldLookAndFeel);
    addAndMakeVisible (phoneField);
    styleField (phoneField, "Login_phone", "PHONE/EMAIL", *this, fieldLookAndFeel);
    addAndMakeVisible (codeField);
    styleField (codeField, "Login_VerificationCode", "VERIFICATION CODE", *this, fieldLookAndFeel);
    addAndMakeVisible (passwordField);
    styleField (passwordField, "Login_pass", "PASSWORD", *this, fieldLookAndFeel);
    // The password field starts masked, matching the password sign-in screen that opens first.
    passwordField.setPasswordCharacter (bullet);

    // One arrow image is drawn once and shared by both confirm buttons.
    const auto arrow = AccountPictures::confirmArrow (100, 70);
    for (auto* b : { &revealPasswordButton, &maskPasswordButton, &signInConfirmButton, &registerConfirmButton })
    {
        addAndMakeVisible (*b);
        b->addListener (this);
    }
    stylePictureButton (revealPasswordButton, "Login_NoSie", AccountPictures::eye (true, 29, 17));
    stylePictureButton (maskPasswordButton, "Login_Sie", AccountPictures::eye (false, 27, 16));
    stylePictureButton (signInConfirmButton, "Login_Confirm_Login", arrow);
    stylePictureButton (registerConfirmButton, "Login_Confirm_Registration", arrow);
    // The eye buttons take no focus, so masking or revealing keeps the caret in the password
    // field.
    for (auto* b : { &revealPasswordButton, &maskPasswordButton })
    {
        b->setWantsKeyboardFocus (false);
        b->setMouseClickGrabsKeyboardFocus (false);
    }

    for (auto [b, text] : { std::pair { &forgotPasswordButton, "Forgot Password?" },
                            std::pair { &codeSignInLink, "Verification Code Sign in" },
                            std::pair { &passwordSignInLink, "Password Sign in" }, std::pair { &sendCodeButton, "Send" } })
    {
        addAndMakeVisible (*b);
        styleLink (*b, TRANS (text), fieldLookAndFeel);
        b->addListener (this);
    }
    // The window opens on the password sign-in, which has no code to send: "Send" would
    // lie over "Forgot Password?".
    sendCodeButton.setVisible (false);

    addAndMakeVisible (tabFrame);
    tabFrame.setFont (textFont (13.0f, 0.01f));
    tabFrame.setColour (juce::Label::backgroundColourId, juce::Colour (0xff292929));
    tabFrame.setColour (juce::Label::outlineColourId, grey);
    tabFrame.setJustificationType (juce::Justification::centred);
    tabFrame.setLookAndFeel (&frameLookAndFeel);

    addAndMakeVisible (signInTab);
    styleTab (signInTab, TRANS ("Sign in"), tabLookAndFeel, accent);
    addAndMakeVisible (signUpTab);
    styleTab (signUpTab, TRANS ("Sign Up"), tabLookAndFeel, accent);
    for (auto* t : { &signInTab, &signUpTab, &resetTab })
        t->addListener (this);
    // The sign-in tab is turned on silently; the posted click a moment later does the real screen
    // setup.
    signInTab.setToggleState (true, juce::dontSendNotification);
    setWantsKeyboardFocus (true);

    for (juce::Component* c : std::initializer_list<juce::Component*> { &maskPasswordButton, &codeSignInLink,
                                                                          &passwordSignInLink, &countdownLabel })
        c->setVisible (false);
    // setSize calls resized, which gives every child its first bounds.
    setSize (730, 440);
}

Window2Component::~Window2Component()
{
    // The timer is stopped first so that no tick reaches a window being torn down.
    stopTimer();
    // The look-and-feel members are declared after the widgets, so they are destroyed before them.
    // The widgets are detached here, while both still exist.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &userField, &passwordField, &phoneField, &codeField, &forgotPasswordButton, &codeSignInLink,
             &passwordSignInLink, &sendCodeButton, &tabFrame, &signInTab, &signUpTab, &resetTab })
        c->setLookAndFeel (nullptr);
    for (auto* f : { &userField, &passwordField, &phoneField, &codeField })
        f->removeKeyListener (this);
    removeKeyListener (this);
    // The bubble is deleted while its parent and the field it points at still exist.
    fieldBubble.reset();
}

void Window2Component::paint (juce::Graphics& g)
{
    // Dark fill with a 2-pixel black frame around the whole window.
    g.fillAll (juce::Colour (0xff212121));
    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds(), 2);
}

bool Window2Component::keyPressed (const juce::KeyPress& key)
{
    // With this window as origin no field matches, so this call always returns false and the key
    // goes on to the parent.
    return keyPressed (key, this);
}

// The positions are fixed for the 730 x 440 size. enterScreen moves many of these children per
// screen, and any later call to resized puts them back here.
void Window2Component::resized()
{
    sidePicture.setBounds (0, 0, 350, 445);
    welcomeBadge.setBounds (500, 40, 92, 43);
    titleLabel.setBounds (490, 81, 150, 30);
    userField.setBounds (415, 145, 250, 40);
    passwordField.setBounds (415, 205, 200, 40);
    phoneField.setBounds (445, 145, 250, 40);
    codeField.setBounds (445, 355, 200, 40);
    revealPasswordButton.setBounds (579, 216, 19, 19);
    maskPasswordButton.setBounds (579, 216, 19, 19);
    signInConfirmButton.setBounds (620, 205, 45, 40);
    registerConfirmButton.setBounds (650, 205, 45, 40);
    forgotPasswordButton.setBounds (550, 250, 135, 25);
    codeSignInLink.setBounds (460, 294, 150, 25);
    passwordSignInLink.setBounds (460, 294, 150, 25);
    sendCodeButton.setBounds (570, 250, 135, 25);
    tabFrame.setBounds (415, 322, 250, 58);
    signInTab.setBounds (425, 331, 115, 40);
    signUpTab.setBounds (540, 331, 115, 40);
    resetTab.setBounds (70, 331, 115, 40);
    countdownLabel.setBounds (605, 275, 40, 25);
}

// ---- Screens ---------------------------------------------------------------------------

void Window2Component::enterScreen (Screen s)
{
    // One row describes one screen: which children show, their placeholders and bounds, and the
    // mode that buttonClicked and requestCode read.
    struct Entry
    {
        int mode;
        bool codeLink, passwordLink;
        const char* title;
        const char* userPlaceholder;
        juce::Rectangle<int> user;
        const char* passwordPlaceholder;
        juce::Rectangle<int> password;
        bool masked;
        juce::Rectangle<int> eyes;
        bool signInConfirm, forgot;
        juce::Rectangle<int> title_;
        bool send;
        juce::Rectangle<int> sendBounds;
        bool code;
        juce::Rectangle<int> codeBounds;
        bool registerConfirm;
        juce::Rectangle<int> registerBounds;
        bool phone;
        juce::Rectangle<int> countdown;
    };
    // The rows must stay in the order of the Screen enum, since enterScreen indexes the table by
    // its value. For example, the second row (codeSignIn) sets mode 2, a "PHONE/EMAIL" user field,
    // and a password field that holds the verification code unmasked. It also shows the Send
    // button and the link back to password sign-in.
    static const Entry entries[] = {
        { 1, true, false, "Sign in now", "USERNAME", { 415, 145, 250, 40 }, "PASSWORD", { 415, 205, 200, 40 }, true,
          { 579, 216, 19, 19 }, true, true, { 490, 81, 150, 30 }, false, {}, false, {}, false, {}, false,
          { 575, 212, 40, 25 } },
        { 2, false, true, "Sign in now", "PHONE/EMAIL", { 415, 145, 250, 40 }, "VERIFICATION CODE",
          { 415, 205, 200, 40 }, false, { 579, 216, 19, 19 }, true, false, { 490, 81, 150, 30 }, true,
          { 565, 212, 40, 25 }, false, {}, false, {}, false, { 575, 212, 40, 25 } },
        { 1, false, false, "Create an account", "USERNAME", { 415, 110, 250, 40 }, "PASSWORD", { 415, 215, 250, 40 },
          true, { 629, 226, 19, 19 }, false, false, { 470, 75, 150, 30 }, true, { 565, 275, 40, 25 }, true,
          { 415, 268, 200, 40 }, true, { 620, 268, 45, 40 }, true, { 575, 275, 40, 25 } },
        { 2, false, false, "Reset your password", "PHONE", { 415, 125, 250, 40 }, "NEW PASSWORD",
          { 415, 185, 250, 40 }, true, { 629, 196, 19, 19 }, false, false, { 450, 81, 210, 30 }, true,
          { 565, 252, 40, 25 }, true, { 415, 245, 200, 40 }, true, { 620, 245, 45, 40 }, false, { 575, 253, 40, 25 } },
    };
    const auto& e = entries[(int) s];
    screen = s;
    // accountMode is 1 for password sign-in and registration and 2 for code sign-in and reset.
    // signIn treats 2 as sign-in by code; requestCode reads the phone field under 1; the register
    // button resets the password under 2.
    accountMode = e.mode;
    codeSignInLink.setVisible (e.codeLink);
    passwordSignInLink.setVisible (e.passwordLink);
    titleLabel.setText (TRANS (e.title), juce::dontSendNotification);
    titleLabel.setFont (textFont (18.0f, 0.02f));
    titleLabel.setBounds (e.title_);
    userField.setTextToShowWhenEmpty (e.userPlaceholder, grey);
    userField.setBounds (e.user);
    passwordField.setTextToShowWhenEmpty (e.passwordPlaceholder, grey);
    passwordField.setBounds (e.password);
    // A row with masked false, the code screen, shows the code as typed.
    passwordField.setPasswordCharacter (e.masked ? bullet : 0);
    revealPasswordButton.setBounds (e.eyes);
    maskPasswordButton.setBounds (e.eyes);
    revealPasswordButton.setVisible (e.masked);
    // Each screen starts in the masked state, showing only the reveal button, or neither eye when
    // masked is false.
    maskPasswordButton.setVisible (false);
    signInConfirmButton.setVisible (e.signInConfirm);
    // The sign-in confirm button has the same bounds on both screens that show it, so the table
    // does not hold them.
    if (e.signInConfirm)
        signInConfirmButton.setBounds (620, 205, 45, 40);
    forgotPasswordButton.setVisible (e.forgot);
    sendCodeButton.setVisible (e.send);
    if (e.send)
        sendCodeButton.setBounds (e.sendBounds);
    codeField.setVisible (e.code);
    if (e.code)
        codeField.setBounds (e.codeBounds);
    registerConfirmButton.setVisible (e.registerConfirm);
    if (e.registerConfirm)
        registerConfirmButton.setBounds (e.registerBounds);
    phoneField.setVisible (e.phone);
    // The phone field is only shown on registration, between the user field at y 110 and the
    // password field at y 215.
    if (e.phone)
        phoneField.setBounds (415, 163, 250, 40);
    // The countdown is placed on every screen even while hidden, so requestCode only needs to show
    // it.
    countdownLabel.setBounds (e.countdown);

    // Only registration clears the phone field, the only screen that shows it; the three other
    // fields are cleared on every screen change.
    if (s == Screen::registration)
        phoneField.clear();
    userField.clear();
    passwordField.clear();
    codeField.clear();

    // Only the user name, or the phone or e-mail, is remembered; never a password.
    if (s == Screen::passwordSignIn)
        userField.setText (Account::readRemembered (Account::passwordFieldsFile), false);
    else if (s == Screen::codeSignIn)
        userField.setText (Account::readRemembered (Account::codeFieldsFile), false);

    // Leaving a screen stops any running countdown. The row's send flag has already decided
    // whether Send is visible.
    resetCountdown();
}

void Window2Component::resetCountdown()
{
    // Only the label and the timer are reset; callers that want Send back make it visible
    // themselves.
    countdownLabel.setText ("60", juce::dontSendNotification);
    countdownLabel.setVisible (false);
    stopTimer();
    codeCountdown = 60;
}

void Window2Component::setMasked (bool masked)
{
    // When masked, the reveal button shows (its click unmasks); when unmasked, the mask button
    // shows.
    revealPasswordButton.setVisible (masked);
    maskPasswordButton.setVisible (! masked);
    passwordField.setPasswordCharacter (masked ? bullet : 0);
}

bool Window2Component::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    const auto mods = key.getModifiers();
    // Only a bare Return is handled; with any modifier the key is passed on by returning false.
    if (key.getKeyCode() != juce::KeyPress::returnKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown()
        || mods.isCommandDown())
        return false;
    const bool signInScreen = screen == Screen::passwordSignIn || screen == Screen::codeSignIn;
    if (signInScreen && (origin == &userField || origin == &passwordField))
    {
        // The toggle flips without notification. triggerClick posts the click, so signIn runs
        // after this handler has returned true.
        signInConfirmButton.setToggleState (! signInConfirmButton.getToggleState(), juce::dontSendNotification);
        signInConfirmButton.triggerClick();
        return true;
    }
    // On the registration and reset screens Return confirms the screen's form.
    if (! signInScreen && (origin == &userField || origin == &passwordField || origin == &phoneField
                           || origin == &codeField))
    {
        // The register button's click does registration when accountMode is 1 and password reset
        // when it is 2.
        registerConfirmButton.triggerClick();
        return true;
    }
    return false;
}

void Window2Component::timerCallback()
{
    // requestCode starts ticks once a second with the count at 60. The first tick shows 59; the
    // sixtieth shows 0, brings back Send and resets the label to a hidden "60".
    --codeCountdown;
    countdownLabel.setText (juce::String (codeCountdown), juce::dontSendNotification);
    if (codeCountdown <= 0)
    {
        sendCodeButton.setVisible (true);
        resetCountdown();
    }
}

void Window2Component::showFieldBubble (juce::Component& field, const juce::String& message)
{
    // Replacing the pointer deletes any bubble still shown, so only one is shown at a time; 150 is
    // the fade time in milliseconds.
    fieldBubble = std::make_unique<juce::BubbleMessageComponent> (150);
    addChildComponent (*fieldBubble);
    juce::AttributedString text;
    text.append (message, textFont (14.0f, 0.0f), juce::Colours::white);
    text.setJustification (juce::Justification::centred);
    // The bubble stays 4 seconds, a mouse click removes it early, and it does not delete itself,
    // since fieldBubble owns it.
    fieldBubble->showAt (&field, text, 4000, true, false);
}

void Window2Component::buttonClicked (juce::Button* b)
{
    // The forgot-password link and the password sign-in link click a tab instead of calling
    // enterScreen. This turns the matching radio tab on as well. The code sign-in link has no tab
    // of its own.
    if (b == &signInTab)
        enterScreen (Screen::passwordSignIn);
    else if (b == &signUpTab)
        enterScreen (Screen::registration);
    else if (b == &forgotPasswordButton)
        resetTab.triggerClick();
    else if (b == &codeSignInLink)
        enterScreen (Screen::codeSignIn);
    else if (b == &passwordSignInLink)
        signInTab.triggerClick();
    else if (b == &resetTab)
        enterScreen (Screen::passwordReset);
    else if (b == &maskPasswordButton)
        setMasked (true);
    else if (b == &revealPasswordButton)
        setMasked (false);
    else if (b == &signInConfirmButton)
    {
        // accountMode is only ever 1 or 2, set from the table rows.
        if (accountMode == 1 || accountMode == 2)
            signIn (accountMode == 2);   // may delete this window: nothing after it
    }
    else if (b == &sendCodeButton)
        requestCode();
    else if (b == &registerConfirmButton)
    {
        if (accountMode == 1)
            registerUser();
        else if (accountMode == 2)
            resetUserPassword();
    }
}

// ---- Commands --------------------------------------------------------------------------

void Window2Component::showMessage (const juce::String& message)
{
    // The notice has an empty title and a single OK button.
    Platform::get().alerts.showNotice ({}, message, TRANS ("OK"));
}

void Window2Component::showFailure (const Account::Reply& reply)
{
    // noAnswer gets the network text. A garbage reply, or one with an empty message, gets the
    // unreadable text. Any other failure shows the service's message untranslated.
    if (reply.outcome == Account::Outcome::noAnswer)
        showMessage (TRANS ("Network abnormal, please check your network connection"));
    else if (reply.outcome == Account::Outcome::garbage || reply.message.isEmpty())
        showMessage (TRANS ("The service's answer could not be read"));
    else
        showMessage (reply.message);   // the service's own words
}

void Window2Component::signIn (bool withCode)
{
    const auto user = userField.getText();
    const auto secret = passwordField.getText();
    // On the code screen the password field holds the verification code, so the same two fields
    // serve both kinds of sign-in.
    if (user.isEmpty() || secret.isEmpty())
    {
        showMessage (TRANS (withCode ? "phone number or Verification code cannot be empty"
                                     : "Username or password cannot be empty"));
        return;
    }
    const auto base = Settings::serviceAddresses().account;
    // The request blocks the message thread for up to requestTimeoutMs.
    const auto reply = Account::readSignInReply (WebClient::get().perform (
        withCode ? Account::signInWithCode (base, user, secret, requestTimeoutMs)
                 : Account::signInWithPassword (base, user, secret, requestTimeoutMs)));
    if (reply.outcome != Account::Outcome::ok)
    {
        showFailure (reply);
        return;
    }
    // The host gets the name, the token and which remembered file goes with this kind of sign-in;
    // enterScreen reads that file back.
    host.completeSignIn (user, reply.token,
                         withCode ? Account::codeFieldsFile : Account::passwordFieldsFile);
}

void Window2Component::requestCode()
{
    // Registration (mode 1) takes the address from the phone field. Code sign-in and reset (mode
    // 2) take it from the user field.
    auto& field = accountMode == 1 ? phoneField : userField;
    const auto identifier = field.getText();
    if (identifier.isEmpty())
    {
        showFieldBubble (field, "The phone/email cannot be empty");
        return;
    }
    // Only a text containing '@' is checked as an e-mail; a text without it goes to the service
    // unchecked.
    if (identifier.containsChar ('@') && ! Account::isAcceptedEmail (identifier))
    {
        showMessage (TRANS ("Email account format error"));
        return;
    }
    const auto base = Settings::serviceAddresses().account;
    auto request = accountMode == 1 ? Account::requestRegistrationCode (base, identifier)
                                    : Account::requestSignInCode (base, identifier);
    // The code request uses its own deadline instead of the one passed to the other requests.
    request.timeoutMs = codeRequestTimeoutMs;
    const auto reply = Account::readCodeReply (WebClient::get().perform (request));
    if (reply.outcome != Account::Outcome::ok)
    {
        showFailure (reply);
        return;
    }
    // Send stays hidden until the countdown reaches zero, so no second code can be asked for
    // within the 60 ticks.
    sendCodeButton.setVisible (false);
    countdownLabel.setVisible (true);
    startTimer (1000);
}

void Window2Component::registerUser()
{
    // The fields are checked in this order, and only the first empty one gets a bubble.
    const std::pair<juce::TextEditor*, const char*> checks[] = {
        { &userField, "The Username cannot be empty" },
        { &phoneField, "The phone/email cannot be empty" },
        { &passwordField, "The Password cannot be empty" },
        { &codeField, "The VerificationCode cannot be empty" },
    };
    for (auto& [field, message] : checks)
        if (field->isEmpty())
        {
            showFieldBubble (*field, message);
            return;
        }

    const auto reply = Account::readRegistrationReply (WebClient::get().perform (
        Account::registerAccount (Settings::serviceAddresses().account, userField.getText(), phoneField.getText(),
                                  passwordField.getText(), codeField.getText(), requestTimeoutMs)));
    if (reply.outcome != Account::Outcome::ok)
    {
        showFailure (reply);
        return;
    }
    // After success the form is emptied and Send is shown again, ready for another registration.
    for (auto* f : { &userField, &phoneField, &passwordField, &codeField })
        f->clear();
    resetCountdown();
    sendCodeButton.setVisible (true);
    showMessage ("Registration succeeded");
}

void Window2Component::resetUserPassword()
{
    // No field is checked for emptiness here; the service's reply decides.
    const auto reply = Account::readResetReply (WebClient::get().perform (
        Account::resetPassword (Settings::serviceAddresses().account, userField.getText(), passwordField.getText(),
                                codeField.getText(), requestTimeoutMs)));
    if (reply.outcome == Account::Outcome::noAnswer)
    {
        showFailure (reply);
        return;
    }
    // Every failure other than noAnswer, a garbage reply included, gets this one fixed text
    // instead of the service's message.
    if (reply.outcome != Account::Outcome::ok)
    {
        showMessage ("Please check whether the entered mobile phone or verification code is wrong");
        return;
    }
    // The phone field is not cleared here, since the reset screen hides it.
    for (auto* f : { &userField, &passwordField, &codeField })
        f->clear();
    resetCountdown();
    sendCodeButton.setVisible (true);
    showMessage ("Password  modification succeeded");
}
