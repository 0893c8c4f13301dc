/*
 * Implements two grid buttons that read a partner code and unit from the current row and pass them
 * on, one to a credit check called by name, the other to the partner's document window. Both leave
 * quietly when access is refused or the row is gone.
 */
#include "shell/toolbars/partner_buttons.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "platform/formula/registry.h"
#include "platform/tables/cursor.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"
#include "ui/windows/current_grid.h"

namespace tavelorn {
namespace {

/// Empty when the row has no such field.
QString currentText(const QString& field) {
    // Needs a current grid, because the row cursor is dereferenced directly. A field that is not
    // text also gives an empty string.
    const Cursor& rows = *currentGridRows();
    const Value value = rows.has(field) ? rows.record().value(field) : Value();
    return value.is(ValueType::Text) ? trimmedRight(value.text()) : QString();
}

} // namespace

CreditButton::CreditButton() : sdoklad("prkod") {
    icon("view-financial-account-credit-card").toolTip("Informace o kreditu partnera");
}

void CreditButton::onClick() {
    if (!pristup() || currentText("prkod").isEmpty() || currentGridRowGone())
        return;
    // A row without a unit falls back to the session's unit here, whereas the partner card falls
    // back to 01.
    const QString unit = currentText("prno").isEmpty() ? session().gobakt : currentText("prno");
    const QString noDocument = "XXXXX";
    const int withAdvances = 1, onlyInform = 1;
    registry().call("KONTRDOKLKREDIT",
                    {session().gucakt, noDocument, currentText("prkod"), unit, withAdvances, onlyInform});
}

sprkod::sprkod() : sdoklad("prkod") {
    icon("user-identity").toolTip("Karta partnera");
}

void sprkod::onClick() {
    if (!pristup() || currentGridRowGone())
        return;
    const QString code = currentText("prkod");
    const QString unit = currentText("prno").isEmpty() ? "01" : currentText("prno");
    const RightPlace partners{.module = "OB", .list = "PRTN", .unit = unit};
    // A missing code and a missing LOOK right end in the same message.
    if (code.isEmpty() || !Ispris("LOOK", partners)) {
        Chyba("SYSTEM", 51);
        return;
    }
    // The unit is padded to two characters so that the code starts at the third: unit 01 and code
    // ABC give 01ABC.
    const QString key = padded(unit, 2) + code;
    showNamedWindow(partnerWindowName(key), documentClass("OB", unit, "obdoklad01"),
                    {"OB", unit, 0, key, !Ispris("EDIT", partners)});
}

} // namespace tavelorn
