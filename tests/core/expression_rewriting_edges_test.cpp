// An alias put before the bare names of an expression, and the plain names of an index key, asked for by
// the routines' names as a formula of a report or an exchange list asks for them.

#include "core/core_test.h"

#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

class RewritingEdges : public CoreTest {
protected:
    Cursor rows =
        makeScratchTable({FieldDefinition::parse("DOKLAD", "C 10"), FieldDefinition::parse("TYP", "C 2"),
                          FieldDefinition::parse("KOD", "C 4"), FieldDefinition::parse("ZOBRAZENI", "C 1"),
                          FieldDefinition::parse("PORADI", "I 3"), FieldDefinition::parse("ZRUSENO", "L")});
    Alias alias{"h", rows};
};

// By hand, character by character:
// - "DOKLAD+STAV": at "+" DOKLAD is a field of h; STAV at the end is none, so it stays.
// - "KOD=KOD+KOD": "=" prefixes the first and clears the mark, so "+" writes the second bare and sets the
//   mark again, and the last is prefixed.
// - "IIF(ZRUSENO,KOD,TYP)": "(" keeps IIF bare; "," prefixes whatever stands before it, and so does ")".
// - "symods.KOD=KOD": the name after another open alias stays, and "=" clears the mark for the last.
// - "'A'+1=2" and "{1.2.2026}": nothing names a field, so nothing changes.
// - "ZOBRAZENI+STR(PORADI,3)": STR and 3 stay bare.
// - "!ZRUSENO.AND.KOD=TYP": "!" sets the mark, ".AND." keeps it, "=" clears it for TYP.
TEST_F(RewritingEdges, AnAliasIsPutOnlyWhereTheMarksAllowIt) {
    const std::pair<QString, QString> cases[]{
        {"DOKLAD+STAV", "h.DOKLAD+STAV"},
        {"DOKLAD+TYP", "h.DOKLAD+h.TYP"},
        {"KOD=KOD+KOD", "h.KOD=KOD+h.KOD"},
        {"IIF(ZRUSENO,KOD,TYP)", "IIF(h.ZRUSENO,h.KOD,h.TYP)"},
        {"symods.KOD=KOD", "symods.KOD=KOD"},
        {"'A'+1=2", "'A'+1=2"},
        {"{1.2.2026}", "{1.2.2026}"},
        {"ZOBRAZENI+STR(PORADI,3)", "h.ZOBRAZENI+STR(h.PORADI,3)"},
        {"!ZRUSENO.AND.KOD=TYP", "!h.ZRUSENO.AND.h.KOD=TYP"},
    };
    for (const auto& [expression, rewritten] : cases)
        EXPECT_EQ(evaluate(QString("VLOZALIAS(\"%1\", \"h\")").arg(expression)), rewritten)
            << expression.toStdString();
}

// By hand: "+" and "*" add the name before them, "(" drops a function's name, "," adds the first argument and
// leaves out the rest up to ")"; a name that the selected table lacks is left out.
TEST_F(RewritingEdges, AKeyGivesItsFieldNamesInOrder) {
    const Selection selected("h");
    const std::pair<QString, QString> cases[]{
        {"DOKLAD+TYP+KOD", "DOKLAD,TYP,KOD"},
        {"ZOBRAZENI+STR(PORADI,3)", "ZOBRAZENI,PORADI"},
        {"STR(PORADI,3)+KOD", "PORADI,KOD"},
        {"KOD+STAV+TYP", "KOD,TYP"},
        {"", ""},
    };
    for (const auto& [key, names] : cases)
        EXPECT_EQ(evaluate(QString("VRATSQLORDER('%1')").arg(key)), names) << key.toStdString();
}

} // namespace
} // namespace tavelorn
