// The libFuzzer target of `tools/fuzz register`: the input is an answer of the insolvency register's feed, as
// UTF-8. A crash, or an event without an id or with one that does not fill its ten characters, is a finding.

#include "partners/register_feed.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    const QString answer =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const RegisterEvent& event : readRegisterEvents(answer)) {
        if (event.id.trimmed().isEmpty() || event.id.size() != 10) {
            std::fprintf(stderr, "register fuzzer: an event that the answer does not give\n");
            std::abort();
        }
    }
    return 0;
}
