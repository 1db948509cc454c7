#include "FamilyPictures.h"
#include "PictureNames.h"

using namespace Painting;

namespace
{
[[maybe_unused]] void placeholder (juce::Graphics& g, juce::Rectangle<float> a)
{
    body (g, a);
}

[[maybe_unused]] void placeholderKeyboard (juce::Graphics& g, juce::Rectangle<float> a)
{
    body (g, a);
    keys (g, a.reduced (a.getWidth() * 0.05f, a.getHeight() * 0.2f).withTrimmedTop (a.getHeight() * 0.2f), 29);
}
} // namespace

namespace PictureCatalogue
{
void addChromePictures (std::vector<Pictures::Entry>& e)
{
    e.push_back ({ PictureNames::panelWhite, 1260, 263, placeholder });
    e.push_back ({ PictureNames::panelWhitePx25, 566, 395, placeholder });
    e.push_back ({ PictureNames::dividerLine, 1857, 1, placeholder });
    e.push_back ({ PictureNames::makerLogo, 490, 64, placeholder });
    e.push_back ({ PictureNames::menuIcon, 40, 27, placeholder });
    e.push_back ({ PictureNames::productLogo, 614, 170, placeholder });
    e.push_back ({ PictureNames::usbPlug, 524, 524, placeholder });
    e.push_back ({ PictureNames::userAvatar, 50, 50, placeholder });
    e.push_back ({ PictureNames::sendButtonEnglish, 136, 127, placeholder });
    e.push_back ({ PictureNames::sendButtonChinese, 136, 127, placeholder });
    e.push_back ({ PictureNames::readButtonEnglish, 136, 127, placeholder });
    e.push_back ({ PictureNames::readButtonChinese, 136, 127, placeholder });
    e.push_back ({ PictureNames::exportButtonEnglish, 136, 127, placeholder });
    e.push_back ({ PictureNames::exportButtonChinese, 136, 127, placeholder });
    e.push_back ({ PictureNames::importButtonEnglish, 136, 127, placeholder });
    e.push_back ({ PictureNames::importButtonChinese, 136, 127, placeholder });
    e.push_back ({ PictureNames::cloudNewButtonEnglish, 136, 127, placeholder });
    e.push_back ({ PictureNames::cloudNewButtonChinese, 136, 127, placeholder });
    e.push_back ({ PictureNames::cloudSaveButtonEnglish, 136, 127, placeholder });
    e.push_back ({ PictureNames::cloudSaveButtonChinese, 136, 127, placeholder });
}
} // namespace PictureCatalogue
