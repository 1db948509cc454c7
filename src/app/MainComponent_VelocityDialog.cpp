// MainComponent: opening the velocity-curve dialog.
#include "app/MainComponent.h"
#include "platform/Platform.h"
#include "velocity/Window3Component.h"

void MainComponent::openVelocityCurveDialog()
{
    // A dialog that cannot be built is not shown half-built: the user is told instead.
    std::unique_ptr<Window3Component> content;
    try
    {
        content = std::make_unique<Window3Component> (*this, curveGraph, px25CurveGraph);
    }
    catch (const std::exception&)
    {
        Platform::get().alerts.showNotice ({}, TRANS ("The velocity curve cannot be shown"), TRANS ("OK"));
        return;
    }

    content->setSize (730, 510);
    dialogLaunchOptions.content.setOwned (content.release());
    dialogLaunchOptions.dialogTitle = TRANS ("Velocity Curve");
    dialogLaunchOptions.dialogBackgroundColour = juce::Colour (0x42424242);
    dialogLaunchOptions.escapeKeyTriggersCloseButton = true;
    dialogLaunchOptions.useNativeTitleBar = true;
    dialogLaunchOptions.resizable = false;

    // The window keeps JUCE's own look: it may outlive this component by a moment.
    showDialog();
}
