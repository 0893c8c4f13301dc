// The rates of 20 % and 10 % from 1.1.2010, and the reduced rate of 14 % from 1.1.2012. Nothing calls them at
// a login any more: the rates of 2013 take the codes of both straight to their own.

#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypris.h"
#include "handles/uckodp.h"
#include "handles/vkcisl.h"
#include "maintenance/vatcodes/vat_migrations.h"

namespace tavelorn {
namespace {

// No new code here is an old code of another pair, so the pairs don't chain: "T9,P19" becomes
// "T10,P20".
const Substitutions itemCodesOf2010 = {{"T19", "T20"}, {"T9", "T10"}, {"P19", "P20"}, {"P9", "P10"}};
// Units and accounting groups kept their codes of the family P.
const Substitutions defaultCodesOf2010 = {{"T19", "T20"}, {"T9", "T10"}};
// Just the reduced rate changed, so the codes of 20 % are absent and references to them stay.
// Unlike in 2010, this one list serves all the tables, the family P included.
const Substitutions referencesOf2012 = {{"T10", "T14"}, {"P10", "P14"}};

// T20 and T10 are written unconditionally. T20 has to be, as it is the guard: without it the
// migration would be due again at the next call. The others follow their predecessor, so E20 is
// written only where E19 exists. Both sides and the account are left at the defaults of
// NewVatCode, which are true.
std::vector<NewVatCode> codesOf2010() {
    return {
        {"T20", "", "tuzemsko se základní sazbou", 20},
        {"T10", "", "tuzemsko se sníženou sazbou", 10},
        {"E20", "E19", "pořízení z čl.zemí se zákl.sazbou", 20},
        {"K20", "K19", "krácené tuzemsko se zákl.sazbou", 20},
        {"R20", "R19", "změna režimu - základní sazba", 20},
        {"S20", "S19", "služby ze čl.zemí EU", 20},
        {"P20", "P19", "tuzemsko se základní sazbou", 20},
        {"V20", "V19", "tuzemsko se základní sazbou", 20},
        {"X20", "X19", "služby z nečl.zemí se zákl.sazbou", 20},
        {"Z20", "Z19", "dovoz z nečl.zemí se zákl.sazbou", 20},
        {"E10", "E9", "pořízení z čl.zemí se sníž.sazbou", 10},
        {"K10", "K9", "krácené tuzemsko se sníž.sazbou", 10},
        {"R10", "R9", "změna režimu - snížená sazba", 10},
        {"S10", "S9", "služby ze čl.zemí EU", 10},
        {"P10", "P9", "tuzemsko se snížená sazbou", 10},
        {"V10", "V9", "tuzemsko se snížená sazbou", 10},
        {"X10", "X9", "služby z nečl.zemí se sníž.sazbou", 10},
        {"Z10", "Z9", "dovoz z nečl.zemí se sníž.sazbou", 10},
    };
}

std::vector<ReturnLine> linesOf2010() {
    return {
        {"T20", false, 1},  {"T20", true, 20},  {"T10", false, 2}, {"T10", true, 21},    {"E20", false, 3},
        {"E20", true, 24},  {"E10", false, 4},  {"E10", true, 25}, {"K20", true, 20, 3}, {"K10", true, 21, 3},
        {"P20", false, 1},  {"P20", true, 20},  {"P10", false, 2}, {"P10", true, 21},    {"R20", true, 26},
        {"S20", false, 5},  {"S20", true, 24},  {"S10", false, 6}, {"S10", true, 25},    {"V20", false, 35},
        {"V10", false, 35}, {"X20", false, 11}, {"X20", true, 24}, {"X10", false, 12},   {"X10", true, 25},
        {"Z20", false, 7},  {"Z20", true, 22},  {"Z10", false, 8}, {"Z10", true, 23},    {"A20", false, 9},
        {"A20", true, 24},  {"G20", false, 10}, {"G20", true, 24}, {"M20", true, 28},
    };
}

// After the rate come md, dal, takesAccount and the two posting codes. GZA thus gets md true, dal
// false, no account from the migration, and posts through G20 on both sides. GSK names K14, which
// stands further down; that order does no harm, since the names are stored as plain text, and both
// entries depend on K10, so a firm gets both or neither. G20 is unconditional, so a firm that
// already has it gets these values in place of its own.
std::vector<NewVatCode> codesOf2012() {
    return {
        {"T14", "", "tuzemsko se sníženou sazbou", 14},
        {"P14", "", "tuzemsko se sníženou sazbou", 14},
        {"G14", "", "Režim přenesení daňové povinnosti (§ 92e) s.sazba", 14, false, false},
        {"G20", "", "Režim přenesení daňové povinnosti (§ 92e) z.sazba", 20, false, false},
        {"G0", "", "Režim přenesení daňové povinnosti (§ 92e) z.sazba", 0, false, true},
        {"G0S", "", "Režim přenesení daňové povinnosti (§ 92e) s.sazba", 0, false, true},
        {"GZA", "", "Režim přenesení daňové povinnosti (§ 92e), z.sazba", 0, true, false, false, "G20",
         "G20"},
        {"GSN", "", "Režim přenesení daňové povinnosti (§ 92e), s.sazba", 0, true, false, false, "G14",
         "G14"},
        {"GZK", "K20", "Režim přenesení daňové povinnosti (§ 92e),kr.z.sazba", 0, true, false, false, "K20",
         "G20"},
        {"GSK", "K10", "Režim přenesení daňové povinnosti (§ 92e),kr.s.sazba", 0, true, false, true, "K14",
         "G14"},
        {"E14", "E10", "pořízení z čl.zemí se sníž.sazbou", 14},
        {"K14", "K10", "krácené tuzemsko se sníž.sazbou", 14},
        {"R14", "R10", "změna režimu - snížená sazba", 14},
        {"S14", "S10", "služby ze čl.zemí EU", 14},
        {"V14", "V10", "tuzemsko se sníženou sazbou", 14},
        {"X14", "X10", "služby z nečl.zemí se sníž.sazbou", 14},
        {"Z14", "Z10", "dovoz z nečl.zemí se sníž.sazbou", 14},
    };
}

// These rows belong to the layout DPH2011. The layout is part of the key, so the rows that the
// 2010 migration wrote under DPH2009 stay beside them unchanged.
std::vector<ReturnLine> linesOf2012() {
    return {
        {"T14", false, 2},  {"T14", true, 41},  {"E14", false, 4}, {"E14", true, 44}, {"K14", true, 41, 3},
        {"P14", false, 2},  {"P14", true, 41},  {"S14", false, 6}, {"S14", true, 44}, {"V14", false, 61},
        {"X14", false, 13}, {"X14", true, 44},  {"Z14", false, 8}, {"Z14", true, 42}, {"G20", false, 10},
        {"G20", true, 43},  {"G14", false, 11}, {"G14", true, 44}, {"G0", false, 25}, {"G0S", false, 25},
    };
}

} // namespace

// The data is built at the first call and then shared for the rest of the run. It copies the
// substitution lists above, so it must not be called while the program's globals are still being
// initialized.
const VatMigration& ratesOf2010() {
    // bindingMakesPurchaseCode stays false here: DEU gets E20 as both posting codes but keeps its
    // account and its sides.
    static const VatMigration migration{
        .guard = "T20",
        .lastDayBefore = Date(2009, 12, 31),
        .references = {{skcisl::table, {skcisl::dphnak, skcisl::dphprod}, itemCodesOf2010},
                       {vkcisl::table, {vkcisl::dphnak, vkcisl::dphprod}, itemCodesOf2010},
                       {syjedn::table, {syjedn::dphkod, syjedn::zaokrdph}, defaultCodesOf2010},
                       {uckodp::table, {uckodp::dphnak, uckodp::dphprod}, defaultCodesOf2010}},
        .accountFrom = {"T19"},
        .codes = codesOf2010(),
        .bindings = {{"DEU", "E20", "E20"},
                     {"SEU", "S20", "S20"},
                     {"DZA", "Z20", "Z20"},
                     {"SZA", "X20", "X20"}},
        .layout = "DPH2009",
        .lines = linesOf2010(),
    };
    return migration;
}

// There are no bindings, so existing composite codes keep their posting codes. The accounts of the
// new codes come from T10, the code that the 2010 migration adds.
const VatMigration& ratesOf2012() {
    static const VatMigration migration{
        .guard = "T14",
        .lastDayBefore = Date(2011, 12, 31),
        .references = {{skcisl::table, {skcisl::dphnak, skcisl::dphprod}, referencesOf2012},
                       {vkcisl::table, {vkcisl::dphnak, vkcisl::dphprod}, referencesOf2012},
                       {syjedn::table, {syjedn::dphkod, syjedn::zaokrdph}, referencesOf2012},
                       {uckodp::table, {uckodp::dphnak, uckodp::dphprod}, referencesOf2012},
                       {sypris::table, {sypris::val}, referencesOf2012}},
        .accountFrom = {"T10"},
        .codes = codesOf2012(),
        .layout = "DPH2011",
        .lines = linesOf2012(),
    };
    return migration;
}

// The order matters. The second step takes its account from T10 and tests for codes such as E10
// and K10, which the first step creates in a firm still on T19 and T9. Run the other way round,
// such a firm would get the account "3430" and no E14 or K14. Each step has its own transaction,
// so a failure in the second leaves the first in force. With a working date in 2011 just the first
// can run.
void initdph2009(const Unit& unit) {
    migrate(unit, ratesOf2010());
    migrate(unit, ratesOf2012());
}

} // namespace tavelorn
