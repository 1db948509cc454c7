#include "MainComponent.h"

#include "resources/Language.h"
#include "velocity/Window3Component.h"

// ---- Language switch -------------------------------------------------------------------
// The program has one language choice. Choosing a language installs its table (the
// built-in English texts when the English table is missing; a missing Chinese table
// keeps the texts in use) and then sets every text of the window and of every page
// that has been built again from its English key.

void MainComponent::chooseLanguage (bool chinese)
{
    const auto file = Platform::get().folders.findDataFile (chinese ? Language::chineseFileName
                                                                    : Language::englishFileName);
    if (! Language::load (file) && ! chinese)
        Language::reset();
    translationFile = Language::currentFile();
    retranslateAll();
}

void MainComponent::retranslateAll()
{
    if (orvxPage != nullptr)
        orvxPage->applyLanguage();
    if (haldorPage != nullptr)
        haldorPage->applyLanguage();

    setTransferButtonPictures();
    resized();   // the transfer row, the header and the pages' bounds by model and language

    noDeviceLabel.setText (TRANS ("NO DEVICE CONNECTED"), juce::dontSendNotification);
    const auto signIn = TRANS ("Sign in");
    if (signInButton.getButtonText() != signIn)
        signInButton.setButtonText (signIn);
    const auto notConnected = TRANS ("Not Connected");
    if (modelSelector.getTextWhenNothingSelected() != notConnected)
        modelSelector.setTextWhenNothingSelected (notConnected);

    if (px49Page != nullptr)
        px49Page->applyLanguage();
    if (px25Page != nullptr)
        px25Page->applyLanguage();
    if (motePage != nullptr)
        motePage->applyLanguage();
    if (moteTwoPage != nullptr)
        moteTwoPage->applyLanguage();
    if (lumoSeriesPage != nullptr)
        lumoSeriesPage->applyLanguage();
    if (ksrPage != nullptr)
        ksrPage->applyLanguage();

    sourceListBox.repaint();   // the built-in preset names

    if (userMenu.indexOfItemId (1) >= 0)
        userMenu.changeItemText (1, TRANS ("Log out"));

    // An open velocity-curve dialog follows as well.
    for (auto& d : trackedDialogs)
        if (auto* window = dynamic_cast<juce::DialogWindow*> (d.getComponent()))
            if (auto* curveDialog = dynamic_cast<Window3Component*> (window->getContentComponent()))
                curveDialog->applyLanguage();
}
