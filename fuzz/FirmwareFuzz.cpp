// Feeds arbitrary bytes to the firmware file reader, then plans the transfer of what
// it accepts for every family and builds each report. An accepted file has parts of
// whole 1024-byte chunks; every report carries a checksum that checks.
#include "platform/WebClient.h"
#include "updates/FirmwareImage.h"
#include "updates/FirmwareReports.h"

#include <cstdint>
#include <cstdlib>

namespace
{
void checkImage (const Firmware::ParseResult& result)
{
    using namespace Firmware;
    if (result.image.has_value() == result.error.isNotEmpty())
        abort();
    if (! result.image)
        return;

    const auto& image = *result.image;
    if (image.parts.empty() || (int) image.parts.size() > maxParts || image.bootloaderVendorId == 0
        || image.bootloaderProductId == 0)
        abort();
    for (const auto& part : image.parts)
        if (part.bytes.empty() || part.bytes.size() % chunkBytes != 0 || part.chunkCount() > maxChunksPerPart)
            abort();

    for (auto* model : { "KS6", "KS8H", "Orvex", "Lumo Series", "MOTE" })
        for (auto found : { std::optional<int>(), std::optional<int> (ksSecondTextBootloaderId) })
        {
            const auto plan = planTransfer (image, model, found);
            if (plan.error.isNotEmpty() != plan.parts.empty())
                abort();
            if (plan.error.isNotEmpty() != checkBeforeUpgrade (image, model).isNotEmpty())
                abort();
            for (size_t p = 0; p < plan.parts.size(); ++p)
            {
                const auto& bytes = plan.parts[p].source->bytes;
                const int chunks = plan.parts[p].source->chunkCount();
                // The first and the last chunk are enough to reach every index the reports use.
                for (int c : { 0, chunks - 1 })
                {
                    const auto data = dataReport ((int) p, c, chunks, bytes.data() + (size_t) c * chunkBytes);
                    if (! hasValidDataChecksum (data.data(), data.size()))
                        abort();
                }
                const auto finish = partCommand (Command::finish, (int) p, chunks - 1, chunks, plan.parts[p].finishValue);
                if (! hasValidCommandChecksum (finish.data(), finish.size()))
                    abort();
                if (chunkProgressPercent (chunks - 1, chunks) != 100.0)
                    abort();
            }
        }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    checkImage (Firmware::parseFirmwareText (std::string_view (reinterpret_cast<const char*> (data), size)));
    checkImage (Firmware::parseFirmwareText (textFromBytes (data, size)));

    if (size >= 6)
        if (auto status = Firmware::parseStatus (data, size, data[0]))
        {
            (void) Firmware::classifyStartAnswer (*status);
            (void) Firmware::classifyCommitAnswer (*status, size % 2 == 0);
            (void) Firmware::classifyFinishAnswer (*status);
        }
    return 0;
}
