// MainComponent: the stored sign-in at start-up.
#include "MainComponent.h"

#include "account/SignInStorage.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/WebClient.h"

// Opens "user.properties" and restores the signed-in state; an expired access
// token is exchanged for a new one first (this blocks for at most the request's
// time-out). Any failure leaves the user signed out, silently.
void MainComponent::restoreSignInState()
{
    userProperties = std::make_unique<SignInProperties> (SignInProperties::defaultFile());

    const auto restored = SignIn::restore (*userProperties, WebClient::get(), Settings::serviceAddresses().account,
                                           Platform::get().clock);
    if (! restored.signedIn)
        return;

    accessToken = restored.token;
    signedIn = 1;
    userName = restored.user;
    userMenu.setText (restored.user, juce::sendNotificationAsync);
}
