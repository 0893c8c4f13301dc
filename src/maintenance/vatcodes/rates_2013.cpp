// The rates of 21 % and 15 %, in force from 1.1.2013. The domestic codes of all earlier rates go straight to
// them.

#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypris.h"
#include "handles/uckodp.h"
#include "handles/vkcisl.h"
#include "maintenance/vatcodes/vat_migrations.h"

namespace tavelorn {
namespace {

// No new code appears among the old ones, so a text already moved stays as it is and the order of
// the pairs has no effect. Codes of one rate group fall together and are not merged: "T19,T20"
// becomes "T21,T21". Codes outside the families T and P, such as E20, are not listed and keep
// their text.
const Substitutions domesticCodes = {
    {"T22", "T21"}, {"T19", "T21"}, {"T20", "T21"}, {"P22", "P21"}, {"P19", "P21"},
    {"P20", "P21"}, {"T5", "T15"},  {"T9", "T15"},  {"T10", "T15"}, {"T14", "T15"},
    {"P5", "P15"},  {"P9", "P15"},  {"P10", "P15"}, {"P14", "P15"},
};

// T21 and T15 are unconditional, and T21 must stay so because it is the guard. The rest follow the
// code of the rate just before: E21 needs E20, E15 needs E14. The flags after the rate are md and
// dal: V21 has md false, K21 has dal false. A code that the firm already has is overwritten with
// these texts, rates and flags.
std::vector<NewVatCode> codes() {
    return {
        {"T21", "", "tuzemsko se základní sazbou", 21, true, true},
        {"T15", "", "tuzemsko se sníženou sazbou", 15, true, true},
        {"E21", "E20", "pořízení z čl.zemí se zákl.sazbou", 21, true, true},
        {"K21", "K20", "krácené tuzemsko se zákl.sazbou", 21, true, false},
        {"R21", "R20", "změna režimu - základní sazba", 21, true, true},
        {"S21", "S20", "služby ze čl.zemí EU", 21, true, true},
        {"P21", "P20", "tuzemsko se základní sazbou", 21, true, true},
        {"V21", "V20", "tuzemsko se základní sazbou", 21, false, true},
        {"X21", "X20", "služby z nečl.zemí se zákl.sazbou", 21, true, true},
        {"Z21", "Z20", "dovoz z nečl.zemí se zákl.sazbou", 21, true, true},
        {"G21", "G20", "Režim přenesení daňové povinnosti (§ 92) z.sazba", 21, true, true},
        {"M21", "M20", "pořízení majetku - základní sazba", 21, true, false},
        {"E15", "E14", "pořízení z čl.zemí se sníž.sazbou", 15, true, true},
        {"K15", "K14", "krácené tuzemsko se sníž.sazbou", 15, true, false},
        {"R15", "R14", "změna režimu - snížená sazba", 15, true, false},
        {"S15", "S14", "služby ze čl.zemí EU", 15, true, true},
        {"P15", "P14", "tuzemsko se snížená sazbou", 15, true, true},
        {"V15", "V14", "tuzemsko se snížená sazbou", 15, false, true},
        {"X15", "X14", "služby z nečl.zemí se sníž.sazbou", 15, true, true},
        {"Z15", "Z14", "dovoz z nečl.zemí se sníž.sazbou", 15, true, true},
        {"G15", "G14", "Režim přenesení daňové povinnosti (§ 92) s.sazba", 15, true, true},
        {"M15", "M14", "pořízení majetku - snížená sazba", 15, true, true},
    };
}

std::vector<ReturnLine> lines() {
    return {
        {"T21", false, 1},    {"T21", true, 40},    {"E21", false, 3},  {"E21", true, 43},
        {"K21", true, 40, 3}, {"P21", false, 1},    {"P21", true, 40},  {"S21", false, 5},
        {"S21", true, 43},    {"V21", false, 61},   {"X21", false, 12}, {"X21", true, 43},
        {"Z21", false, 7},    {"Z21", true, 43},    {"G21", false, 10}, {"G21", true, 43},
        {"M21", true, 47},    {"KM2", true, 47, 3}, {"R21", true, 45},  {"T15", false, 2},
        {"T15", true, 41},    {"E15", false, 4},    {"E15", true, 44},  {"K15", true, 41, 3},
        {"P15", false, 2},    {"P15", true, 41},    {"S15", false, 6},  {"S15", true, 44},
        {"V15", false, 61},   {"X15", false, 13},   {"X15", true, 44},  {"Z15", false, 8},
        {"Z15", true, 44},    {"G15", false, 11},   {"G15", true, 44},  {"G0", false, 25},
        {"G0S", false, 25},   {"E0", false, 20},    {"SE0", false, 21}, {"SE9", false, 21},
        {"ZZ0", false, 22},   {"Z0", false, 26},
    };
}

} // namespace

// Built once at the first call, which must come after the globals of this file are initialized,
// since domesticCodes is copied in.
const VatMigration& ratesOf2013() {
    // The account is that of T20, and that of T19 only when T20 is missing. With
    // bindingMakesPurchaseCode set, each bound code that the firm has also gets an empty account,
    // md true and dal false. GZK is the one bound to two different codes, K21 for dphkmd and G21
    // for dphkdal.
    static const VatMigration migration{
        .guard = "T21",
        .lastDayBefore = Date(2012, 12, 31),
        .references = {{skcisl::table, {skcisl::dphnak, skcisl::dphprod}, domesticCodes},
                       {vkcisl::table, {vkcisl::dphnak, vkcisl::dphprod}, domesticCodes},
                       {syjedn::table, {syjedn::dphkod, syjedn::zaokrdph}, domesticCodes},
                       {uckodp::table, {uckodp::dphnak, uckodp::dphprod}, domesticCodes},
                       {sypris::table, {sypris::val}, domesticCodes}},
        .accountFrom = {"T20", "T19"},
        .codes = codes(),
        .bindings = {{"DEU", "E21", "E21"},
                     {"SEU", "S21", "S21"},
                     {"DZA", "Z21", "Z21"},
                     {"SZA", "X21", "X21"},
                     {"GZA", "G21", "G21"},
                     {"GSN", "G15", "G15"},
                     {"GZK", "K21", "G21"}},
        .bindingMakesPurchaseCode = true,
        .layout = "DPH2011",
        .lines = lines(),
    };
    return migration;
}

// The answer of migrate is dropped, so a caller can't tell whether anything ran. Once T21 exists,
// a further call ends at the first check.
void PREVODDPH21(const Unit& unit) {
    migrate(unit, ratesOf2013());
}

} // namespace tavelorn
