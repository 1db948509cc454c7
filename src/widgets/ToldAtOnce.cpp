#include "ToldAtOnce.h"

namespace
{
// A value that tells its listeners before setValue returns.
class ToldAtOnce final : public juce::Value::ValueSource
{
public:
    explicit ToldAtOnce (const juce::var& initial) : value (initial) {}

    juce::var getValue() const override { return value; }

    void setValue (const juce::var& newValue) override
    {
        if (newValue.equalsWithSameType (value))
            return;
        value = newValue;
        sendChangeMessage (true);
    }

private:
    juce::var value;
};

// The control hears of the swap at once and finds its text or value unchanged.
void swapSource (juce::Value& v)
{
    v.referTo (juce::Value (new ToldAtOnce (v.getValue())));
}
} // namespace

void jux::tellTextAtOnce (juce::Label& label)
{
    swapSource (label.getTextValue());
}

void jux::tellValueAtOnce (juce::Slider& slider)
{
    swapSource (slider.getValueObject());
}
