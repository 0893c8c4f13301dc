// The libFuzzer target of `tools/fuzz zip`: the input is a ZIP archive as a mail of the VAT exchange may
// bring it: cut, with a directory that lies about offsets, lengths, methods and checksums. Nothing is a
// proper answer; a crash, files above the bound, a name that could lead out of the folder it is saved into,
// or files that do not come back the same from an archive made of them is a finding.

#include "fuzz/fuzz_input.h"
#include "platform/files/zip_archive.h"

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"zip"};
constexpr qsizetype limit = 1 << 16;

void check(const std::vector<ZipEntry>& entries) {
    qsizetype total = 0;
    for (const ZipEntry& entry : entries) {
        total += entry.content.size();
        if (entry.name.isEmpty() || entry.name == u".." || entry.name.contains(u'/') ||
            entry.name.contains(u'\\'))
            finding("a name that is not that of a file in the folder");
    }
    if (total > limit)
        finding("files above the bound");
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    const QByteArrayView archive(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<std::vector<ZipEntry>> entries = zipEntries(archive, limit);
    if (!entries)
        return 0;
    check(*entries);
    const QByteArray made = zipArchive(*entries, QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const std::optional<std::vector<ZipEntry>> again = zipEntries(made, limit);
    if (!again || again->size() != entries->size())
        finding("an archive made of the files that reads otherwise");
    for (std::size_t n = 0; n < entries->size(); ++n) {
        if ((*again)[n].name != (*entries)[n].name || (*again)[n].content != (*entries)[n].content)
            finding("a file that does not come back the same");
    }
    return 0;
}
