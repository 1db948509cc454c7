// MainComponent: the account window and the end of a sign-in.
#include "MainComponent.h"

#include "account/SignInStorage.h"
#include "account/AccountService.h"
#include "account/Window2Component.h"
#include "platform/Platform.h"
#include "platform/Settings.h"

void MainComponent::openAccountWindow()
{
    auto* content = new Window2Component (*this);
    content->setSize (730, 440);
    dialogLaunchOptions.content.setOwned (content);
    dialogLaunchOptions.dialogTitle = TRANS ("User Center");
    dialogLaunchOptions.dialogBackgroundColour = juce::Colour (0x00ffffff);
    dialogLaunchOptions.escapeKeyTriggersCloseButton = true;
    dialogLaunchOptions.useNativeTitleBar = true;
    dialogLaunchOptions.resizable = false;

    // The window keeps JUCE's own look: it may outlive this component by a moment (a
    // dismissed modal window is deleted later), so it holds nothing of ours.
    showDialog();
}

bool MainComponent::completeSignIn (const juce::String& user, const juce::String& token,
                                    const char* rememberedFileName)
{
    cloudPresetCount = 0;
    cloudPresets.clear();
    if (deviceSerialNumber.isEmpty())
        deviceSerialNumber = CloudPresets::unknownSerialNumber;

    // The list of this account's presets, with the token of this sign-in.
    auto account = cloudAccount();
    account.token = token;
    const auto reply = CloudPresets::readListReply (WebClient::get().perform (CloudPresets::listRequest (account)));
    if (reply.outcome == CloudPresets::Outcome::errorPage)
    {
        Platform::get().alerts.showNotice ({}, TRANS ("Please connect the device"), TRANS ("OK"));
        sourceListBox.updateContent();
        return false;
    }
    // Without an answer the sign-in still completes, with no cloud rows.
    if (reply.outcome == CloudPresets::Outcome::ok)
        cloudPresets = reply.presets;
    cloudPresetCount = (int) cloudPresets.size();
    sourceListBox.updateContent();

    userName = user;
    accessToken = token;

    // The token, its expiry and the user, in one atomic write; no password, hashed or not.
    if (userProperties != nullptr)
    {
        juce::StringPairArray values;
        values.set ("user", user);
        values.set ("token", token);
        values.set ("expirationTime", juce::String (Platform::get().clock.nowMillis() + SignIn::tokenLifetimeMs));
        if (auto* stored = dynamic_cast<SignInProperties*> (userProperties.get()))
            stored->setValues (values);
        else
            for (int i = 0; i < values.size(); ++i)
                userProperties->setValue (values.getAllKeys()[i], values.getAllValues()[i]);
        userProperties->saveIfNeeded();
        tellWhenSignInNotStored (false);
    }

    signInButton.setVisible (false);
    const auto modelText = modelSelector.getText();
    if (modelText.trim().isNotEmpty() && ComboboxLookAndFeel::modelFamilyColour (modelText).has_value())
        applyUserMenuLook (modelText);
    userMenu.setText (userName, juce::sendNotificationAsync);
    userMenu.setVisible (true);
    cloudNewButton.setEnabled (true);
    signedIn = 1;
    if (Presets::formatOf (modelText) != nullptr)
        cloudSaveButton.setEnabled (selectedPresetRow >= builtInPresetCount());

    Account::writeRemembered (rememberedFileName, user);

    // The account window and any other dialog of ours close; the main window stays.
    closeTrackedDialogs();
    return true;
}
