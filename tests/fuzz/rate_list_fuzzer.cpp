// The libFuzzer target of `tools/fuzz rates`: the first byte of an input chooses the yearly or the daily rate
// list, the rest is the list. A list is read or refused with Error; a crash, another exception, or a rate
// that is not above zero or has no currency is a finding.

#include "exchange/rates/rate_lists.h"
#include "fuzz/fuzz_input.h"
#include "platform/values/error.h"

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"rate list"};

void check(const std::vector<PublishedRate>& rates) {
    for (const PublishedRate& rate : rates) {
        if (rate.rate.sign() <= 0 || rate.currency.isEmpty() || rate.amount <= 0)
            finding("a rate that the list does not give");
    }
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    return fuzz::withChoice(data, size, [](std::uint8_t choice, const QByteArray& rest) {
        try {
            check(choice % 2 == 0 ? readYearlyRates(rest) : readDailyRates(rest, choice % 7));
        } catch (const Error&) {
        }
    });
}
