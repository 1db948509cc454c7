// MainComponent: the stored sign-in at start-up.
#include "MainComponent.h"

#include "account/SignInStorage.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/WebClient.h"

namespace
{
// The translated form with "%1", "%2" ... replaced by the values, in one pass: a value
// that holds "%2" itself (a folder's name may) stays as it is.
juce::String fillIn (const juce::String& form, std::initializer_list<juce::String> values)
{
    juce::String out;
    for (auto p = form.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '%' && *p >= '1' && *p < (juce::juce_wchar) ('1' + values.size()))
            out << values.begin()[(size_t) (p.getAndAdvance() - '1')];
        else
            out << juce::String::charToString (c);
    }
    return out;
}

// Why the stored sign-in did not take the change, in parentheses, in the screen's
// language. A folder that refused is named with its path: the file itself may well be
// writable, and the user has the folder to look at.
juce::String whyNotStored (const SignInProperties& stored)
{
    const auto cause = juce::translate (stored.lastWriteProblem());
    const auto folder = stored.storedFileName().getParentDirectory().getFullPathName();
    switch (stored.lastWriteFolderRefusal())
    {
        case FolderRefusal::notWritable:
            return fillIn (TRANS ("(its folder %1 cannot be written to: %2)"), { folder, cause });
        case FolderRefusal::notCreated:
            return fillIn (TRANS ("(its folder %1 cannot be created: %2)"), { folder, cause });
        case FolderRefusal::none:
            break;
    }
    return fillIn (TRANS ("(%1)"), { cause });
}
} // namespace

// Opens "user.properties" and restores the signed-in state; an expired access
// token is exchanged for a new one first (this blocks for at most the request's
// time-out). Any failure leaves the user signed out, silently. A new token that
// cannot be stored is used for this run, and the user is told.
void MainComponent::restoreSignInState()
{
    userProperties = std::make_unique<SignInProperties> (SignInProperties::defaultFile());

    const auto restored = SignIn::restore (*userProperties, WebClient::get(), Settings::serviceAddresses().account,
                                           Platform::get().clock);
    if (! restored.signedIn)
        return;
    if (restored.refreshed)
        tellWhenSignInNotStored (false);

    accessToken = restored.token;
    signedIn = 1;
    userName = restored.user;
    userMenu.setText (restored.user, juce::sendNotificationAsync);
}

void MainComponent::tellWhenSignInNotStored (bool signedOut)
{
    auto* stored = dynamic_cast<SignInProperties*> (userProperties.get());
    if (stored == nullptr)
        return;
    // After a sign-out only a token left in the file matters: a sign-in that was never
    // stored (the user heard so then) leaves nothing behind.
    if (signedOut ? ! stored->valuesInFile().containsKey ("token") : stored->lastWriteSucceeded())
        return;
    const auto what = signedOut ? TRANS ("Signed out for now, but the sign-in stays stored, so the next start signs in again:")
                                : TRANS ("Signed in for now, but the sign-in cannot be stored, so you will not stay signed in:");
    Platform::get().alerts.showNotice ({}, what + "\n" + stored->storedFileName().getFullPathName() + "\n" + whyNotStored (*stored),
                                       TRANS ("OK"));
}
