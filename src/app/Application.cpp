#include "Application.h"

#include "platform/Platform.h"
#include "resources/Fonts.h"
#include "resources/Language.h"

void prepareProgramWideState()
{
    Fonts::installAsDefault();

    // One language choice for the whole program: exactly "CN" loads the Chinese
    // table; a missing table keeps English.
    auto& platform = Platform::get();
    if (platform.countryCode == "CN")
        Language::load (platform.folders.findDataFile (Language::chineseFileName));
}

ZorvankaControllerEditorApplication::~ZorvankaControllerEditorApplication()
{
    mainWindow.reset();
}

void ZorvankaControllerEditorApplication::initialise (const juce::String&)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        std::fputs ("Tonmesa needs a display. Without one, run it under xvfb-run (xvfb-run -a make run).\n", stderr);
        setApplicationReturnValue (1);
        quit();
        return;
    }

    prepareProgramWideState();
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
    mainWindow->setResizable (true, true);
    mainWindow->setBounds (mainWindow->getX(), mainWindow->getY(), 1050, 580);
}

void ZorvankaControllerEditorApplication::shutdown()
{
    mainWindow.reset();
}
