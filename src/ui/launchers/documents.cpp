#include "ui/launchers/documents.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/hooks.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/window.h"
#include "ui/launchers/launchers.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

QString layoutNumber(const QString& module, const QString& unit) {
    Cursor units = openTable(syjedn::table, "jednno");
    return zeroPadded(units.seek(module, unit) ? std::max(units[syjedn::wdno], 1) : 1, 2);
}

} // namespace

QString documentClass(const QString& module, const QString& unit, const QString& generic) {
    Cursor modules = openTable(symods::table, "kod");
    modules.seek(module);
    const QString stem = modules[symods::detail].trimmed();
    if (stem.isEmpty())
        return generic;
    const QString variant = stem + layoutNumber(module, unit);
    return FINDCLASS(variant) ? variant : stem + "01";
}

bool showDocument(const DocumentNumber& number) {
    const QString module = upper(number.module()), unit = number.unit();
    const RightPlace place{.module = module, .unit = unit};
    if (number.isEmpty() || !Ispris("LOOK", place))
        return false;
    showNamedWindow(number.text(), documentClass(module, unit),
                    {module, unit, 0, number, !Ispris("EDIT", place)});
    return true;
}

QString partnerWindowName(const QString& key) {
    // Names ignore case and allow few characters, so any other is spelt by its code between underscores.
    QString name = "_";
    for (const QChar c : trimmedRight(key)) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        name += plain ? QString(c) : u'_' + QString::number(c.unicode(), 16).toUpper() + u'_';
    }
    return name;
}

void GENOBDOKLAD(const QString& key) {
    Cursor partner = openTable(obprtn::table, "partner");
    if (!partner.seek(key.left(2), key.mid(2)))
        return;
    const QString name = partnerWindowName(key);
    if (const auto open = Window::named(name)) {
        open->show();
        return;
    }

    // The card lets go of the lock when it closes, but one that never opens cannot.
    const bool locked = Ispris("EDIT", {"OB"}) && ZamkniD(partner);
    auto unlock = qScopeGuard([&] {
        if (locked)
            guarded([&] { OdemkniD(partner); });
    });
    const QString chosen = IsprisText("JEDNAKT", {"OB"}).left(2);
    const QString unit = chosen.isEmpty() ? session().gobakt : chosen;
    // A layout that the class list does not know gets the plain card, as from the partner list.
    if (showNamedWindow(name, documentClass("OB", unit, "obdoklad01"),
                        {"OB", unit, 0, key, !locked, 0, 0, ""}))
        unlock.dismiss();
}

} // namespace tavelorn
