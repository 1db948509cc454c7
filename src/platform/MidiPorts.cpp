/*
 * Provides the real MidiPortSystem on top of JUCE's MIDI classes and, on Linux, finds the USB
 * vendor and product ids behind each ALSA port. getInputs and getOutputs pass JUCE's device lists
 * through describe. describe copies each name and identifier and, for identifiers of the form
 * "<client>-<port>", asks an AlsaUsbIds that is opened at most once per listing. Opened ports are
 * wrapped so callers only hold the program's interfaces, and input messages pass through
 * SourceHidingCallback, which replaces JUCE's source with null. The UsbIds parsers take text only
 * and do no file access.
 */
#include "MidiPorts.h"
#include "WebClient.h"

#if JUCE_LINUX
 #include <alsa/asoundlib.h>
#endif

// Keeps the list's order and any duplicate names.
juce::StringArray portNames (const juce::Array<MidiPortInfo>& ports)
{
    juce::StringArray names;
    for (auto& p : ports)
        names.add (p.name);
    return names;
}

namespace UsbIds
{
namespace
{
// Accepts exactly four hex digits in either case; for example, "0a1F" gives 2591. value is written
// only on success.
bool hex4 (const juce::String& t, int& value)
{
    if (t.length() != 4 || ! t.containsOnly ("0123456789abcdefABCDEF"))
        return false;
    value = t.getHexValue32();
    return true;
}
} // namespace

// Trimming first allows a trailing line break from the kernel file. The text must then be exactly
// nine characters: four hex digits, ':', four hex digits. For example, "046d:c52b\n" gives vendor
// 0x046d and product 0xc52b, while "46d:c52b" fails. Both outputs are written only after both
// halves parse.
bool parseProcText (const juce::String& text, int& vendor, int& product)
{
    const auto t = text.trim();
    int v = 0, p = 0;
    if (t.length() != 9 || t[4] != ':' || ! hex4 (t.substring (0, 4), v) || ! hex4 (t.substring (5), p))
        return false;
    vendor = v;
    product = p;
    return true;
}

// Both texts must parse before either output changes; a line break after either text is trimmed
// away.
bool parseSysfsTexts (const juce::String& vendorText, const juce::String& productText, int& vendor, int& product)
{
    int v = 0, p = 0;
    if (! hex4 (vendorText.trim(), v) || ! hex4 (productText.trim(), p))
        return false;
    vendor = v;
    product = p;
    return true;
}
} // namespace UsbIds

namespace
{
#if JUCE_LINUX
// Has the signature of libasound's error handler and discards every message.
void silentAlsaErrorHandler (const char*, int, const char*, int, const char*, ...) {}

// The USB ids of the sound card behind an ALSA sequencer client, from
// /proc/asound/cardN/usbid ("vvvv:pppp"), or else from the USB device's sysfs
// attributes; false when the client has no USB card. One sequencer handle serves a
// whole listing; with no sound hardware it cannot be opened and no ids are known.
class AlsaUsbIds
{
public:
    // A failed open leaves seq null, and lookUp then returns false for every client.
    AlsaUsbIds()
    {
        if (snd_seq_open (&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0)
            seq = nullptr;
    }

    ~AlsaUsbIds()
    {
        if (seq != nullptr)
            snd_seq_close (seq);
    }

    // Goes from client to card number through the sequencer, then tries the proc usbid file and
    // then sysfs. On each failure the outputs stay as they were.
    bool lookUp (int client, int& vendor, int& product) const
    {
        if (seq == nullptr)
            return false;

        snd_seq_client_info_t* info = nullptr;
        snd_seq_client_info_alloca (&info);
        // Starting at -1 makes a failed client query count the same as a client with no card.
        int card = -1;
        if (snd_seq_get_any_client_info (seq, client, info) == 0)
            card = snd_seq_client_info_get_card (info);
        if (card < 0)
            return false;

        const auto proc = readSmallTextFile (juce::File ("/proc/asound/card" + juce::String (card) + "/usbid"));
        if (UsbIds::parseProcText (proc, vendor, product))
            return true;

        // ".." climbs from the card's device folder to its parent, which is where idVendor and
        // idProduct are read.
        auto device = juce::File ("/sys/class/sound/card" + juce::String (card) + "/device/..");
        return UsbIds::parseSysfsTexts (readSmallTextFile (device.getChildFile ("idVendor")),
                                        readSmallTextFile (device.getChildFile ("idProduct")), vendor, product);
    }

private:
    // At most 64 bytes, as text that is always valid (the kernel's files are short).
    static juce::String readSmallTextFile (const juce::File& file)
    {
        juce::FileInputStream in (file);
        if (! in.openedOk())
            return {};
        // 64 bytes holds "vvvv:pppp" with room to spare. A longer file is cut off, and it then
        // fails the parsers' exact-length checks.
        char buffer[64];
        const auto n = in.read (buffer, (int) sizeof (buffer));
        // textFromBytes stops at a zero byte and falls back to Latin-1, so any file content gives
        // some string. A missing or empty file gives an empty string, which the parsers reject.
        return n > 0 ? textFromBytes (buffer, (size_t) n) : juce::String();
    }

    snd_seq_t* seq = nullptr;
};
#endif

// Works with both JUCE's input and output device lists. The ALSA handle is made only when the
// first ALSA-style identifier appears and is closed when the listing ends, so a list without such
// ports opens no sequencer. Ports whose ids cannot be found keep -1.
template <typename DeviceList>
juce::Array<MidiPortInfo> describe (const DeviceList& devices)
{
    juce::Array<MidiPortInfo> result;
   #if JUCE_LINUX
    std::unique_ptr<AlsaUsbIds> usbIds;
   #endif
    for (auto& d : devices)
    {
        MidiPortInfo info { d.name, d.identifier };
       #if JUCE_LINUX
        // JUCE names ALSA ports "<client>-<port>".
        auto client = d.identifier.upToFirstOccurrenceOf ("-", false, false);
        // The isNotEmpty check is needed because containsOnly holds for an empty string, which is
        // what an identifier starting with '-' gives. For example, "24-0" gives client 24.
        if (client.containsOnly ("0123456789") && client.isNotEmpty())
        {
            if (usbIds == nullptr)
                usbIds = std::make_unique<AlsaUsbIds>();
            // The result is not checked: when the lookup fails, the -1 defaults stay.
            usbIds->lookUp (client.getIntValue(), info.usbVendorId, info.usbProductId);
        }
       #endif
        result.add (info);
    }
    return result;
}

class JuceOutputPort final : public MidiOutputPort
{
public:
    explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> out) : output (std::move (out)) {}
    juce::String getIdentifier() const override { return output->getIdentifier(); }
    void sendMessageNow (const juce::MidiMessage& m) override { output->sendMessageNow (m); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};

// JUCE hands its own MidiInput as the source; the program's callback expects none.
class SourceHidingCallback final : public juce::MidiInputCallback
{
public:
    // target is not owned, so it must outlive this object.
    explicit SourceHidingCallback (juce::MidiInputCallback* t) : target (t) {}
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
    {
        target->handleIncomingMidiMessage (nullptr, m);
    }

private:
    juce::MidiInputCallback* target;
};

// Member order matters: callback is declared before input, so it exists before openDevice receives
// its address and is destroyed after input.
class JuceInputPortWithCallback final : public MidiInputPort
{
public:
    JuceInputPortWithCallback (const juce::String& id, juce::MidiInputCallback* cb)
        : callback (cb), input (juce::MidiInput::openDevice (id, &callback)) {}
    ~JuceInputPortWithCallback() override { stop(); }
    // False when JUCE could not open the identifier; openInput checks this before handing the port
    // out.
    bool isOpen() const { return input != nullptr; }
    juce::String getIdentifier() const override { return input->getIdentifier(); }
    void start() override { input->start(); }
    void stop() override { input->stop(); }

private:
    SourceHidingCallback callback;
    std::unique_ptr<juce::MidiInput> input;
};

class JuceMidiPorts final : public MidiPortSystem
{
public:
    // libasound has a single, process-wide error handler, so making a port system silences ALSA
    // messages for the whole program.
    JuceMidiPorts()
    {
       #if JUCE_LINUX
        // With no sound hardware libasound reports every failed open on stderr.
        snd_lib_error_set_handler (silentAlsaErrorHandler);
       #endif
    }

    juce::Array<MidiPortInfo> getInputs() override
    {
        return describe (juce::MidiInput::getAvailableDevices());
    }

    juce::Array<MidiPortInfo> getOutputs() override
    {
        return describe (juce::MidiOutput::getAvailableDevices());
    }

    // The port is built before it is known whether it opened; a port that did not open is
    // discarded and null is returned.
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier,
                                              juce::MidiInputCallback* callback) override
    {
        auto port = std::make_unique<JuceInputPortWithCallback> (identifier, callback);
        if (! port->isOpen())
            return {};
        return port;
    }

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        // openDevice yields null for an identifier it cannot open, which gives an empty result
        // here.
        if (auto out = juce::MidiOutput::openDevice (identifier))
            return std::make_unique<JuceOutputPort> (std::move (out));
        return {};
    }
};
} // namespace

std::unique_ptr<MidiPortSystem> createSystemMidiPorts()
{
    return std::make_unique<JuceMidiPorts>();
}
