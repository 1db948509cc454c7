/*
 * Starts the program: the JUCE start-up macro creates the application object and runs it.
 */
#include "Application.h"

START_JUCE_APPLICATION (ZorvankaControllerEditorApplication)
