#pragma once

#include <juce_core/juce_core.h>

// What the "User Center" account window asks of the window that opens it, for the
// account window's whole life. The window implements it.
class AccountWindowHost
{
public:
    virtual ~AccountWindowHost() = default;

    // The model list's text (the window's accent colour follows the model).
    virtual juce::String selectedModelText() const = 0;
    // Ends a sign-in that the service accepted: the cloud list with the new token, the
    // token and user stored (never a password), the user text remembered in the named
    // file, our dialogs closed. False when the cloud service answered with its error
    // page: then nothing is stored and the window stays.
    virtual bool completeSignIn (const juce::String& user, const juce::String& token,
                                 const char* rememberedFileName) = 0;
};
