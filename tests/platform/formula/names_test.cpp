/*
 * Checks what a name in a formula stands for and how long it does so. A name may be a value bound
 * to the formula, a field of a row, a variable, a member of an object or a routine, and the tests
 * put the same name in several of these places to see which one is found. Others end scopes,
 * objects or even the running formula halfway, since callers may do so at any moment.
 */
#include "formula_test.h"

#include "platform/formula/script_object.h"
#include "platform/values/array.h"
#include "platform/values/record.h"

namespace tavelorn {
namespace {

using Names = FormulaTest;

// The field is four characters wide, so a code "A1" comes back from formulas as "A1" and two
// blanks.
Record item(const QString& code) {
    return Record(Structure::of({FieldDefinition::parse("KOD", "C 4")})).setValue("kod", code);
}

/// One alias, which is also the selected one, with one field.
class OneField : public RowScope {
public:
    OneField(const char* alias, const char* name, Value value)
        : alias_(nameId(alias)), name_(nameId(name)), value_(std::move(value)) {}

    // A bare name is treated as if the alias had been written, since there is one alias only.
    std::optional<Value> field(NameId name) const override { return field(alias_, name); }
    std::optional<Value> field(NameId alias, NameId name) const override {
        // No value means that the name is not known here and the search goes on elsewhere.
        return alias == alias_ && name == name_ ? std::optional(value_) : std::nullopt;
    }

private:
    NameId alias_;
    NameId name_;
    Value value_;
};

TEST_F(Names, BoundValuesComeBeforeFieldsAndFieldsBeforeVariables) {
    const OneField shared("cenik", "kod", "shared");
    const OneField given("pohyb", "f", true);
    setSharedRows(&shared);
    const Scope lent{{"kod", "lent"}};

    // The bare name finds the shared field before the variable of the same name; m. goes straight
    // to the variable.
    EXPECT_EQ(valueOf("Kod + m.kod + cenik->kod"), "sharedlentshared");
    EXPECT_EQ(Formula("kod + cenik.kod").evaluate(item("A1")), "A1  shared");
    // The bound value hides the field, and the later of two bindings counts, whatever the case of
    // the name.
    EXPECT_EQ(Formula("kod").with("KOD", 1).with("kod", 2).evaluate(item("A1")), 2);
    // The given rows have no kod, and the variable is found instead of the shared field. With its
    // alias the shared field can still be reached.
    EXPECT_EQ(Formula("kod + cenik.kod").evaluate(given), "lentshared");
    // The dots round AND belong to the operator and not to a path from f to a member.
    EXPECT_TRUE(Formula("f.AND.pohyb.f.AND..T.").holds(given));
    EXPECT_TRUE(Formula("kod == wanted").with("wanted", "A1").holds(item("A1")));
    EXPECT_FALSE(Formula("kod == wanted").with("wanted", "A1").holds(item("A10")));
    EXPECT_EQ(Formula("EVALUATE('kod')").evaluate(item("A1")), "A1");
}

TEST_F(Names, ScopesHideAndMayEndInAnyOrder) {
    variables::assign("x", "public");
    auto outer = std::make_unique<Scope>(std::vector<Variable>{{"X", "outer"}});
    auto inner = std::make_unique<Scope>(std::vector<Variable>{{"x", "inner"}});
    // The assignment changes the innermost x. The outer scope and the public variable keep their
    // values.
    runCommand("x = 'changed'");
    EXPECT_EQ((*inner)["x"], "changed");
    EXPECT_EQ((*outer)["x"], "outer");

    // The scope that began first ends first. The inner one must stay in force, and at its end the
    // public x shows again, not the outer one.
    outer.reset();
    EXPECT_EQ(valueOf("x"), "changed");
    inner.reset();
    EXPECT_EQ(valueOf("x"), "public");
    variables::release("X");
    EXPECT_FALSE(variables::exists("x"));
}

TEST_F(Names, ObjectsShowMembersAndMethodsUntilTheyAreGone) {
    Record row = item("A1");
    QString filter;
    auto window = std::make_unique<ScriptObject>();
    // Bound to the variable itself: an assignment in a command writes to filter, and row works the
    // same way. The property sloupce below holds a value of its own.
    window->property("omezeni", filter);
    window->property("radek", row);
    window->property({"sloupce", Array(2)});
    // Without a setter the property can be read only, which the assignment to okno.self checks.
    window->property({"self", [&] { return Value(window.get()); }, nullptr});
    window->method("secti", [](int a, int b) { return a + b; });
    // Destroys the object from inside its own method, so a call must not rely on the object
    // afterwards.
    window->method("zavri", [&] { window.reset(); });
    const Scope lent{{"okno", window.get()}};

    runCommand("okno.self.Omezeni = okno.radek.kod + 'x'\nokno.radek.kod = 'B'\nokno.sloupce[2] = 5");
    EXPECT_EQ(filter, "A1  x");
    EXPECT_EQ(row.value("kod"), "B");
    EXPECT_EQ(valueOf("okno.secti(okno.sloupce(2), 1)"), 6);
    EXPECT_EQ(valueOf("PEMSTATUS(okno, 'secti', 5) AND !PEMSTATUS(okno, 'nic', 5) AND okno = okno.self"),
              true);
    expectErrors({"okno.nic", "okno.nic()", "okno.omezeni.x"});
    EXPECT_THROW(runCommand("okno.self = 1"), FormulaError);

    runCommand("kept = okno.radek");
    // The argument destroys the window before secti is called, and the call must notice that. kept
    // fails too, although row still exists, because it was reached through the window.
    expectErrors({"okno.secti(okno.zavri(), 1)", "okno.omezeni", "kept.kod"});
    EXPECT_EQ(valueOf("EMPTY(okno)"), true);
}

TEST_F(Names, ArgumentsGoByValueOrByReferenceOrAreLeftOut) {
    registry().routine("twice", [](Decimal& number) { number *= 2; });
    registry().routine("show", [](const QString& text, std::optional<int> number, bool flag) {
        return QString("%1/%2/%3").arg(text).arg(number.value_or(-1)).arg(flag);
    });
    const Scope lent{{"n", 1}, {"a", Array(std::vector<Value>{1, 5})}};

    // The first call gets a copy, so n stays 1; the next two double it to 2 and 4. A routine
    // without a result gives .T. Text arrives without its trailing blanks, and an argument left
    // out becomes an empty text, no number or false.
    expectValues({
        {"twice(n) AND n = 1", true},
        {"twice(@n) AND twice(@m.n) AND n = 4", true},
        {"twice(@a[2]) AND a(2) = 10", true},
        {"show('a  ', , 1)", "a/-1/1"},
        {"SHOW(, 2)", "/2/0"},
    });
    EXPECT_THROW(valueOf("twice(1, 2)"), Error);
}

TEST_F(Names, TheRegistryKnowsEachNameOnce) {
    registry().routine("Fails", []() -> bool { throw std::out_of_range("its own"); });
    registry().objectClass("thing", [](int size) {
        auto thing = std::make_shared<ScriptObject>();
        thing->property({"size", size});
        return std::shared_ptr<Object>(thing);
    });

    EXPECT_THROW(registry().routine("FAILS", [] {}), Error);
    // An exception of the routine's own reaches the caller with its type unchanged and not as a
    // FormulaError.
    EXPECT_THROW(runCommand("=1 + fails()"), std::out_of_range);
    EXPECT_THROW(valueOf("missing()"), NotAvailable);
    EXPECT_THROW(valueOf("CREATEOBJECT('missing')"), NotAvailable);
    EXPECT_EQ(valueOf("CREATEOBJECT('Thing', 3).size"), 3);
}

TEST_F(Names, ARoutineMayReplaceTheFormulaThatCalledIt) {
    Formula filter = Formula("replace() AND n = 1").with("n", 1);
    // Assigning to filter replaces the formula in the middle of its own evaluation. The running
    // one must finish with its old text and n = 1, which gives true; the new text would give
    // false.
    registry().routine("replace", [&] { filter = Formula(".F.").with("n", 2); });
    EXPECT_TRUE(filter.holds());
}

} // namespace
} // namespace tavelorn
