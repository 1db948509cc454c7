// Every text a user sees, read where it is drawn. The texts are laid out as the
// look-and-feels lay them out (the same fonts, areas, line counts and squeeze), without
// painting, so a walk over a whole window stays quick.
#include "ShownTextChecks.h"

#include "widgets/LookAndFeels.h"

#include <gtest/gtest.h>
#include <regex>

namespace testing_support
{
namespace
{
// One text as it is drawn: the font and area its component's look draws it with.
struct DrawnText
{
    juce::String where, text;
    juce::Font font;
    juce::Rectangle<float> area;   // in the component
    juce::Justification justification;
    int maximumLines;
    float minimumHorizontalScale;
    juce::Rectangle<float> bounds = {};    // the component's own, which it clips its drawing to
    juce::Rectangle<float> visible = {};   // the part of it its parents leave on screen (scrolling aside)
    juce::Point<float> origin = {};           // where the component lies in the root
    juce::Rectangle<float> inked = {};        // where its glyphs are drawn, in the root
    juce::Rectangle<float> onScreen = {};     // in the root: what its parents leave on screen now
    const juce::Component* scrolledBy = nullptr;   // the innermost scrolling view's content it lies in
};

// The toggle buttons of our looks draw their text at most this high (JUCE's own: 15).
float toggleFontLimit (juce::LookAndFeel& lf)
{
    if (dynamic_cast<ChannelSliderLookAndFeel*> (&lf) != nullptr)
        return 16.0f;
    if (dynamic_cast<TextbuttonLookAndFeel*> (&lf) != nullptr || dynamic_cast<ScaleSliderLookAndFeel*> (&lf) != nullptr)
        return 13.0f;
    return 15.0f;
}

// The text a component draws, laid out as its look draws it; none for a component
// that draws no text of its own.
std::optional<DrawnText> drawnTextOf (juce::Component& c, const juce::String& where)
{
    auto& lf = c.getLookAndFeel();
    if (auto* label = dynamic_cast<juce::Label*> (&c))
    {
        if (label->isBeingEdited() || label->getText().trim().isEmpty())
            return std::nullopt;
        const auto font = lf.getLabelFont (*label);
        const auto area = lf.getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds());
        return DrawnText { where, label->getText(), font, area.toFloat(), label->getJustificationType(),
                           juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                           label->getMinimumHorizontalScale() };
    }
    if (auto* button = dynamic_cast<juce::TextButton*> (&c))
    {
        if (button->getButtonText().trim().isEmpty())
            return std::nullopt;
        const auto font = lf.getTextButtonFont (*button, button->getHeight());
        const int yIndent = juce::jmin (4, button->proportionOfHeight (0.3f));
        const int cornerSize = juce::jmin (button->getHeight(), button->getWidth()) / 2;
        const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
        const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button->isConnectedOnLeft() ? 4 : 2));
        const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button->isConnectedOnRight() ? 4 : 2));
        const juce::Rectangle<int> area (leftIndent, yIndent, button->getWidth() - leftIndent - rightIndent,
                                         button->getHeight() - yIndent * 2);
        return DrawnText { where, button->getButtonText(), font, area.toFloat(), juce::Justification::centred, 2, 0.0f };
    }
    if (auto* toggle = dynamic_cast<juce::ToggleButton*> (&c))
    {
        if (toggle->getButtonText().trim().isEmpty())
            return std::nullopt;
        const float fontSize = juce::jmin (0.75f * (float) toggle->getHeight(), toggleFontLimit (lf));
        const auto area = toggle->getLocalBounds().withTrimmedLeft (juce::roundToInt (1.1f * fontSize) + 10).withTrimmedRight (2);
        return DrawnText { where, toggle->getButtonText(), juce::Font (fontSize), area.toFloat(),
                           juce::Justification::centredLeft, 10, 0.0f };
    }
    return std::nullopt;
}

// Every text drawn by a visible component under the root, the root's own included. What
// a scrolling view shows is its whole content: scrolling brings every part of it in.
// Beside that, what is on screen now, and which view's content a text scrolls with.
void collectTexts (juce::Component& root, juce::Component& c, juce::Rectangle<int> clipInRoot,
                   juce::Rectangle<int> onScreen, const juce::Component* scrolledBy, const juce::String& where,
                   std::vector<DrawnText>& out)
{
    if (&c != &root && ! c.isVisible())
        return;
    const auto bounds = root.getLocalArea (&c, c.getLocalBounds());
    if (dynamic_cast<juce::Viewport*> (c.getParentComponent()) == nullptr)   // not the view's window on its content
        clipInRoot = clipInRoot.getIntersection (bounds);
    onScreen = onScreen.getIntersection (bounds);
    if (clipInRoot.isEmpty())
        return;
    if (auto text = drawnTextOf (c, where))
    {
        text->bounds = c.getLocalBounds().toFloat();
        text->visible = c.getLocalArea (&root, clipInRoot).toFloat();
        text->origin = root.getLocalPoint (&c, juce::Point<int>()).toFloat();
        text->onScreen = onScreen.toFloat();
        text->scrolledBy = scrolledBy;
        out.push_back (*text);
    }
    if (dynamic_cast<juce::TextEditor*> (&c) != nullptr)
        return;   // an editor's own text is typed or a number, drawn in its own font
    if (auto* view = dynamic_cast<juce::Viewport*> (&c); view != nullptr && view->getViewedComponent() != nullptr)
    {
        clipInRoot = root.getLocalArea (view->getViewedComponent(), view->getViewedComponent()->getLocalBounds());
        scrolledBy = view->getViewedComponent();
    }
    int index = 0;
    for (auto* child : c.getChildren())
        collectTexts (root, *child, clipInRoot, onScreen, scrolledBy,
                      where + "/" + (child->getName().isNotEmpty() ? child->getName() : juce::String (index++)), out);
}

bool isChinese (juce::juce_wchar ch)
{
    return (ch >= 0x3000 && ch <= 0x9fff) || (ch >= 0xff00 && ch <= 0xffef);
}
} // namespace

bool hasChinese (const juce::String& text)
{
    for (auto ch : text)
        if (isChinese (ch))
            return true;
    return false;
}

// The texts that stay English on a Chinese screen, as the keyboards print them: model
// names, numbers and versions, note names, "CC#"/"PC#" with their numbers and "NONE" on
// the Lumo picture, the names printed on the controls, the language names and the
// maker's web site.
bool keptInEnglish (const juce::String& shown)
{
    const auto text = shown.trim().toStdString();
    static const std::regex kept (
        // numbers, versions, ranges and percentages
        "[-+]?[0-9]+([.:/~-][0-9]+)*(%|V|BPM|T)?"
        "|V?[0-9]+(\\.[0-9]+)+"
        // note names with their octave
        "|[A-G](#|b)?(-?[0-9])?"
        // control and program change numbers, on one line or two, and a disabled touch, as
        // the Lumo picture's labels show them (the page reads its edit panel back from them)
        "|(CC|PC)#\\s*-?[0-9]*|NONE"
        // the models and the program itself
        "|Plexa 49|Plexa 25|KS4|KS6|KS8|KS8H|Lumo Series|MOTE\\+?|Orvex( [468]H?)?|Haldor( [68])?|Tonmesa|TONMESA"
        "|English"
        // the names printed on the keyboards' controls, and the protocols they speak
        "|K[0-9]|T[0-9]|P[0-9]+|PAD[0-9]+|F [0-9]|CC[0-9]*|MCU|HUI|Mackie|MMC|USB"
        // the Lumo's channel-strip controls, by which its page names the selected one
        "|(Solo|Mute|Sel|Fader|VPot) [1-8]( Touch| Rotate| Switch)?|Jog Wheel (Rotate|Switch)"
        "|www\\.[a-z.]+");
    return std::regex_match (text, kept);
}

namespace
{
// The few texts kept in English in one place only: the Haldor's X-knob and control-button
// modes, named as the keyboard names them in every language.
bool keptInEnglishThere (const juce::String& where, const juce::String& text)
{
    const bool haldorMode = where.endsWith ("/Hald_Xknob_font") || where.endsWith ("/Hald_ControlKnobs_font");
    return haldorMode && (text == "Program" || text == "DAW");
}

// What is wrong with one drawn text, if anything.
juce::StringArray problemsOf (DrawnText& d, bool chineseScreen)
{
    juce::StringArray problems;
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (d.font, d.text, d.area.getX(), d.area.getY(), d.area.getWidth(), d.area.getHeight(),
                          d.justification, d.maximumLines, d.minimumHorizontalScale);

    juce::String drawnCharacters;
    float smallest = 1.0e6f;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        auto& g = glyphs.getGlyph (i);
        if (g.isWhitespace())
            continue;
        drawnCharacters << juce::String::charToString (g.getCharacter());
        smallest = juce::jmin (smallest, g.getBounds().getHeight());
    }
    // The ink of the glyphs, as the renderer fills it; the component clips it to its bounds.
    juce::Path outlines;
    glyphs.createPath (outlines);
    const auto ink = outlines.getBounds();
    d.inked = ink + d.origin;
    if (drawnCharacters != d.text.removeCharacters (" \t\r\n"))
        problems.add ("drawn as \"" + drawnCharacters + "\"");
    constexpr float tolerance = 0.5f;   // anti-aliasing
    if (! d.bounds.expanded (tolerance).contains (ink))
        problems.add ("cut: its ink " + ink.toString() + " outside " + d.bounds.toString());
    if (! d.visible.expanded (tolerance).contains (ink.getIntersection (d.bounds)))
        problems.add ("cut by a parent to " + d.visible.toString());
    if (smallest < 8.0f)
        problems.add ("drawn " + juce::String (smallest, 2) + " px high");
    if (chineseScreen && ! hasChinese (d.text) && ! keptInEnglish (d.text) && ! keptInEnglishThere (d.where, d.text))
        problems.add ("English on a Chinese screen");
    if (! chineseScreen && hasChinese (d.text) && d.text != juce::String::fromUTF8 ("\xe4\xb8\xad\xe6\x96\x87"))
        problems.add ("Chinese on an English screen");
    return problems;
}
} // namespace

// Every problem of the texts shown under the root, each named by where it is.
std::vector<TextProblem> findTextProblems (juce::Component& root, const juce::String& screen, bool chineseScreen)
{
    std::vector<DrawnText> texts;
    collectTexts (root, root, root.getLocalBounds(), root.getLocalBounds(), nullptr, screen, texts);
    std::vector<TextProblem> found;
    for (auto& drawn : texts)
        for (auto& p : problemsOf (drawn, chineseScreen))
            found.push_back ({ drawn.where, drawn.text, p });

    // No text is drawn over another: two that scroll together at any scroll position, two
    // that do not where they are on screen now.
    auto inSight = [] (const DrawnText& d, const DrawnText& other)
    { return d.scrolledBy == other.scrolledBy ? d.inked : d.inked.getIntersection (d.onScreen); };
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (inSight (texts[i], texts[j]).reduced (1.0f).intersects (inSight (texts[j], texts[i]).reduced (1.0f)))
                found.push_back ({ texts[i].where, texts[i].text, "drawn over \"" + texts[j].text + "\" (" + texts[j].where + ")" });
    return found;
}

// One line per problem, for the failure message.
std::string describeTextProblems (const std::vector<TextProblem>& found)
{
    juce::StringArray lines;
    for (auto& f : found)
        lines.add (f.where + ": \"" + f.text.replace ("\n", "\\n") + "\" " + f.problem);
    return lines.joinIntoString ("\n").toStdString();
}

void expectTextsReadable (juce::Component& root, const juce::String& screen, bool chineseScreen)
{
    EXPECT_EQ (describeTextProblems (findTextProblems (root, screen, chineseScreen)), "")
        << screen << ": every visible text fits its place, is at least 8 px high and is "
        << (chineseScreen ? "Chinese or kept in English" : "English");
}
} // namespace testing_support
