// The libFuzzer target of `tools/fuzz rates`: the first byte of an input chooses the yearly or the daily rate
// list, the rest is the list. A list is read or refused with Error; a crash, another exception, or a rate
// that is not above zero or has no currency is a finding.

#include "exchange/rates/rate_lists.h"
#include "platform/values/error.h"

#include <cstdio>
#include <cstdlib>

namespace tavelorn {
namespace {

void check(const std::vector<PublishedRate>& rates) {
    for (const PublishedRate& rate : rates) {
        if (rate.rate.sign() <= 0 || rate.currency.isEmpty() || rate.amount <= 0) {
            std::fprintf(stderr, "rate list fuzzer: a rate that the list does not give\n");
            std::abort();
        }
    }
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    if (size == 0)
        return 0;
    const QByteArray list(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    try {
        check(data[0] % 2 == 0 ? readYearlyRates(list) : readDailyRates(list, data[0] % 7));
    } catch (const Error&) {
    }
    return 0;
}
