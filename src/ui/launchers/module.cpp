/*
 * Makes the launchers callable from formulas and tells the menus which classes each one depends
 * on. A call arrives as a span of values, which Arguments reads by position and codeListCall turns
 * into named fields. Launchers with a fixed parameter list are registered directly by function
 * pointer; those with optional or open-ended arguments go through a lambda. The positions in
 * declareLaunchers must agree with those the lambdas read, or the menus would check the wrong
 * argument.
 */
#include "ui/launchers/module.h"

#include "core/context/session.h"
#include "platform/formula/registry.h"
#include "ui/launchers/code_lists.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/built_commands.h"

namespace tavelorn {
namespace {

/// Positional arguments, in which 0 and false stand for "none" as often as the empty text does.
class Arguments {
public:
    explicit Arguments(std::span<const Value> all) : all_(all) {}

    // An argument left out reads as an empty value, so callers may stop after the last one they
    // need.
    Value at(std::size_t index) const { return index < all_.size() ? all_[index] : Value(); }
    // The emptiness test comes before the conversion, so a 0 or false given as a placeholder
    // becomes empty text and not "0".
    QString text(std::size_t index) const {
        return at(index).isEmpty() ? QString() : at(index).as<QString>();
    }
    // The start is clamped to the size: from(2) on a single argument gives an empty vector instead
    // of an iterator past the end.
    std::vector<Value> from(std::size_t index) const {
        return {all_.begin() + std::min(index, all_.size()), all_.end()};
    }

private:
    std::span<const Value> all_;
};

CodeListCall codeListCall(const Arguments& given) {
    return {.code = given.text(0),
            .caption = given.text(1),
            .unit = given.text(2),
            .tag = given.text(3),
            .editor = given.text(4),
            .folder = given.text(5),
            .filter = given.text(6),
            .target = given.text(7),
            .keyField = given.text(8),
            .start = given.at(9),
            .upperStart = !given.at(10).isEmpty(),
            .prefix = given.text(11),
            .date = given.at(12).isEmpty() ? Date() : given.at(12).date(),
            .location = given.text(13),
            .commodity = given.text(14)};
}

/// Tells the menus which classes each launcher needs.
void declareLaunchers() {
    declareLauncher("CREATEOBJECT", "", {0});
    declareLauncher("showWindow", "", {0});
    declareLauncher("showNamedWindow", "", {1});
    declareLauncher("GENCISL", "sycisl", {4});
    // Position 5 is the editor: GENCISLCLAS takes its own class at 0 and passes the rest on, so
    // the editor at index 4 of codeListCall is the sixth argument here.
    declareLauncher("GENCISLCLAS", "", {0, 5});
    declareLauncher("GENSYMODS", "symods00");
    declareLauncher("STAVZB", "stav");
    declareLauncher("GENOBDOKLAD", "obdoklad01");
    declareLauncher("GENSEST", "gensest");
    declareLauncher("UPRAVCISL", "", {0});
    // The class is looked up when a menu asks, as it depends on the module's row. Without gfino
    // the table is not read and no class is reported as needed.
    declareLauncher("GENMODUL", [](std::span<const Value> arguments) {
        return session().gfino ? QStringList(moduleWindowClass(Arguments(arguments).text(0))) : QStringList();
    });
}

} // namespace

void registerLaunchers(Registry& names) {
    names.routine("showWindow", [](std::span<Value> arguments) {
        const Arguments given(arguments);
        return Value(showWindow(given.text(0), given.from(1)) != nullptr);
    });
    names.routine("showNamedWindow", [](std::span<Value> arguments) {
        const Arguments given(arguments);
        return Value(showNamedWindow(given.text(0), given.text(1), given.from(2)) != nullptr);
    });
    names.routine("GENCISL", [](std::span<Value> arguments) {
        GENCISL(codeListCall(Arguments(arguments)));
        return Value(true);
    });
    names.routine("GENCISLCLAS", [](std::span<Value> arguments) {
        const Arguments given(arguments);
        // Arguments holds only a span into the vector from from(1), which is a temporary, so the
        // call must be built within this one expression.
        return Value(GENCISLCLAS(given.text(0), codeListCall(Arguments(given.from(1)))));
    });
    names.routine("GENSEST", [](std::span<Value> arguments) {
        const Arguments given(arguments);
        GENSEST(given.text(0), given.text(1), given.text(2));
        return Value(true);
    });
    names.routine("GENMODUL", &GENMODUL);
    names.routine("KONTRMODUL", &KONTRMODUL);
    names.routine("GENSYMODS", &GENSYMODS);
    names.routine("STAVZB", &STAVZB);
    names.routine("SELJEDN", &SELJEDN);
    names.routine("GENOBDOKLAD", &GENOBDOKLAD);
    names.routine("UPRAVCISL", &UPRAVCISL);
    declareLaunchers();
}

} // namespace tavelorn
