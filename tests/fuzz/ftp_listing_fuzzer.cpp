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
    if (size == 0)
        return 0;
    const QByteArray listing = tavelorn::fuzz::afterChoice(data, size);
    const ListingStyle style = data[0] % 2 == 0 ? ListingStyle::Windows : ListingStyle::Unix;
    for (const RemoteEntry& entry : readListing(listing.split('\n'), style)) {
        const QString bare = entry.isFolder() ? entry.name.chopped(1) : entry.name;
        const bool leaves = bare.contains(u'/') || bare.contains(u'\\') || bare.contains(u"..");
        if (entry.name.isEmpty() || (isPlainName(entry.name) && leaves))
            finding("an entry that the listing does not give");
    }
    return 0;
}
