/*
 * Checks look-ups that answer from small tables: an exchange rate for a day, a code list's value
 * inside a formula, a partner's credit, and a value written as a literal. A test inserts the rows
 * it needs first and then asks, either through the C++ function or through evaluate. The rows of
 * UCMENY01 are not inserted here but come with the fixture.
 */
#include "core/core_test.h"

#include "core/look_ups/code_lists.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "handles/sypres.h"
#include "handles/sypval.h"
#include "handles/uckurz.h"
#include "platform/formula/literal.h"

namespace tavelorn {
namespace {

using LookUps = CoreTest;

TEST_F(LookUps, ARateIsTheLatestNotAfterTheDay) {
    const auto march = [](int day) { return Date(2026, 3, day); };
    Cursor rates = openTable(uckurz::table);
    for (const auto& [currency, day, rate, units] : {std::tuple{"EUR", 2, 25, 1},
                                                     {"EUR", 10, 26, 1},
                                                     {"DKK", 1, 3, 1},
                                                     {"HUF", 2, 25, 100},
                                                     {"USD", 2, 0, 1}})
        rates.insert({{uckurz::mena, currency},
                      {uckurz::datum, march(day)},
                      {uckurz::stred, rate},
                      {uckurz::jednotka, units}});

    // EUR has 25 from day 2 and 26 from day 10, so day 5 gives 25 and day 10 already 26. Day 1 has
    // no row behind it and gets the newest rate, 26. HUF is quoted for 100 units: 25 / 100 = 0.25.
    // A stored rate of 0 and a currency without rows both give 1.
    const std::tuple<const char*, int, Decimal> cases[]{{"EUR", 5, 25}, {"EUR", 10, 26}, {"EUR", 20, 26},
                                                        {"EUR", 1, 26}, {"USD", 5, 1},   {"HUF", 5, 0.25_d},
                                                        {"GBP", 5, 1}};
    for (const auto& [currency, day, rate] : cases)
        EXPECT_EQ(VratStred(firm.unit("FV"), currency, march(day)), rate) << currency << day;
    EXPECT_EQ(VratStred(firm.unit("FV"), "EUR", march(5), RateList::Customs), 1);
}

TEST_F(LookUps, GiveFormulasAValueOrItsBlank) {
    openTable(sypres::table)
        .insert({{sypres::cisel, "SKCISL"},
                 {sypres::klic, "A1"},
                 {sypres::vlastn, "BARVA"},
                 {sypres::vkod, "M"}});
    openTable(sypval::table)
        .insert({{sypval::cisel, "SKCISL"},
                 {sypval::vlastn, "BARVA"},
                 {sypval::vkod, "M"},
                 {sypval::popis, "modrá"}});

    // VRATSBPOLE finds EUR by its leading part 'EU', while VRATCISLPROP does not take 'A' for A1.
    // A miss gives 0 for the numeric JEDNOTKA + 1, but an empty text in LOKSBPOLE.
    const std::pair<const char*, Value> cases[]{
        {"VRATSBPOLE('UCMENY01', 'MENA', 'EU', 'MENA')", "EUR"},
        {"VRATSBPOLE('UCMENY01', 'MENA', 'XXX', 'JEDNOTKA + 1')", 0},
        {"LOKSBPOLE('UCMENY01', 'MENA', 'MENA <> VratUcMenu()', 'MENA', .T.)", "EUR"},
        {"LOKSBPOLE('UCMENY01', 'MENA', '.F.', 'JEDNOTKA')", ""},
        {"VRATUCTYP('60') + VRATUCTYP('nic')", "V"},
        {"VRATCISLPROP('SKCISL', 'A1', 'BARVA') + VRATCISLPROP('SKCISL', 'A1', 'BARVA', .T.)", "Mmodrá"},
        {"VRATCISLPROP('SKCISL', 'A', 'BARVA', .T.)", ""},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(evaluate(formula), expected) << formula;
}

TEST_F(LookUps, OnlyOverdueDebtUsesUpTheCredit) {
    openTable(obprtn::table).insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::kredit1, 500}});
    auto invoice = [serial = 0](const char* partner, Decimal amount, int overdueDays) mutable {
        openTable(sypohb::table)
            .insert({{sypohb::doklad, {"FV", "01", ++serial}},
                     {sypohb::prkod, partner},
                     {sypohb::castka, amount},
                     {sypohb::devcastka, amount},
                     {sypohb::spldat, session().gdatum - overdueDays}});
    };
    // The overdue debt is 499.5 of 500: the invoice due today does not count, nor does that of
    // ALFABETA, which merely begins with ALFA. Another 0.5 makes exactly 500, which is enough for
    // true.
    invoice("ALFA", 499.5_d, 1);
    invoice("ALFA", 100, 0);
    invoice("ALFABETA", 100, 1);
    EXPECT_FALSE(KONTRKREDIT(firm.unit("FV"), "FV", "ALFA"));
    invoice("ALFA", 0.5_d, 1);
    EXPECT_TRUE(KONTRKREDIT(firm.unit("FV"), "FV", "ALFA"));
    EXPECT_TRUE(KONTRKREDIT(firm.unit("FV"), "FV", "NIKDO"));
}

TEST_F(LookUps, AValueWrittenIntoAConditionStaysAValue) {
    // The first text holds both quotes, a bracket and a line break, which could end a literal too
    // early.
    for (const Value& value :
         {Value("\" .OR. '].T.\r\n"), Value(-1.5_d), Value(Date()), Value(Date(2026, 2, 1)),
          Value(DateTime(Date(2026, 2, 1), 8, 5, 9)), Value(true)})
        EXPECT_EQ(evaluate(literalOf(value)), value);
}

} // namespace
} // namespace tavelorn
