#pragma once

#include "Catalogue.h"
#include "DevicePainting.h"
#include "Painting.h"

// The main window's pictures, family by family. Each adds its own entries.
namespace PictureCatalogue
{
void addChromePictures (std::vector<Pictures::Entry>& entries);
void addPlexaPictures (std::vector<Pictures::Entry>& entries);
void addMotePictures (std::vector<Pictures::Entry>& entries);
void addKsrPictures (std::vector<Pictures::Entry>& entries);
void addOrvexPictures (std::vector<Pictures::Entry>& entries);
void addHaldorPictures (std::vector<Pictures::Entry>& entries);

// A glow painter: the selected glow, or the hover glow at about half its opacity.
Pictures::Painter glowPainter (std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)> shape,
                               juce::Colour accent, bool hover);

// The device picture of this name, drawn from the section tables.
Pictures::Painter devicePainter (const char* picture, DevicePainting::Style style, DevicePainting::Decor decor = {});

// The glow picture of this name in the shape of its section.
Pictures::Painter sectionGlow (const char* picture, juce::Colour accent, bool hover);
} // namespace PictureCatalogue
