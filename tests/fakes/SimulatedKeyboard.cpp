/*
 * Simulates MIDI keyboards of several models for tests: each one plugs fake MIDI ports, takes the
 * SysEx the program sends and answers as its model's protocol does. receive checks incoming SysEx
 * and queues it, and one worker thread started by the constructor handles the queue in order;
 * answers are queued behind whatever already waits. Settings are held either as raw payload bytes
 * or, when a KeyboardByteMap is registered for the model, as named values that store and
 * storedPayload convert to and from byte positions. The test-facing accessors first wait until
 * every queued request has been handled, then read the state under stateLock, while queueLock
 * guards the queue, its flags and its counters.
 */
#include "SimulatedKeyboard.h"
#include "keyboards/KeyboardByteMap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

using Bytes = std::vector<uint8_t>;
using Model = SimulatedKeyboard::Model;

namespace
{
// True when m holds at least the prefix and every non-negative prefix value equals its byte; a
// negative value in the prefix is a wildcard that matches any byte.
bool startsWith (const Bytes& m, std::initializer_list<int> prefix)
{
    if (m.size() < prefix.size())
        return false;
    size_t i = 0;
    for (auto b : prefix)
    {
        if (b >= 0 && m[i] != (uint8_t) b)
            return false;
        ++i;
    }
    return true;
}

// An exact match: the same length and every byte, with negative values still matching anything.
bool equals (const Bytes& m, std::initializer_list<int> bytes)
{
    return m.size() == bytes.size() && startsWith (m, bytes);
}

void append (Bytes& m, std::initializer_list<int> bytes)
{
    for (auto b : bytes)
        m.push_back ((uint8_t) b);
}

// Each of the 12 points becomes two 7-bit bytes, low first, so a value keeps 14 bits: 300 becomes
// 0x2C, 0x02.
void appendPoints (Bytes& m, const std::array<int, 12>& points)
{
    for (auto v : points)
    {
        m.push_back ((uint8_t) (v & 0x7f));
        m.push_back ((uint8_t) ((v >> 7) & 0x7f));
    }
}

// Up to 32 permitted characters, padded with zeros.
void appendSerial (Bytes& m, const juce::String& serial)
{
    // The count is of UTF-8 bytes, not characters, and each byte is copied as it stands, including
    // bytes of 0x80 or more.
    auto utf8 = serial.toStdString();
    for (size_t i = 0; i < 32; ++i)
        m.push_back (i < utf8.size() ? (uint8_t) utf8[i] : 0);
}

const juce::String port1 = juce::String::fromUTF8 (" \xe7\xab\xaf\xe5\x8f\xa3" "1");

// A function-local static is built on first use, so any register call, whenever it runs, finds it
// constructed.
std::vector<KeyboardByteMap>& byteMaps()
{
    static std::vector<KeyboardByteMap> maps;
    return maps;
}

// A conflicting registration is treated as a programming error: the message goes to stderr and the
// process aborts, ending the whole test run.
[[noreturn]] void badMap (const char* what)
{
    std::fprintf (stderr, "keyboard byte map: %s\n", what);
    std::abort();
}
} // namespace

// Checks that every setting lies inside the payload and that no name repeats, then that none of
// the map's models already has a map and that the payload size matches payloadSizeOf. Any failure
// aborts, so the true result carries no information.
bool registerKeyboardByteMap (KeyboardByteMap map)
{
    std::set<std::string> names;
    for (auto& s : map.settings)
    {
        if (s.position < 0 || s.position >= map.payloadSize)
            badMap ("a position lies outside the payload");
        if (! names.insert (s.name).second)
            badMap ("a setting name is used twice");
    }
    for (auto model : map.models)
    {
        if (findKeyboardByteMap (model) != nullptr)
            badMap ("a model has two maps");
        if (map.payloadSize != SimulatedKeyboard::payloadSizeOf (model))
            badMap ("the payload size is not the model's");
    }
    byteMaps().push_back (std::move (map));
    return true;
}

namespace
{
std::map<Model, std::string>& block01Settings()
{
    static std::map<Model, std::string> names;
    return names;
}
} // namespace

// Each model may name one setting that stands for the block 01 byte; a second registration for the
// same model aborts.
bool registerBlock01Setting (Model model, std::string name)
{
    if (! block01Settings().emplace (model, std::move (name)).second)
        badMap ("a model has two block 01 settings");
    return true;
}

const std::string* findBlock01Setting (Model model)
{
    auto it = block01Settings().find (model);
    return it != block01Settings().end() ? &it->second : nullptr;
}

static std::map<Model, std::string>& curveSettings()
{
    static std::map<Model, std::string> settings;
    return settings;
}

// The same name is filed for every listed model. A model that already has one aborts the run,
// after the models before it in the list have been filed.
bool registerCurveSetting (std::vector<Model> models, std::string name)
{
    for (auto model : models)
        if (! curveSettings().emplace (model, name).second)
            badMap ("a model has two curve settings");
    return true;
}

const std::string* findCurveSetting (Model model)
{
    auto it = curveSettings().find (model);
    return it != curveSettings().end() ? &it->second : nullptr;
}

// Searches in registration order; the check in registerKeyboardByteMap keeps each model in at most
// one map.
const KeyboardByteMap* findKeyboardByteMap (Model model)
{
    for (auto& m : byteMaps())
        if (std::find (m.models.begin(), m.models.end(), model) != m.models.end())
            return &m;
    return nullptr;
}

SimulatedKeyboard::SimulatedKeyboard (FakeMidiPorts& p, Model m) : SimulatedKeyboard (p, m, Options {}) {}

// The byte map is looked up once here, so a map registered after construction is never seen by
// this keyboard. writeAnswersLeft starts from options.writeAnswers; answersWrite counts it down.
SimulatedKeyboard::SimulatedKeyboard (FakeMidiPorts& p, Model m, Options o)
    : model (m), options (std::move (o)), ports (p), byteMap (findKeyboardByteMap (m)), writeAnswersLeft (options.writeAnswers)
{
    // Starts from an all-zero payload of the model's size; with a byte map every named setting
    // starts at 0. This runs before the worker thread exists, so it needs no lock.
    store (Bytes ((size_t) payloadSizeOf (m), 0));
    thread = std::thread ([this]
    {
        std::unique_lock<std::mutex> g (queueLock);
        for (;;)
        {
            // Queued items wait while the keyboard is paused; stopping ends the loop whatever is
            // queued.
            queueChanged.wait (g, [this] { return stopping || (! queue.empty() && ! paused); });
            if (stopping)
                return;
            auto next = std::move (queue.front());
            queue.pop_front();
            // busy stays true while the item is handled without the lock, so flush cannot return
            // between the pop and the answer being sent.
            busy = true;
            g.unlock();
            if (next.request)
                answerRequest (next.bytes); // queues its answers behind what waits already
            else
                sendToProgram (next.bytes);
            g.lock();
            busy = false;
            // requestsWaiting drops only after the request's handling has finished, so
            // waitForRequests sees every change it made. Answers are not requests and are never
            // counted.
            if (next.request)
                --requestsWaiting;
            queueChanged.notify_all();
        }
    });
}

// Clearing the queue and zeroing requestsWaiting releases any caller blocked in waitForRequests.
// The thread is joined before unplug, so it no longer sends while the ports are removed.
SimulatedKeyboard::~SimulatedKeyboard()
{
    {
        std::lock_guard<std::mutex> g (queueLock);
        stopping = true;
        queue.clear();
        requestsWaiting = 0;
    }
    queueChanged.notify_all();
    thread.join();
    unplug();
}

// Input and output port names as the system lists each model; the KS output names append port1 and
// the Lumo names end in a space.
std::pair<juce::String, juce::String> SimulatedKeyboard::portNamesOf (Model m)
{
    switch (m)
    {
        case Model::plexa49: return { "Plexa 49", "Plexa 49" };
        case Model::plexa25: return { "Plexa 25", "Plexa 25" };
        case Model::ks4:     return { "KS4", "KS4" + port1 };
        case Model::ks6:     return { "KS6", "KS6" + port1 };
        case Model::ks8:     return { "KS8", "KS8" + port1 };
        case Model::ks8h:    return { "KS8H", "KS8H" + port1 };
        case Model::lumo:    return { "Lumo ", "Lumo " };
        case Model::mote:    return { "MOTE", "MOTE" };
        case Model::moteTwo: return { "MOTE+", "MOTE+" };
        case Model::orvex4:  return { "Orvex 4 MIDI In", "Orvex 4 MIDI Out" };
        case Model::orvex6:  return { "Orvex 6 MIDI In", "Orvex 6 MIDI Out" };
        case Model::orvex8:  return { "Orvex 8 MIDI In", "Orvex 8 MIDI Out" };
        case Model::orvex8h: return { "Orvex 8H MIDI In", "Orvex 8H MIDI Out" };
        case Model::haldor6: return { "Haldor 6 IN1", "Haldor 6 OUT1" };
        case Model::haldor8: return { "Haldor 8 IN1", "Haldor 8 OUT1" };
    }
    return {};
}

// The number of setting bytes between a dump or write header and its final F7. Each write length
// checked in answerRequest is header plus this plus one, e.g. Lumo 8 + 579 + 1 = 588.
int SimulatedKeyboard::payloadSizeOf (Model m)
{
    switch (m)
    {
        case Model::plexa49: return 38;
        case Model::plexa25: return 110;
        case Model::ks4: case Model::ks6: case Model::ks8: case Model::ks8h: return 96;
        case Model::lumo:    return 579;
        case Model::mote: case Model::moteTwo: return 96;
        case Model::orvex4: case Model::orvex6: case Model::orvex8: case Model::orvex8h: return 1027;
        case Model::haldor6: case Model::haldor8: return 121;
    }
    return 0;
}

bool SimulatedKeyboard::isOrvex() const { return model == Model::orvex4 || model == Model::orvex6 || model == Model::orvex8 || model == Model::orvex8h; }
bool SimulatedKeyboard::isHaldor() const { return model == Model::haldor6 || model == Model::haldor8; }
bool SimulatedKeyboard::isKsr() const { return model == Model::ks4 || model == Model::ks6 || model == Model::ks8 || model == Model::ks8h; }

// The byte that identifies the model inside its family's frames; 0 for the families whose frames
// carry none.
uint8_t SimulatedKeyboard::modelByte() const
{
    switch (model)
    {
        case Model::mote:    return 0x21;
        case Model::moteTwo: return 0x23;
        case Model::orvex4:  return 0x65;
        case Model::orvex6:  return 0x66;
        case Model::orvex8:  return 0x67;
        case Model::orvex8h: return 0x68;
        case Model::haldor6: return 1;
        case Model::haldor8: return 2;
        default:             return 0;
    }
}

// Does nothing when already plugged. A non-empty name in the options replaces the model's default
// for that direction only.
void SimulatedKeyboard::plug()
{
    if (device != nullptr)
        return;
    auto names = portNamesOf (model);
    auto in = options.inputName.isNotEmpty() ? options.inputName : names.first;
    auto out = options.outputName.isNotEmpty() ? options.outputName : names.second;
    auto plugged = ports.plug (in, out, options.usbVendorId, options.usbProductId);
    plugged->onReceive = [this] (const juce::MidiMessage& m) { receive (m); };
    // atomic_store pairs with the atomic_load in sendToProgram, which the worker thread runs while
    // the test thread may plug or unplug.
    std::atomic_store (&device, plugged); // the keyboard's thread reads it
}

void SimulatedKeyboard::unplug()
{
    if (device == nullptr)
        return;
    ports.unplug (device);
    std::atomic_store (&device, std::shared_ptr<FakeMidiPorts::Device> {});
}

// Reads from the current device only, so it returns nothing after unplug.
std::vector<juce::MidiMessage> SimulatedKeyboard::received() const
{
    return device != nullptr ? device->received() : std::vector<juce::MidiMessage> {};
}

// Keeps only SysEx messages, as raw bytes from F0 through F7.
std::vector<std::vector<uint8_t>> SimulatedKeyboard::receivedSysEx() const
{
    std::vector<Bytes> result;
    for (auto& m : received())
        if (m.isSysEx())
            result.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    return result;
}

void SimulatedKeyboard::clearReceived()
{
    if (device != nullptr)
        device->clearReceived();
}

bool SimulatedKeyboard::sendToProgram (const std::vector<uint8_t>& bytes)
{
    return sendToProgram (juce::MidiMessage (bytes.data(), (int) bytes.size()));
}

// Returns false when unplugged. The copy is stamped with the current high-resolution counter in
// seconds before it is delivered.
bool SimulatedKeyboard::sendToProgram (const juce::MidiMessage& message)
{
    auto d = std::atomic_load (&device);
    if (d == nullptr)
        return false;
    auto stamped = message;
    stamped.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
    return d->sendToProgram (stamped);
}

// Returns once nothing is queued and the worker is idle, or, when paused, as soon as the worker is
// idle. A paused queue never drains, so waiting for it to empty would hang.
void SimulatedKeyboard::flush()
{
    std::unique_lock<std::mutex> g (queueLock);
    queueChanged.wait (g, [this] { return (queue.empty() || paused) && ! busy; });
}

// Stops the worker from taking new items; an item already being handled still finishes.
void SimulatedKeyboard::pause()
{
    std::lock_guard<std::mutex> g (queueLock);
    paused = true;
}

void SimulatedKeyboard::resume()
{
    {
        std::lock_guard<std::mutex> g (queueLock);
        paused = false;
    }
    queueChanged.notify_all();
}

// Blocks until every request queued by receive has been handled; answers still queued do not
// count. While paused with a request waiting, it blocks until resume.
void SimulatedKeyboard::waitForRequests() const
{
    std::unique_lock<std::mutex> g (queueLock);
    queueChanged.wait (g, [this] { return requestsWaiting == 0; });
}

// The caller holds stateLock, or runs before the thread starts. Bytes are padded or cut to the
// payload size; with a byte map only the mapped positions survive as named values, and unmapped
// bytes come back as zero from storedPayload.
void SimulatedKeyboard::store (std::vector<uint8_t> bytes)
{
    bytes.resize ((size_t) payloadSizeOf (model), 0);
    if (byteMap == nullptr)
    {
        data = std::move (bytes);
        return;
    }
    for (auto& s : byteMap->settings)
        namedSettings[s.name] = bytes[(size_t) s.position];
    if (auto* name = findBlock01Setting (model))
        namedSettings.emplace (*name, powerOffByte); // kept until block 01 arrives
}

// The caller holds stateLock. Each named value is cast to a byte, so a value set above 255 wraps:
// 300 comes out as 44.
std::vector<uint8_t> SimulatedKeyboard::storedPayload() const
{
    if (byteMap == nullptr)
        return data;
    Bytes bytes ((size_t) byteMap->payloadSize, 0);
    for (auto& s : byteMap->settings)
        bytes[(size_t) s.position] = (uint8_t) namedSettings.at (s.name);
    return bytes;
}

uint8_t SimulatedKeyboard::powerOffPayload() const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return storedPowerOff();
}

// The caller holds stateLock. With a byte map and a block 01 setting the named value wins;
// otherwise it is the raw powerOffByte.
uint8_t SimulatedKeyboard::storedPowerOff() const
{
    if (auto* name = byteMap != nullptr ? findBlock01Setting (model) : nullptr)
        return (uint8_t) namedSettings.at (*name);
    return powerOffByte;
}

std::vector<uint8_t> SimulatedKeyboard::payload() const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return storedPayload();
}

void SimulatedKeyboard::setPayload (std::vector<uint8_t> bytes)
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    store (std::move (bytes));
}

// at throws std::out_of_range for a name the map does not have; setSetting likewise cannot create
// names.
int SimulatedKeyboard::setting (const std::string& name) const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return namedSettings.at (name);
}

void SimulatedKeyboard::setSetting (const std::string& name, int value)
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    namedSettings.at (name) = value;
}

std::map<std::string, int> SimulatedKeyboard::settings() const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return namedSettings;
}

// writeAnswersLeft counts the writes still to acknowledge: 0 stays silent, and a negative count
// never runs out. Starting from 2, the first two writes are answered, and every later one is
// stored but not answered.
bool SimulatedKeyboard::answersWrite()
{
    std::lock_guard<std::mutex> g (stateLock);
    if (writeAnswersLeft == 0)
        return false;
    if (writeAnswersLeft > 0)
        --writeAnswersLeft;
    return true;
}

int SimulatedKeyboard::messagesRefused() const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return refused;
}

int SimulatedKeyboard::readsReceived() const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return reads;
}

int SimulatedKeyboard::writesReceived() const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return writes;
}

// Queued as a non-request, so it goes out behind everything already waiting, including answers
// queued by earlier requests, and waitForRequests does not wait for it.
void SimulatedKeyboard::answer (std::vector<uint8_t> bytes)
{
    {
        std::lock_guard<std::mutex> g (queueLock);
        queue.push_back ({ std::move (bytes), false });
    }
    queueChanged.notify_all();
}

// Non-SysEx is ignored. The check skips the first and last bytes so that F0 and F7 pass, and a
// message shorter than 2 bytes is refused as well; valid messages are queued as requests and
// counted for waitForRequests.
void SimulatedKeyboard::receive (const juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;
    Bytes m (message.getRawData(), message.getRawData() + message.getRawDataSize());
    // A byte of 0x80 or more is no data byte: the message is broken and taken nowhere.
    if (m.size() < 2 || std::any_of (m.begin() + 1, m.end() - 1, [] (uint8_t b) { return b >= 0x80; }))
    {
        std::lock_guard<std::mutex> g (stateLock);
        ++refused;
        return;
    }
    {
        std::lock_guard<std::mutex> g (queueLock);
        queue.push_back ({ std::move (m), true });
        ++requestsWaiting;
    }
    queueChanged.notify_all();
}

// A family header, the stored payload, then F7; each header is as long as the matching write
// header, 12 bytes for Plexa and KS and 8 for the rest.
std::vector<uint8_t> SimulatedKeyboard::dump() const
{
    Bytes m;
    auto mb = modelByte();
    switch (model)
    {
        case Model::plexa49: append (m, { 0xF0, 0, 0, 0x5B, 3, 0x51, 0x58, 1, 0, 0x42, 0x2C, 0 }); break;
        case Model::plexa25: append (m, { 0xF0, 0, 0, 0x5B, 4, 0x51, 0x58, 1, 0, 0x42, 0x6E, 0 }); break;
        case Model::lumo:    append (m, { 0xF0, 0, 0, 0x5B, 1, 0, 0x43, 4 }); break;
        case Model::mote: case Model::moteTwo: append (m, { 0xF0, mb, 0x35, 0x10, 1, 0, 0x60, 0 }); break;
        case Model::haldor6: case Model::haldor8: append (m, { 0xF0, 0x41, 0, mb, 0, 0, 0, 0x79 }); break;
        case Model::orvex4: case Model::orvex6: case Model::orvex8: case Model::orvex8h:
            append (m, { 0xF0, mb, 0x35, 0x10, 0, 0, 3, 8 });
            break;
        case Model::ks4: case Model::ks6: case Model::ks8: case Model::ks8h:
            append (m, { 0xF0, 0, 0, 0x5B, 2, 0x51, 0x58, 1, 0, 0x42, 0x6D, 0 });
            break;
    }
    {
        std::lock_guard<std::mutex> g (stateLock);
        auto bytes = storedPayload();
        m.insert (m.end(), bytes.begin(), bytes.end());
    }
    // Index 106 is payload position 94 after the 12-byte header; only the dump is changed, not the
    // stored payload.
    if (isKsr())
        m[106] = ksrFlatLevel; // the write sends 00 here; the dump carries the flat level
    m.push_back (0xF7);
    return m;
}

// The 12 points as 24 bytes after a family header; Orvex adds four zero bytes and the low 7 bits
// of flatLevel. A model with no branch here, such as the Lumo, gets an empty message.
std::vector<uint8_t> SimulatedKeyboard::curveReply() const
{
    Bytes m;
    auto mb = modelByte();
    if (model == Model::plexa49 || model == Model::plexa25)
    {
        append (m, { 0xF0, 0, 0, 0x5B, model == Model::plexa49 ? 3 : 4, 0x51, 0x58, 1, 0, 0x25, 0x40 });
        appendPoints (m, curvePoints);
    }
    else if (isKsr())
    {
        append (m, { 0xF0, 0, 0, 0x5B, 1, 5, 0x40, flatCurve ? 1 : 0 });
        appendPoints (m, curvePoints);
    }
    else if (model == Model::mote || model == Model::moteTwo)
    {
        append (m, { 0xF0, mb, 0x35, 0x10, 3, 0, 0x18, 2, 0 });
        appendPoints (m, curvePoints);
    }
    else if (isOrvex())
    {
        append (m, { 0xF0, mb, 0x35, 0x10, 3, 0, 0x19, flatCurve ? 1 : 0 });
        appendPoints (m, curvePoints);
        append (m, { 0, 0, 0, 0, flatLevel & 0x7f });
    }
    else if (isHaldor())
    {
        append (m, { 0xF0, 0x41, 0, mb, 0, 4, 1, 0x25, flatCurve ? 4 : 0 });
        appendPoints (m, curvePoints);
    }
    else
    {
        return {};
    }
    m.push_back (0xF7);
    return m;
}

// The keyboards' velocity-curve writes, as their protocols lay them out:
//   KSR     F0 00 00 5B 01 06 32 <code> <24 point bytes> <128 table bytes> F7 (161 bytes),
//           acknowledged F0 00 00 5B 01 06 40 01 F7;
//   Plexa   F0 00 00 5B <03|04> 51 58 01 00 05 10 <table> F7 (140 or 268 bytes), acknowledged
//           F0 00 00 5B <dev> 51 58 01 00 05 10 40 F7; the points F0 00 00 5B <dev> 51 58 01 00
//           26 15 <24 point bytes> F7 (36 bytes) are taken without an answer;
//   MOTE    F0 <21|23> 35 00 04 00 18 02 01 <24 point bytes> <256 table bytes> F7 (290 bytes);
//   Orvex   F0 <model> 35 00 04 00 19 01 <code> <24 point bytes> <128 table bytes> F7 (162 bytes);
//           both acknowledged F0 <model> 35 10 04 00 00 00 F7;
//   Haldor  F0 01 00 <model> 00 05 01 25 <curve> <24 point bytes> <128 table bytes> F7 (162
//           bytes), acknowledged F0 41 00 <model> 00 05 00 00 F7.
// A point is two 7-bit bytes, low first. Curves without points carry zeros there.
bool SimulatedKeyboard::takeCurveWrite (const std::vector<uint8_t>& m)
{
    const int mb = (int) modelByte();
    int code = -1;            // the curve code the message sets, -1 for none
    size_t pointsAt = 0;      // where the points start, 0 for none
    size_t tableAt = 0, tableSize = 0;
    Bytes acknowledgement;
    const int plexaDevice = model == Model::plexa49 ? 3 : model == Model::plexa25 ? 4 : -1;

    // Each branch recognizes one family's write by its header and exact length and notes where the
    // code, points and table lie; anything else returns false, so answerRequest goes on to its
    // other requests.
    if (isKsr() && startsWith (m, { 0xF0, 0, 0, 0x5B, 1, 6, 0x32 }) && m.size() == 161)
    {
        code = m[7];
        pointsAt = 8;
        tableAt = 32;
        tableSize = 128;
        acknowledgement = { 0xF0, 0, 0, 0x5B, 1, 6, 0x40, 1, 0xF7 };
    }
    else if (plexaDevice > 0 && startsWith (m, { 0xF0, 0, 0, 0x5B, plexaDevice, 0x51, 0x58, 1, 0, 5, 0x10 })
             && m.size() == (model == Model::plexa49 ? 140u : 268u))
    {
        // The table is everything between the 11-byte header and F7: 140 - 12 = 128 bytes for the
        // Plexa 49, 268 - 12 = 256 for the Plexa 25. No code is set, so the curve setting is left
        // as it was.
        tableAt = 11;
        tableSize = m.size() - 12;
        acknowledgement = { 0xF0, 0, 0, 0x5B, (uint8_t) plexaDevice, 0x51, 0x58, 1, 0, 5, 0x10, 0x40, 0xF7 };
    }
    else if (plexaDevice > 0 && startsWith (m, { 0xF0, 0, 0, 0x5B, plexaDevice, 0x51, 0x58, 1, 0, 0x26, 0x15 }) && m.size() == 36)
    {
        // The points message sets no code and no table and is not acknowledged.
        pointsAt = 11;
    }
    else if ((model == Model::mote || model == Model::moteTwo) && startsWith (m, { 0xF0, mb, 0x35, 0, 4, 0, 0x18, 2, 1 })
             && m.size() == 290)
    {
        // The header already fixes the byte at index 8 to 1, so the code is always 1.
        code = 1;
        pointsAt = 9;
        tableAt = 33;
        tableSize = 256;
        acknowledgement = { 0xF0, (uint8_t) mb, 0x35, 0x10, 4, 0, 0, 0, 0xF7 };
    }
    else if (isOrvex() && startsWith (m, { 0xF0, mb, 0x35, 0, 4, 0, 0x19, 1 }) && m.size() == 162)
    {
        code = m[8];
        pointsAt = 9;
        tableAt = 33;
        tableSize = 128;
        acknowledgement = { 0xF0, (uint8_t) mb, 0x35, 0x10, 4, 0, 0, 0, 0xF7 };
    }
    else if (isHaldor() && startsWith (m, { 0xF0, 1, 0, mb, 0, 5, 1, 0x25 }) && m.size() == 162)
    {
        code = m[8];
        pointsAt = 9;
        tableAt = 33;
        tableSize = 128;
        acknowledgement = { 0xF0, 0x41, 0, (uint8_t) mb, 0, 5, 0, 0, 0xF7 };
    }
    else
    {
        return false;
    }

    {
        std::lock_guard<std::mutex> g (stateLock);
        // The code reaches a named setting only with a byte map and a registered curve setting;
        // otherwise it is dropped.
        if (auto* name = byteMap != nullptr && code >= 0 ? findCurveSetting (model) : nullptr)
            namedSettings[*name] = code;
        if (pointsAt > 0)
        {
            std::array<int, 12> points {};
            // Point i is m[pointsAt + 2i] plus m[pointsAt + 2i + 1] shifted left by 7: the bytes
            // 0x2C, 0x02 give 300.
            for (size_t i = 0; i < 12; ++i)
                points[i] = m[pointsAt + 2 * i] | (m[pointsAt + 2 * i + 1] << 7);
            // A curve without points (zeros) leaves the keyboard's points as they were.
            if (std::any_of (points.begin(), points.end(), [] (int v) { return v != 0; }))
                curvePoints = points;
        }
        // Only the most recent table is kept.
        if (tableSize > 0)
            lastCurveTable.assign (m.begin() + (long) tableAt, m.begin() + (long) (tableAt + tableSize));
        // Every recognized curve write counts, including the Plexa points message that gets no
        // answer.
        ++curveWrites;
    }
    // The acknowledgement is queued after the state has changed and goes out behind answers
    // already waiting.
    if (! acknowledgement.empty())
        answer (acknowledgement);
    return true;
}

int SimulatedKeyboard::curveWritesReceived() const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return curveWrites;
}

std::vector<uint8_t> SimulatedKeyboard::curveTable() const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return lastCurveTable;
}

std::array<int, 12> SimulatedKeyboard::storedCurvePoints() const
{
    waitForRequests();
    std::lock_guard<std::mutex> g (stateLock);
    return curvePoints;
}

// Runs on the worker thread for each queued request. Curve writes are tried first, then identity
// and model name for every model, then the branch of the model's family; a request that matches
// nothing gets no answer.
void SimulatedKeyboard::answerRequest (const std::vector<uint8_t>& m)
{
    if (takeCurveWrite (m))
        return;

    auto mb = (int) modelByte();
    auto countRead = [this] { std::lock_guard<std::mutex> g (stateLock); ++reads; };
    // Stores the bytes between the header and the final F7 as the new payload and counts one
    // write.
    auto takeWrite = [this, &m] (size_t headerSize)
    {
        std::lock_guard<std::mutex> g (stateLock);
        store (Bytes (m.begin() + (long) headerSize, m.end() - 1));
        ++writes;
    };

    // Identity, for every family.
    if (equals (m, { 0xF0, 0x7E, 0x7F, 6, 1, 0xF7 }))
    {
        Bytes r;
        append (r, { 0xF0, 0x7E, 0x7F, 6, 2, 0, 2 });
        juce::StringArray parts;
        // Each dotted part of the firmware version becomes one 7-bit byte and missing parts read
        // as 0: "1.2" gives 1, 2, 0, 0.
        parts.addTokens (options.firmwareVersion, ".", {});
        for (int i = 0; i < 4; ++i)
            r.push_back ((uint8_t) (parts[i].getIntValue() & 0x7f));
        r.push_back (0xF7);
        answer (r);
        return;
    }

    // Model name: the Lumo, MOTE and Haldor families answer it.
    if (equals (m, { 0xF0, 0, 1, 0x3C, 0x7F, 0xF7 }))
    {
        // Without a modelName option only the Lumo, MOTE and Haldor models answer; the others stay
        // silent. The name's UTF-8 bytes are sent unchecked.
        auto name = options.modelName;
        if (name.isEmpty())
        {
            if (model == Model::lumo) name = "TRV09";
            else if (model == Model::mote) name = "MOTE";
            else if (model == Model::moteTwo) name = "MOTE+";
            else if (model == Model::haldor6) name = "Haldor6";
            else if (model == Model::haldor8) name = "Haldor8";
            else return;
        }
        Bytes r;
        append (r, { 0xF0, 0, 1, 0x3C, 0x7F });
        for (auto c : name.toStdString())
            r.push_back ((uint8_t) c);
        r.push_back (0xF7);
        answer (r);
        return;
    }

    // Signature-frame families: Plexa 49 (03), Plexa 25 (04), KSR (01 requests, 02 writes and replies).
    int signatureDevice = model == Model::plexa49 ? 3 : model == Model::plexa25 ? 4 : isKsr() ? 1 : -1;
    if (signatureDevice > 0)
    {
        // KSR requests carry device 1 but its replies carry 2; the Plexa models use the same byte
        // in both directions.
        int replyDevice = isKsr() ? 2 : signatureDevice;
        auto shortReply = [&] (int letter)
        {
            Bytes r;
            append (r, { 0xF0, 0, 0, 0x5B, replyDevice, 0x51, 0x58, 1, 0, letter, 0xF7 });
            answer (r);
        };

        if (equals (m, { 0xF0, 0, 0, 0x5B, signatureDevice, 0x51, 0x58, 1, 0, 5, 1, 0, 9, 0xF7 }))
        {
            Bytes r;
            append (r, { 0xF0, 0, 0, 0x5B, replyDevice, 0x51, 0x58, 1, 0, 5, 1, 0, 9 });
            appendSerial (r, options.serialNumber);
            r.push_back (0xF7);
            answer (r);
        }
        else if (equals (m, { 0xF0, 0, 0, 0x5B, signatureDevice, 0x51, 0x58, 1, 0, 2, 0, 0, 0xF7 }))
        {
            countRead();
            // The Plexa 25 answers a read with the dump followed by block 01 holding the power-off
            // byte; the other models only acknowledge it.
            if (model == Model::plexa25)
            {
                answer (dump());
                Bytes r;
                uint8_t powerOff = 0;
                {
                    std::lock_guard<std::mutex> g (stateLock);
                    powerOff = storedPowerOff();
                }
                // Only the low 7 bits of the power-off value are sent, so that it stays a data
                // byte.
                append (r, { 0xF0, 0, 0, 0x5B, 4, 0x51, 0x58, 1, 0, 0x42, 1, 0, (uint8_t) (powerOff & 0x7f), 0xF7 });
                answer (r);
            }
            else
            {
                shortReply (0x41); // accepted; the program asks for the block
            }
        }
        else if (equals (m, { 0xF0, 0, 0, 0x5B, signatureDevice, 0x51, 0x58, 1, 0, 5, 1, 0, 1, 0xF7 }))
        {
            answer (dump());
        }
        else if (model == Model::plexa49 && startsWith (m, { 0xF0, 0, 0, 0x5B, 3, 0x51, 0x58, 1, 0, 1, 0x2C, 0 }) && m.size() == 51)
        {
            // 51 bytes is the 12-byte header, the Plexa 49's 38 payload bytes and F7; the KSR
            // (109) and Plexa 25 (123) writes follow the same sum.
            takeWrite (12);
            if (answersWrite())
                shortReply (0x45);
        }
        else if (isKsr() && startsWith (m, { 0xF0, 0, 0, 0x5B, 2, 0x51, 0x58, 1, 0, 1, 0x6D, 0 }) && m.size() == 109)
        {
            takeWrite (12);
            if (answersWrite())
                shortReply (0x45);
        }
        else if (model == Model::plexa25 && startsWith (m, { 0xF0, 0, 0, 0x5B, 4, 0x51, 0x58, 1, 0, 1, 0x6E, 0 }) && m.size() == 123)
        {
            takeWrite (12);
            if (answersWrite())
                shortReply (0x41);
        }
        else if (model == Model::plexa25 && startsWith (m, { 0xF0, 0, 0, 0x5B, 4, 0x51, 0x58, 1, 0, 1, 1, 0 }) && m.size() == 14)
        {
            {
                std::lock_guard<std::mutex> g (stateLock);
                // The block 01 write sets the raw byte and, with a byte map, the named setting,
                // but is not counted among the writes.
                powerOffByte = m[12];
                if (auto* name = byteMap != nullptr ? findBlock01Setting (model) : nullptr)
                    namedSettings[*name] = m[12];
            }
            if (answersWrite())
                shortReply (0x41);
        }
        else if (equals (m, { 0xF0, 0, 0, 0x5B, signatureDevice, 0x51, 0x58, 1, 0, 0x25, 0x15, 0xF7 })
                 || (isKsr() && equals (m, { 0xF0, 0, 0, 0x5B, 1, 5, 0xF7 })))
        {
            answer (curveReply());
        }
        return;
    }

    if (model == Model::lumo)
    {
        if (equals (m, { 0xF0, 0, 0, 0x5B, 1, 0, 0, 0, 0xF7 }))
        {
            countRead();
            answer (dump());
        }
        else if (startsWith (m, { 0xF0, 0, 0, 0x5B, 2, 0, 0x43, 4 }) && m.size() == 588)
        {
            // 588 bytes is the 8-byte header, the 579 payload bytes and F7.
            takeWrite (8);
            if (answersWrite())
                answer ({ 0xF0, 0, 0, 0x5B, 2, 0, 0, 0, 0xF7 });
        }
        return;
    }

    if (model == Model::mote || model == Model::moteTwo || isOrvex())
    {
        // The Orvex reads with operation 0 and writes with 1; the MOTE reads with 1 and writes
        // with 2.
        int readOp = isOrvex() ? 0 : 1, writeOp = isOrvex() ? 1 : 2;
        if (equals (m, { 0xF0, mb, 0x35, 0, readOp, 0, 0, 0, 0xF7 }))
        {
            countRead();
            // With legacyFirmware an Orvex answers a read with a short fixed reply instead of the
            // dump.
            if (isOrvex() && options.legacyFirmware)
                answer ({ 0xF0, (uint8_t) mb, 0x35, 0x10, 0, 0, 2, 8, 0xF7 });
            else
                answer (dump());
        }
        else if (isOrvex() && startsWith (m, { 0xF0, mb, 0x35, 0, 1, 0, 3, 8 }) && m.size() == 1036)
        {
            takeWrite (8);
            if (answersWrite())
                answer ({ 0xF0, (uint8_t) mb, 0x35, 0x10, 1, 0, 0, 0, 0xF7 });
        }
        else if (! isOrvex() && startsWith (m, { 0xF0, mb, 0x35, 0, 2, 0, 0x60, 0 }) && m.size() == 105)
        {
            takeWrite (8);
            if (answersWrite())
                answer ({ 0xF0, (uint8_t) mb, 0x35, 0x10, 2, 0, 0, 0, 0xF7 });
        }
        else if (isOrvex() && equals (m, { 0xF0, mb, 0x35, 0, 2, 0, 0, 0, 0xF7 }))
        {
            Bytes r;
            append (r, { 0xF0, mb, 0x35, 0x10, 2, 0, 0x20, 0 });
            appendSerial (r, options.serialNumber);
            r.push_back (0xF7);
            answer (r);
        }
        else if (equals (m, { 0xF0, mb, 0x35, 0, 3, 0, 0, 0, 0xF7 }))
        {
            answer (curveReply());
        }
        juce::ignoreUnused (writeOp);
        return;
    }

    if (isHaldor())
    {
        // A Haldor write is only held until a commit request; the commit stores it, counts the
        // write and answers, while a commit with nothing pending gets no answer.
        if (equals (m, { 0xF0, 1, 0, mb, 0, 0, 0, 0, 0xF7 }))
        {
            countRead();
            answer (dump());
        }
        else if (startsWith (m, { 0xF0, 1, 0, mb, 0, 1, 0, 0x79 }) && m.size() == 130)
        {
            {
                std::lock_guard<std::mutex> g (stateLock);
                // A second write before a commit replaces the pending one.
                pendingHaldorWrite.assign (m.begin() + 8, m.end() - 1);
            }
            if (answersWrite())
                answer ({ 0xF0, 0x41, 0, (uint8_t) mb, 0, 1, 0, 0, 0xF7 }); // echo: waits for the commit
        }
        else if (equals (m, { 0xF0, 1, 0, mb, 0, 3, 0, 0, 0xF7 }))
        {
            bool committed = false;
            {
                std::lock_guard<std::mutex> g (stateLock);
                if (! pendingHaldorWrite.empty())
                {
                    store (std::move (pendingHaldorWrite));
                    pendingHaldorWrite.clear();
                    ++writes;
                    committed = true;
                }
            }
            if (committed)
                answer ({ 0xF0, 0x41, 0, (uint8_t) mb, 0, 3, 0, 0, 0xF7 });
        }
        else if (equals (m, { 0xF0, 1, 0, mb, 0, 4, 0, 0, 0xF7 }))
        {
            answer (curveReply());
        }
    }
}
