/*
 * Calls VLOZALIAS and VRATSQLORDER directly on a scratch table open under the alias h, whose
 * fields decide which names are prefixed or listed.
 */
#include "core/expression_rewriting.h"

#include "platform/tables/work_areas.h"
#include "support/test_firm.h"

namespace tavelorn {
namespace {

class Rewriting : public testing::Test {
protected:
    TestFirm firm;
    // Declared before the alias, which is built from it; JINE is left out on purpose of these
    // fields, so the tests below can use it as an unknown name.
    Cursor rows =
        makeScratchTable({FieldDefinition::parse("KOD", "C 4"), FieldDefinition::parse("PORADI", "I 3"),
                          FieldDefinition::parse("ZRUSENO", "L"), FieldDefinition::parse("DATUM", "D")});
    Alias alias{"h", rows};
};

TEST_F(Rewriting, PutsAnAliasBeforeBareFields) {
    const std::pair<QString, QString> cases[]{
        {"KOD+STR(PORADI,3)", "h.KOD+STR(h.PORADI,3)"},
        {".NOT.zruseno.AND.!zruseno", ".NOT.h.zruseno.AND.!h.zruseno"},
        {"PORADI>1 .AND. KOD='A'", "h.PORADI>1 .AND. h.KOD='A'"},
        {"KOD=KOD", "h.KOD=KOD"},
        {"symods.KOD+JINE+KOD", "symods.KOD+JINE+h.KOD"},
        {"DATUM={1.2.2026}.OR.ZRUSENO", "h.DATUM={1.2.2026}.OR.h.ZRUSENO"},
        {"KOD='A,KOD,B'", "h.KOD='A,KOD,B'"},
        {"", ""},
    };
    for (const auto& [expression, rewritten] : cases)
        EXPECT_EQ(VLOZALIAS(expression, "h"), rewritten);
}

TEST_F(Rewriting, ListsTheFieldsOfAKey) {
    // VRATSQLORDER is given only the key, so the table whose fields count has to be selected
    // first.
    const Selection selected("h");
    EXPECT_EQ(VRATSQLORDER("UPPER(KOD)+STR(PORADI,3)+JINE+'-'+DTOS(DATUM)"), "KOD,PORADI,DATUM");
    EXPECT_EQ(VRATSQLORDER("PORADI*100"), "PORADI");
    EXPECT_EQ(VRATSQLORDER(""), "");
}

} // namespace
} // namespace tavelorn
