#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A keyboard firmware as the firmware service delivers it, read strictly, and the
// choice of what goes to the keyboard's bootloader.
//
// The firmware text, lines split at "\n" (a "\r" may end a line):
//   line 0, 1       free text
//   line 2          label ":" hexadecimal vendor id of the bootloader
//   line 3          label ":" hexadecimal product id of the bootloader
//   line 4, 5       free text
//   line 6          label ":" decimal number of parts N
//   line 7 .. 6+N   label "/" hexadecimal 16-bit value of part 0 .. N-1
//   the rest        the parts' data as hexadecimal text, two digits per byte, the
//                   lines joined; "=" separates one part from the next
//
// A part goes to the bootloader in 1024-byte chunks; its last chunk may be short and is
// filled up with zeros. Nothing is skipped or guessed: a number with a stray character,
// a data character that is no hexadecimal digit, an odd digit count, an empty part or a
// part count that differs from line 6 is an error.
namespace Firmware
{
inline constexpr int chunkBytes = 1024;
inline constexpr int maxParts = 16;
inline constexpr int maxChunksPerPart = 4096;   // 4 MB; the chunk count is a 16-bit field

struct Part
{
    uint16_t value = 0;            // carried by the finish command of the part
    std::vector<uint8_t> bytes;    // a whole number of chunks, at least one (the last zero-filled)

    int chunkCount() const noexcept { return (int) (bytes.size() / (size_t) chunkBytes); }
};

struct Image
{
    uint16_t bootloaderVendorId = 0;
    uint16_t bootloaderProductId = 0;
    std::vector<Part> parts;
};

struct ParseResult
{
    std::optional<Image> image;
    juce::String error;   // empty when image is set
};

ParseResult parseFirmwareText (std::string_view text);
ParseResult parseFirmwareText (const juce::String& text);
inline ParseResult parseFirmwareText (const std::string& text) { return parseFirmwareText (std::string_view (text)); }

// How a model family's bootloader takes its firmware.
struct FamilyRules
{
    bool keyboardSeries = false;      // KS4, KS6, KS8: one part, one of two texts by the bootloader's id
    int commitWaitMs = 50;            // wait after each commit before the first poll
    int firstCommitWaitMs = 50;       // wait after the first commit of a transfer
    bool zeroStatusMeansBusy = false; // a commit answered with state 0 is polled again
};

// The model selector's text decides the family.
FamilyRules rulesForModel (const juce::String& modelText);

// Builds an image from a firmware list's blocks (hexadecimal texts) and their values,
// with the same strict rules as the file. The third series (KS4, KS6, KS8) sends one
// block chosen by its bootloader: there the image holds the block and the second block
// as its two parts, with the first two values.
ParseResult imageFromBlocks (const juce::StringArray& blocks, const std::vector<uint16_t>& values,
                             const juce::String& secondBlock, bool keyboardSeries);

// The third-series bootloader that takes the second text with the second value.
inline constexpr int ksSecondTextBootloaderId = 0x2B06;

struct PlannedPart
{
    const Part* source = nullptr;   // the image part whose bytes are sent
    uint16_t finishValue = 0;
};

struct TransferPlan
{
    std::vector<PlannedPart> parts;   // sent in order, part p with report ids 0x60 + p and 0x70 + p
    juce::String error;               // empty when the plan can be carried out
};

// What goes to the bootloader with this product id (none when not known yet). The
// plan points into the image, which must outlive it.
TransferPlan planTransfer (const Image& image, const juce::String& modelText, std::optional<int> bootloaderProductId);

// The check that must pass before the keyboard is switched into its bootloader: the
// image can be sent to the selected model whichever bootloader answers. Empty when it can.
juce::String checkBeforeUpgrade (const Image& image, const juce::String& modelText);
} // namespace Firmware
