#pragma once

#include "../Pictures.h"
#include <vector>

namespace PictureCatalogue
{
// Every picture of the program. Each family's painters add their own entries.
const std::vector<Pictures::Entry>& all();

void addMainWindowPictures (std::vector<Pictures::Entry>& entries);
void addMotePagePictures (std::vector<Pictures::Entry>& entries);
void addMoteTwoPagePictures (std::vector<Pictures::Entry>& entries);
void addPlexa49PagePictures (std::vector<Pictures::Entry>& entries);
void addHaldorPagePictures (std::vector<Pictures::Entry>& entries);
void addKsrPagePictures (std::vector<Pictures::Entry>& entries);
void addPlexa25PagePictures (std::vector<Pictures::Entry>& entries);
void addLumoPagePictures (std::vector<Pictures::Entry>& entries);
void addOrvexPagePictures (std::vector<Pictures::Entry>& entries);
void addVelocityPictures (std::vector<Pictures::Entry>& entries);

// A picture name made at run time, kept as long as the catalogue.
const char* keep (const juce::String& name);
} // namespace PictureCatalogue
