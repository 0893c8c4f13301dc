// The libFuzzer target of tools/fuzz. It reads each input as a formula, a command and a source file, and runs
// whatever compiles. An Error is a proper answer; a crash, a leak or any other exception is a finding.

#include "platform/formula/engine/limits.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/script_object.h"
#include "platform/formula/source_file.h"
#include "platform/formula/syntax.h"
#include "platform/values/array.h"
#include "platform/values/clock.h"
#include "platform/values/record.h"

namespace tavelorn {
namespace {

void setUp() {
    Clock::set(DateTime(Date(2026, 3, 16), 9, 30));
    registry().routine("twice", [](Decimal& number) { return number *= 2; });
    registry().valueRoutine("half", [](const Decimal& number) { return number / 2; });
    registry().routine("run", &runCommand);
    registry().objectClass("thing", [] { return std::shared_ptr<Object>(std::make_shared<ScriptObject>()); });
    registry().command("SHOW IT", [](const QString& rest) { Formula(rest).evaluate(); });
}

void attempt(const std::function<void()>& action) {
    try {
        const limits::StepLimit limit(3000);
        action();
    } catch (const Error&) {
    }
}

/// Keys and queries rely on every node's stretch of the text being a formula of its own.
void checkParts(const Formula& formula) {
    formula.syntax().forEach([&](const Syntax& node) {
        if (node.kind == Syntax::Kind::Omitted || node.kind == Syntax::Kind::Reference)
            return;
        try {
            if (formula.part(node).syntax().kind != node.kind)
                throw std::logic_error("a part means something else");
        } catch (const FormulaError& error) {
            throw std::logic_error(error.what());
        }
    });
}

void exercise(const QString& text) {
    Record row(Structure::of({FieldDefinition::parse("KOD", "C 10"), FieldDefinition::parse("CENA", "N 10,2"),
                              FieldDefinition::parse("DATUM", "D")}));
    ScriptObject object;
    object.property({"self", &object});
    object.property({"list", Array(3)});
    object.property("row", row);
    object.method("echo", [](Value value) { return value; });
    const Scope lent{{"n", 7},           {"t", "Žluťoučký kůň"}, {"d", Clock::today()},
                     {"a", Array(3, 2)}, {"o", &object},         {"code", text}};

    attempt([&] {
        const Formula formula(text);
        checkParts(formula);
        formula.evaluate(row).toDisplay();
    });
    attempt([&] { runCommand(text); });
    // As a user would type it: what it may not reach is refused, whatever runs of it.
    attempt([&] { Formula::typed(text).evaluate(row).toDisplay(); });

    const SourceFile source("FUZZ.PRG", "FUNCTION f(p, q)\n" + text);
    source.calledRoutines();
    for (const QString& name : source.functionNames())
        attempt([&] { registry().call(name, {3, "x"}); });
    variables::releaseAll();
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavelorn::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    tavelorn::exercise(QString::fromUtf8(data, static_cast<qsizetype>(size)));
    return 0;
}
