/*
 * Turns a firmware text, or a firmware list's hexadecimal blocks, into an Image whose parts are
 * padded to whole 1024-byte chunks, and decides which parts go to a bootloader. parseFirmwareText
 * splits the text into lines and reads the vendor id, product id, part count and one value per
 * part from fixed header lines. It then joins the remaining lines and cuts them at "=" into each
 * part's hex data. imageFromBlocks applies the same byte conversion to blocks that arrive already
 * separated. rulesForModel, planTransfer and checkBeforeUpgrade all decide by the model text, and
 * every failure gives an error text with no image or plan.
 */
#include "FirmwareImage.h"

namespace Firmware
{
namespace
{
// Only ASCII digits and letters a to f in either case count; a sign, a blank or any other byte
// gives none.
std::optional<int> hexDigit (char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Only blanks and tabs are trimmed, so any other whitespace stays in the field and then fails the
// strict number readers.
std::string_view trimBlanks (std::string_view s)
{
    while (! s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix (1);
    while (! s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix (1);
    return s;
}

// The field after the one separator of a header line; none when the line holds
// the separator not exactly once.
std::optional<std::string_view> fieldAfter (std::string_view line, char separator)
{
    const auto at = line.find (separator);
    // A second separator anywhere after the first refuses the whole line, so "Id:0x1:2" gives none
    // rather than "0x1:2".
    if (at == std::string_view::npos || line.find (separator, at + 1) != std::string_view::npos)
        return std::nullopt;
    return trimBlanks (line.substr (at + 1));
}

// One to four hexadecimal digits, an optional "0x" before them, nothing else.
std::optional<uint16_t> strictHex16 (std::string_view s)
{
    // The prefix is stripped only when digits follow it, so "0x" alone stays two characters and
    // fails at the 'x'. At most four digits keep the value within 0xFFFF, so "0x12345" is refused.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.remove_prefix (2);
    if (s.empty() || s.size() > 4)
        return std::nullopt;
    int value = 0;
    for (char c : s)
    {
        const auto d = hexDigit (c);
        if (! d)
            return std::nullopt;
        value = value * 16 + *d;
    }
    return (uint16_t) value;
}

std::optional<int> strictDecimal (std::string_view s)
{
    // Accepts no sign, prefix or blank, and at most four digits, so the value stays within
    // 0..9999; leading zeros are taken, so "007" gives 7.
    if (s.empty() || s.size() > 4)
        return std::nullopt;
    int value = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

juce::String lineError (int line, const char* what)
{
    return juce::String (NEEDS_TRANS ("The firmware file is damaged:")) + " line " + juce::String (line + 1) + " " + what + ".";
}

// Hexadecimal text to bytes, refusing anything that is not a digit pair.
std::optional<std::vector<uint8_t>> hexToBytes (std::string_view text, juce::String& error, int partIndex)
{
    const auto partName = "part " + juce::String (partIndex + 1);
    if (text.size() % 2 != 0)
    {
        error = juce::String (NEEDS_TRANS ("The firmware file is damaged:")) + " " + partName + " " + NEEDS_TRANS ("has an odd number of digits.");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve (text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2)
    {
        const auto high = hexDigit (text[i]);
        const auto low = hexDigit (text[i + 1]);
        if (! high || ! low)
        {
            error = juce::String (NEEDS_TRANS ("The firmware file is damaged:")) + " " + partName + " " + NEEDS_TRANS ("holds a character that is no hexadecimal digit.");
            return std::nullopt;
        }
        bytes.push_back ((uint8_t) (*high * 16 + *low));
    }
    // An empty text has an even length of zero, passes the odd-length check and is refused here.
    if (bytes.empty())
    {
        error = juce::String (NEEDS_TRANS ("The firmware file has the wrong size:")) + " " + partName + " " + NEEDS_TRANS ("holds no bytes.");
        return std::nullopt;
    }
    // The cap is checked before padding. Padding only fills up the last chunk, so the padded size
    // stays within the same maxChunksPerPart chunks.
    if (bytes.size() > (size_t) maxChunksPerPart * (size_t) chunkBytes)
    {
        error = juce::String (NEEDS_TRANS ("The firmware file has the wrong size:")) + " " + partName + " " + NEEDS_TRANS ("is too large.");
        return std::nullopt;
    }
    // The bootloader takes whole 1024-byte chunks: a part's last chunk may be short,
    // and goes filled up with zeros.
    const auto chunks = (bytes.size() + (size_t) chunkBytes - 1) / (size_t) chunkBytes;
    // Example: 2500 bytes give (2500 + 1023) / 1024 = 3 chunks, so 572 zeros pad the part to 3072
    // bytes, while 2048 bytes stay unchanged.
    bytes.resize (chunks * (size_t) chunkBytes, 0);
    return bytes;
}

bool isKeyboardSeries (const juce::String& modelText)
{
    return modelText == "KS4" || modelText == "KS6" || modelText == "KS8";
}
} // namespace

// The UTF-8 copy is kept in a local so that the string_view passed on stays valid for the whole
// parse.
ParseResult parseFirmwareText (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    return parseFirmwareText (std::string_view (utf8));
}

ParseResult parseFirmwareText (std::string_view text)
{
    ParseResult result;

    std::vector<std::string_view> lines;
    // Each "\n" ends a line and one "\r" right before it is dropped. The text after the last "\n"
    // is one more line even when it is empty, so "a\nb\n" gives three lines, the last one empty.
    for (size_t start = 0;;)
    {
        const auto end = text.find ('\n', start);
        auto line = text.substr (start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (! line.empty() && line.back() == '\r')
            line.remove_suffix (1);
        if (line.find ('\r') != std::string_view::npos)
        {
            result.error = lineError ((int) lines.size(), NEEDS_TRANS ("holds a stray carriage return"));
            return result;
        }
        lines.push_back (line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }

    if (text.empty() || lines.size() < 8)
    {
        result.error = NEEDS_TRANS ("The firmware file is too short to be a firmware.");
        return result;
    }

    Image image;
    const auto vendorField = fieldAfter (lines[2], ':');
    const auto vendor = vendorField ? strictHex16 (*vendorField) : std::nullopt;
    // Zero is refused along with an unreadable field, so a parsed image always has non-zero
    // bootloader ids.
    if (! vendor || *vendor == 0)
    {
        result.error = lineError (2, NEEDS_TRANS ("does not give the bootloader's vendor id"));
        return result;
    }
    const auto productField = fieldAfter (lines[3], ':');
    const auto product = productField ? strictHex16 (*productField) : std::nullopt;
    if (! product || *product == 0)
    {
        result.error = lineError (3, NEEDS_TRANS ("does not give the bootloader's product id"));
        return result;
    }
    image.bootloaderVendorId = *vendor;
    image.bootloaderProductId = *product;

    const auto countField = fieldAfter (lines[6], ':');
    const auto count = countField ? strictDecimal (*countField) : std::nullopt;
    if (! count || *count < 1 || *count > maxParts)
    {
        result.error = lineError (6, NEEDS_TRANS ("does not give a part count from 1 to 16"));
        return result;
    }
    const int partCount = *count;
    if ((int) lines.size() < 7 + partCount + 1)
    {
        result.error = juce::String (NEEDS_TRANS ("The firmware file is too short for its")) + " " + juce::String (partCount) + " parts.";
        return result;
    }

    image.parts.resize ((size_t) partCount);
    for (int p = 0; p < partCount; ++p)
    {
        // Part value lines use "/" rather than the ":" of the header lines, and must hold it
        // exactly once.
        const auto field = fieldAfter (lines[(size_t) (7 + p)], '/');
        const auto value = field ? strictHex16 (*field) : std::nullopt;
        if (! value)
        {
            result.error = lineError (7 + p, NEEDS_TRANS ("does not give the part's value"));
            return result;
        }
        image.parts[(size_t) p].value = *value;
    }

    // The data lines joined; "=" closes a part. One "=" after the last part is allowed.
    std::vector<std::string> pieces (1);
    // The lines are joined without any separator, so a part's digits may wrap over any number of
    // lines. Every other character, a blank included, is kept and later fails hexToBytes. The
    // vector starts with one empty piece that collects the first part.
    for (size_t l = (size_t) (7 + partCount); l < lines.size(); ++l)
    {
        for (char c : lines[l])
        {
            if (c == '=')
                pieces.emplace_back();
            else
                pieces.back().push_back (c);
        }
    }
    // Only one trailing empty piece is dropped. "AA=BB=" gives two pieces, while "AA=BB==" gives
    // three, the last empty, which then fails the count or hexToBytes.
    if (pieces.size() > 1 && pieces.back().empty())
        pieces.pop_back();

    if ((int) pieces.size() != partCount)
    {
        result.error = juce::String (NEEDS_TRANS ("The firmware file is damaged: it announces")) + " " + juce::String (partCount)
                     + (partCount == 1 ? " part" : " parts") + " and holds " + juce::String ((int) pieces.size()) + ".";
        return result;
    }

    for (int p = 0; p < partCount; ++p)
    {
        // hexToBytes writes its message into result.error, so returning result unchanged carries
        // that message with no image.
        auto bytes = hexToBytes (pieces[(size_t) p], result.error, p);
        if (! bytes)
            return result;
        image.parts[(size_t) p].bytes = std::move (*bytes);
    }

    result.image = std::move (image);
    return result;
}

// The checks run in order and the first matching text sets the rules; any other text keeps the
// defaults of 50 ms for both waits. Only the last family changes the first wait alone: 7000 ms
// after the first commit, then 50 ms after each later one.
FamilyRules rulesForModel (const juce::String& modelText)
{
    FamilyRules rules;
    if (isKeyboardSeries (modelText))
    {
        rules.keyboardSeries = true;
        rules.commitWaitMs = rules.firstCommitWaitMs = 80;
    }
    else if (modelText == "KS8H")
    {
        rules.commitWaitMs = rules.firstCommitWaitMs = 80;
        rules.zeroStatusMeansBusy = true;
    }
    else if (modelText == "Plexa 25")
    {
        rules.commitWaitMs = rules.firstCommitWaitMs = 80;
    }
    else if (modelText == "MOTE" || modelText == "MOTE " || modelText == "MOTE+")
    {
        rules.zeroStatusMeansBusy = true;
    }
    else if (modelText == "Lumo Series")
    {
        rules.commitWaitMs = rules.firstCommitWaitMs = 30;
    }
    else if (modelText == "Orvex" || modelText == "Haldor")
    {
        rules.firstCommitWaitMs = 7000;
    }
    return rules;
}

ParseResult imageFromBlocks (const juce::StringArray& blocks, const std::vector<uint16_t>& values,
                             const juce::String& secondBlock, bool keyboardSeries)
{
    ParseResult result;
    juce::StringArray texts (blocks);
    if (keyboardSeries)
    {
        // StringArray's operator[] gives an empty string for an index out of range, so building
        // texts before the check below reads nothing outside blocks. The check then refuses an
        // empty blocks or fewer than two values.
        texts = juce::StringArray { blocks[0], secondBlock };
        if (blocks.isEmpty() || values.size() < 2)
        {
            result.error = NEEDS_TRANS ("The firmware does not hold both texts that this keyboard needs.");
            return result;
        }
    }
    else if (texts.isEmpty() || texts.size() > maxParts || (size_t) texts.size() != values.size())
    {
        result.error = NEEDS_TRANS ("The firmware is damaged: its parts and their values do not agree.");
        return result;
    }

    Image image;
    for (int p = 0; p < texts.size(); ++p)
    {
        const auto utf8 = texts[p].toStdString();
        auto bytes = hexToBytes (utf8, result.error, p);
        if (! bytes)
            return result;
        // Part p takes values[p]. In the series case only values[0] and values[1] are used, and an
        // empty secondBlock fails in hexToBytes as holding no bytes.
        image.parts.push_back ({ values[(size_t) p], std::move (*bytes) });
    }
    result.image = std::move (image);
    return result;
}

// For the series there is exactly one planned part: the second image part when the bootloader's id
// is ksSecondTextBootloaderId, otherwise the first, including when no id is known yet. Every other
// model sends all parts in image order, each with its own value.
TransferPlan planTransfer (const Image& image, const juce::String& modelText, std::optional<int> bootloaderProductId)
{
    TransferPlan plan;
    if (isKeyboardSeries (modelText))
    {
        // One part: the bootloader 0x2B06 takes the second text with the second value.
        if (image.parts.size() < 2)
        {
            plan.error = NEEDS_TRANS ("The firmware does not hold both texts that this keyboard needs.");
            return plan;
        }
        const bool second = bootloaderProductId && *bootloaderProductId == ksSecondTextBootloaderId;
        const auto& part = image.parts[second ? 1 : 0];
        plan.parts.push_back ({ &part, part.value });
        return plan;
    }

    if (image.parts.empty())
    {
        plan.error = NEEDS_TRANS ("The firmware holds no part.");
        return plan;
    }
    for (const auto& part : image.parts)
        plan.parts.push_back ({ &part, part.value });
    return plan;
}

juce::String checkBeforeUpgrade (const Image& image, const juce::String& modelText)
{
    // Plans once with no id and once with the second-text id, so for the series both texts must be
    // usable. For other models the id changes nothing, and the second pass repeats the first.
    for (auto id : { std::optional<int>(), std::optional<int> (ksSecondTextBootloaderId) })
    {
        const auto plan = planTransfer (image, modelText, id);
        if (plan.error.isNotEmpty())
            return plan.error;
        for (const auto& part : plan.parts)
            if (part.source == nullptr || part.source->chunkCount() < 1 || part.source->chunkCount() > maxChunksPerPart)
                return NEEDS_TRANS ("The firmware holds a part of the wrong size.");
    }
    return {};
}
} // namespace Firmware
