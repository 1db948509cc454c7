// Feeds arbitrary bytes to the readers of preset files, preset texts and the cloud
// preset service's replies. A reader either gives exactly one record or nothing.
#include "presets/CloudPresets.h"
#include "presets/PresetFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = textFromBytes (data, size);

    for (auto& model : Presets::allModels())
    {
        const auto file = Presets::parsePresetFile (data, size, model);
        if (file.ok() != (file.bytes.size() == (size_t) model.recordSize) || (! file.ok() && ! file.bytes.empty()))
            abort();

        const auto parsed = Presets::parsePresetText (text, model);
        if (parsed.ok() != (parsed.bytes.size() == (size_t) model.recordSize) || (! parsed.ok() && ! parsed.bytes.empty()))
            abort();
        if (parsed.ok() && model.form == Presets::ValueForm::signedByte)
        {
            // A text that reads writes back to the same bytes.
            const auto again = Presets::parsePresetText (
                Presets::toPresetText (parsed.bytes.data(), parsed.bytes.size(), model.form), model);
            if (! again.ok() || again.bytes != parsed.bytes)
                abort();
        }
    }

    WebResponse response;
    response.opened = true;
    response.statusCode = 200;
    response.body = text;
    const auto list = CloudPresets::readListReply (response);
    if (list.outcome != CloudPresets::Outcome::ok && ! list.presets.empty())
        abort();
    for (auto& p : list.presets)
    {
        if (p.id.isEmpty() || ! p.id.containsOnly ("0123456789"))
            abort();
        // A downloaded preset's text is read as one the user pasted.
        for (auto& model : Presets::allModels())
        {
            const auto parsed = Presets::parsePresetText (p.data, model);
            if (parsed.ok() != (parsed.bytes.size() == (size_t) model.recordSize))
                abort();
        }
    }
    (void) CloudPresets::readSaveReply (response);
    (void) CloudPresets::readDeleteReply (response);
    (void) CloudPresets::isValidPresetName (text);
    return 0;
}
