// The libFuzzer target of `tools/fuzz listings`: the first byte of an input chooses the Windows or the Unix
// style, the rest is a server's folder listing. A crash, an entry without a name, or a plain name that holds
// a separator or a step up is a finding.

#include "fuzz/fuzz_input.h"
#include "platform/net/ftp_listing.h"

namespace {

constexpr tavelorn::fuzz::Findings finding{"listing"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn::net;
    return tavelorn::fuzz::withChoice(data, size, [](std::uint8_t choice, const QByteArray& rest) {
        const ListingStyle style = choice % 2 == 0 ? ListingStyle::Windows : ListingStyle::Unix;
        for (const RemoteEntry& entry : readListing(rest.split('\n'), style)) {
            const QString bare = entry.isFolder() ? entry.name.chopped(1) : entry.name;
            const bool leaves = bare.contains(u'/') || bare.contains(u'\\') || bare.contains(u"..");
            if (entry.name.isEmpty() || (isPlainName(entry.name) && leaves))
                finding("an entry that the listing does not give");
        }
    });
}
