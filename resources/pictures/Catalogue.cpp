/*
 * Builds the full picture list once, on first use, from each family's adders in a fixed order, and
 * keeps picture names made at run time alive.
 */
#include "Catalogue.h"

#include <deque>
#include <string>

namespace PictureCatalogue
{
const std::vector<Pictures::Entry>& all()
{
    static const auto entries = []
    {
        std::vector<Pictures::Entry> e;
        addMainWindowPictures (e);
        addMotePagePictures (e);
        addMoteTwoPagePictures (e);
        addPlexa49PagePictures (e);
        addHaldorPagePictures (e);
        addKsrPagePictures (e);
        addPlexa25PagePictures (e);
        addLumoPagePictures (e);
        addOrvexPagePictures (e);
        addVelocityPictures (e);
        return e;
    }();
    return entries;
}

// A deque never moves its elements when one is appended, so pointers returned earlier stay valid;
// a repeated name is stored again.
const char* keep (const juce::String& name)
{
    static std::deque<std::string> names;
    names.push_back (name.toStdString());
    return names.back().c_str();
}
} // namespace PictureCatalogue
