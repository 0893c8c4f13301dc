// The libFuzzer target of `tools/fuzz register`: the input is an answer of the insolvency register's feed, as
// UTF-8. A crash, or an event without an id or with one that does not fill its ten characters, is a finding.

#include "fuzz/fuzz_input.h"
#include "partners/register_feed.h"

namespace {

constexpr tavelorn::fuzz::Findings finding{"register"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    for (const RegisterEvent& event : readRegisterEvents(fuzz::inputText(data, size))) {
        if (event.id.trimmed().isEmpty() || event.id.size() != 10)
            finding("an event that the answer does not give");
    }
    return 0;
}
