#include "exchange/rates/rate_import.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// A header is known after leading blanks and in any case, and the lines before the first one are passed over
// whatever they hold; the last column reads to the end of its line.
TEST(RateListHeaders, AHeaderIsKnownInAnyCaseAfterBlanks) {
    const struct {
        const char* what;
        QByteArray list;
    } cases[] = {
        {"lower case after blanks", "kurzy 2026\n  datum|1 EUR|100 JPY\n02.01.2026|24,320|15,437\n"},
        {"capitals, CR LF", "DATUM|1 EUR|100 JPY\r\n02.01.2026|24,320|15,437\r\n"},
        {"an empty line between", "Datum|1 EUR|100 JPY\n\n02.01.2026|24,320|15,437\n\n"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(readYearlyRates(c.list),
                    ElementsAre(PublishedRate{Date(2026, 1, 2), "EUR", 1, 24.32_d},
                                PublishedRate{Date(2026, 1, 2), "JPY", 100, 15.437_d}))
            << c.what;
}

} // namespace
} // namespace tavelorn
