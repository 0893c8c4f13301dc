/*
 * Decides whether what a user types as a formula stays within their rights: one check judges a
 * table by its name, the other parses the text and reports what was refused.
 */
#include "core/access/typed_formulas.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "platform/files/paths.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/values/text.h"

namespace tavelorn {

bool mayReadInTypedFormula(const QString& table) {
    // A table's stem is its module, its word and its set: SKOBCI00 is the list OBCI of module SK.
    const QString stem = upper(baseNameOf(table));
    // A shorter stem cannot fill both the two characters of the module and the four of the list,
    // so it is refused.
    if (stem.size() < 6)
        return false;
    const RightPlace list{.module = stem.left(2), .list = stem.mid(2, 4)};
    return Ispris("LOOK", list) || Ispris("EDIT", list);
}

bool acceptsTypedFormula(const QString& text) {
    try {
        Formula::typed(text);
    } catch (const FormulaRefused& refusal) {
        // The refused name can be read as vyraz_nazev while Chyba runs.
        const Scope lent{{"vyraz_nazev", refusal.name}};
        switch (refusal.reach) {
        case FormulaRefused::Reach::Function: Chyba("VYRAZ", 1); break;
        case FormulaRefused::Reach::Table: Chyba("VYRAZ", 2); break;
        case FormulaRefused::Reach::Variable: Chyba("VYRAZ", 3); break;
        }
        return false;
    } catch (const FormulaError&) {
    }
    return true;
}

} // namespace tavelorn
