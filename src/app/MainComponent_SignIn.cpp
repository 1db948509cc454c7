// MainComponent: the stored sign-in at start-up.
#include "MainComponent.h"

#include "account/SignInStorage.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/WebClient.h"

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
    Platform::get().alerts.showNotice ({}, what + "\n" + stored->storedFileName().getFullPathName() + "\n("
                                               + juce::translate (stored->lastWriteProblem()) + ")",
                                       TRANS ("OK"));
}
