/*
 * Checks formulas that a user has typed, which may compute values but not reach every function,
 * variable or table. Such a formula is examined when it is made and again as it runs, because text
 * can be put together on the way and functions can be replaced meanwhile. Ordinary formulas serve
 * as the contrast: the same texts work there. A counter written by one routine shows that a
 * refused formula has had no effect.
 */
#include "formula_test.h"

#include "platform/formula/script_object.h"
#include "platform/formula/source_file.h"
#include "platform/formula/syntax.h"
#include "platform/values/array.h"
#include "platform/values/record.h"

namespace tavelorn {
namespace {

using Reach = FormulaRefused::Reach;

/// Two open tables: the firms, which a clerk may not read, and a price list, which they may.
class TwoTables : public RowScope {
public:
    // A bare field name belongs to the price list, which keeps it in step with what tableOf() says
    // for no alias.
    std::optional<Value> field(NameId name) const override { return field(nameId("CENIK"), name); }
    std::optional<Value> field(NameId alias, NameId name) const override {
        if (alias == nameId("MAIN") && name == nameId("HESLO"))
            return Value("tajné");
        if (alias == nameId("CENIK") && name == nameId("NAZEV"))
            return Value("Šroub");
        return std::nullopt;
    }
    // The permission goes by table, not by alias, and this links the two. An unknown alias gives
    // an empty name.
    QString tableOf(std::optional<NameId> alias) const override {
        if (!alias || *alias == nameId("CENIK"))
            return "SKCENI01";
        return *alias == nameId("MAIN") ? "SYMAIN00" : QString();
    }
};

class TypedFormulas : public FormulaTest {
protected:
    // NASOB and CTIFIRMY are registered as routines of values, which typed formulas may call.
    // ZAPIS is an ordinary routine, which they may not. CTIFIRMY asks for permission on its own,
    // since nothing in a formula's text shows that it reads a table.
    TypedFormulas() {
        setSharedRows(&tables_);
        setReadableTables([](const QString& table) { return table == "SKCENI01"; });
        registry().valueRoutine("NASOB", [](int n) { return 2 * n; });
        registry().valueRoutine("CTIFIRMY", [] {
            checkReadable("main", "SYMAIN00");
            return QString("přečteno");
        });
        registry().routine("ZAPIS", [this](int n) { return written_ += n; });
    }
    // The base fixture does not know about the readable tables. It does drop the shared rows,
    // which must happen before tables_ is destroyed.
    void TearDown() override {
        setReadableTables(nullptr);
        FormulaTest::TearDown();
    }

    // Returns the refusal for closer checks. Any other exception passes through and fails the
    // test.
    static FormulaRefused refusalOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const FormulaRefused& refusal) {
            return refusal;
        }
        throw std::logic_error("nothing was refused");
    }

    TwoTables tables_;
    int written_ = 0;
};

TEST_F(TypedFormulas, ComputeValuesFromTheRowVariablesFunctionsAndReadableTables) {
    const Record row =
        Record(Structure::of({FieldDefinition::parse("POPIS", "C 10")})).setValue("popis", " a ");
    variables::publish({"sazba", Decimal(21)});
    runCommand("DIMENSION pole[2]\npole[2] = 'druhá'");
    // sazba is 21, so the IIF gives 42. popis is ten characters wide, so the text evaluated by
    // EVALUATE keeps its padding.
    const std::vector<std::pair<QString, Value>> cases{
        {"ALLTRIM(popis) + '!'", "a!"},
        {"'stálá'", "stálá"},
        {"IIF(sazba > 15, NASOB(sazba), 0)", Decimal(42)},
        {"pole(2) + pole[2]", "druhádruhá"},
        {"EVALUATE('UPPER(popis)')", " A        "},
        {"TYPE('NASOB(1)')", "N"},
        {"ALLTRIM(cenik.nazev)", "Šroub"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        const Value value = Formula::typed(text).evaluate(row);
        EXPECT_EQ(value.toDisplay(), expected.toDisplay());
    }
}

TEST_F(TypedFormulas, AreRefusedBeforeAnythingRunsNamingWhatTheyMayNotReach) {
    variables::publish({"x", Decimal(1)});
    runCommand("DIMENSION pole[2]");
    auto window = std::make_unique<ScriptObject>();
    window->method("zavri", [&] { window.reset(); });
    const Scope lent{{"okno", window.get()}};

    // NASOB is allowed by itself, but @x would let it change a variable, so the variable is named.
    // For the method the refusal names ZAVRI and not the object.
    const std::vector<std::tuple<QString, Reach, QString>> cases{
        {"ZAPIS(1)", Reach::Function, "ZAPIS"},
        {"IIF(.F., ZAPIS(1), 0)", Reach::Function, "ZAPIS"}, // never reached, refused all the same
        {"NEZNAMA(1)", Reach::Function, "NEZNAMA"},
        {"CREATEOBJECT('okno')", Reach::Function, "CREATEOBJECT"},
        {"ASORT(pole)", Reach::Function, "ASORT"},
        {"okno.zavri()", Reach::Function, "ZAVRI"},
        {"NASOB(@x)", Reach::Variable, "X"},
        {"ALLTRIM(main.heslo)", Reach::Table, "MAIN"},
    };
    for (const auto& [text, reach, name] : cases) {
        SCOPED_TRACE(text.toStdString());
        // The formula is made here but not evaluated, so the refusal must come from its text
        // alone.
        const FormulaRefused refusal = refusalOf([&] { Formula::typed(text); });
        EXPECT_EQ(refusal.reach, reach);
        EXPECT_EQ(refusal.name, name);
        EXPECT_THAT(refusal.message().toStdString(), testing::HasSubstr(name.toStdString()));
    }
    // Neither the counter nor the window, which zavri would have destroyed, has changed.
    EXPECT_EQ(written_, 0);
    EXPECT_NE(window, nullptr);

    // A function of a source file, which may run any command, is refused also where it hides a routine of
    // values.
    const Formula compiledBefore = Formula::typed("NASOB(3)");
    {
        const SourceFile hooks("HOOKS.PRG", "FUNCTION nasob(n)\nRETURN ZAPIS(n)\n");
        EXPECT_EQ(refusalOf([] { Formula::typed("NASOB(1)"); }).name, "NASOB");
        EXPECT_EQ(refusalOf([&] { compiledBefore.evaluate(); }).name, "NASOB");
    }
    EXPECT_EQ(written_, 0);
    // The source file is gone, its function with it, and the same formula works again.
    EXPECT_EQ(compiledBefore.evaluate(), 6);

    // The installation's own formulas keep their power.
    EXPECT_EQ(valueOf("ZAPIS(2)"), 2);
    EXPECT_EQ(valueOf("main.heslo"), "tajné");
}

TEST_F(TypedFormulas, WhatTheyGetToEvaluateOrReachOnlyAsTheyRunIsHeldToTheSame) {
    // The joined texts hide the name from the examination of the formula, and CTIFIRMY hides its
    // table in C++ code.
    const std::vector<std::tuple<QString, Reach, QString>> cases{
        {"EVALUATE('ZAP' + 'IS(1)')", Reach::Function, "ZAPIS"},
        {"EVALUATE('m' + 'ain.heslo')", Reach::Table, "MAIN"},
        {"CTIFIRMY()", Reach::Table, "MAIN"},
    };
    for (const auto& [text, reach, name] : cases) {
        SCOPED_TRACE(text.toStdString());
        // Made outside refusalOf(), because here making the formula must succeed and only
        // evaluating it is refused.
        const Formula formula = Formula::typed(text);
        const FormulaRefused refusal = refusalOf([&] { formula.evaluate(); });
        EXPECT_EQ(refusal.reach, reach);
        EXPECT_EQ(refusal.name, name);
        EXPECT_FALSE(refusal.formula.isEmpty()) << "the refused text is shown";
    }
    // TYPE answers U for a text that would be refused and does not pass the refusal on.
    EXPECT_EQ(Formula::typed("TYPE('ZAPIS(1)')").evaluate(), "U");
    EXPECT_EQ(written_, 0);

    // A typed formula's part is typed too, and a routine that it calls hands text on as typed.
    const Formula whole = Formula::typed("1 + EVALUATE('ZAPIS(1)')");
    // The second operand of the sum is the EVALUATE call. Taken out as a formula of its own, it
    // must not lose its restriction.
    EXPECT_THROW(whole.part(whole.syntax().operands[1]).evaluate(), FormulaRefused);
    // passedFormula() takes on the standing of the formula that called the routine: the same
    // argument is refused under a typed formula and runs under an ordinary one.
    registry().valueRoutine("SPOCTI", [](const QString& text) { return passedFormula(text).evaluate(); });
    EXPECT_THROW(Formula::typed("SPOCTI('ZAPIS(1)')").evaluate(), FormulaRefused);
    // The result is 0 + 1, which also shows that the refused attempts before it wrote nothing.
    EXPECT_EQ(Formula("SPOCTI('ZAPIS(1)')").evaluate(), 1);
    EXPECT_EQ(Formula("CTIFIRMY()").evaluate(), "přečteno");
}

} // namespace
} // namespace tavelorn
