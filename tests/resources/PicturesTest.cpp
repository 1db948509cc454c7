#include "resources/Pictures.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

TEST (Pictures, EveryCataloguedNameResolvesAtItsNominalSize)
{
    auto names = Pictures::allNames();
    ASSERT_FALSE (names.isEmpty());
    for (auto& name : names)
    {
        auto nominal = Pictures::nominalBounds (name);
        ASSERT_GT (nominal.getWidth(), 0) << name;
        ASSERT_GT (nominal.getHeight(), 0) << name;
        auto image = Pictures::get (name);
        ASSERT_TRUE (image.isValid()) << name;
        if (juce::jmax (nominal.getWidth(), nominal.getHeight()) <= Pictures::maxDrawnSide)
            EXPECT_EQ (image.getBounds(), nominal) << name;
        else
        {
            EXPECT_EQ (juce::jmax (image.getWidth(), image.getHeight()), Pictures::maxDrawnSide) << name;
            // Same aspect ratio, to the rounding of one pixel.
            EXPECT_NEAR (image.getHeight(), (double) nominal.getHeight() * image.getWidth() / nominal.getWidth(), 1.0) << name;
        }
        EXPECT_GT (testing_support::countPixelsDifferentFrom (image, juce::Colours::transparentBlack), 0)
            << name << " is empty";
    }
}

TEST (Pictures, NamesTheMainWindowUses)
{
    EXPECT_EQ (Pictures::nominalBounds ("panel_white"), juce::Rectangle<int> (1260, 263));
    EXPECT_EQ (Pictures::nominalBounds ("px49_keyboard"), juce::Rectangle<int> (1145, 191));
    EXPECT_FALSE (Pictures::get ("no such picture").isValid());
    EXPECT_TRUE (Pictures::nominalBounds ("no such picture").isEmpty());
}

TEST (Pictures, CachedImageIsTheSameObject)
{
    auto a = Pictures::get ("panel_white");
    auto b = Pictures::get ("panel_white");
    EXPECT_EQ (a.getPixelData(), b.getPixelData());
}
