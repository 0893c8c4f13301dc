/*
 * Keeps the fixed table that ties each consistency test to its routine, its kind of scope and the
 * look of its log, and finds the entry of a given test.
 */
#include "consistency/catalogue.h"

#include "consistency/posting/posting.h"
#include "consistency/stock/stock.h"
#include "consistency/totals/totals.h"

namespace tavelorn::consistency {

// The array is static because the returned span only points into it; it is built on the first call
// and lasts as long as the program. Rows that stop after the title take the defaults of
// TestDescription, an empty beforeFolder and 47 hyphens. An explicit std::nullopt leaves out the
// line with the folder, which an empty text does not. The values are positional, so a row that
// sets the hyphens must give beforeFolder too.
std::span<const TestDescription> consistencyTests() {
    using Test = ConsistencyTest;
    using enum ScopeKind;
    // clang-format off
    static const TestDescription tests[] = {
        {Test::TESTSKPZ, "TESTSKPZ", &TESTSKPZ, Locations, "Rezervace",
         "testskpz.txt", "Test stavu rezervací"},
        {Test::TESTSKZB, "TESTSKZB", &TESTSKZB, Locations, "Stavy zboží",
         "testskzb.txt", "Test stavu zboží", "", 45},
        {Test::TESTFIFO, "TESTFIFO", &TESTFIFO, Ignored, "Skladové vrstvy FIFO",
         "testfifo.txt", "Test skladové FIFO"},
        {Test::TESTSCHB, "TESTSCHB", &TESTSCHB, Locations, "Stavy sériových čísel",
         "testschb.txt", "Test stavu SČ"},
        {Test::TESTVYRO, "TESTVYRO", &TESTVYRO, Ignored, "Ceny výrobků",
         "TESTVYRO.TXT", "Test výrobků", std::nullopt},
        {Test::TDCASTKU, "TDCASTKU", &TDCASTKU, Ignored, "Částky dokladů",
         "TDCASTKU.TXT", "Test celkové dokladové částky", std::nullopt, 0},
        {Test::TESTHLKZ, "TESTHLKZ", &TESTHLKZ, Units, "Hlavní kontační zápisy",
         "testhlkz.txt", "Test hlavních kontačních zápisů"},
        {Test::TESTUCUC, "TESTUCUC", &TESTUCUC, Ignored, "Zaúčtování položek",
         "testucuc.txt", "Test proúčtování fakturovabých položek", "Testovaný adresář "},
        {Test::TESTSKUC, "TESTSKUC", &TESTSKUC, Ignored, "Zaúčtování skladu",
         "testskuc.txt", "Test proúčtování zboží"},
        {Test::TESTJEDN, "TESTJEDN", &TESTJEDN, Units, "Součty jednotek",
         "testjedn.txt", "Test stavu v jednotce"},
        {Test::TESTUHRA, "TESTUHRA", &TESTUHRA, Units, "Úhrady dokladů",
         "testuhra.txt", "Test stavu v jednotce"},
        {Test::TESTZAUC, "TESTZAUC", &TESTZAUC, Units, "Zaúčtované částky",
         "testzauc.txt", "Test stavu v jednotce"},
    };
    // clang-format on
    return tests;
}

// Searches by the member `test`, so it does not depend on the order of the rows. A new value of
// ConsistencyTest needs its row above before it is passed here, as the result of the search is
// dereferenced directly.
const TestDescription& describe(ConsistencyTest test) {
    return *std::ranges::find(consistencyTests(), test, &TestDescription::test);
}

} // namespace tavelorn::consistency
