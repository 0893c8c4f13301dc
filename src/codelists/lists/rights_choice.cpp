#include "codelists/lists/rights_choice.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/syprav.h"
#include "handles/syprfi.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/query/query.h"
#include "platform/tables/work_areas.h"
#include "ui/launchers/launchers.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

const QString windowName = "psyprfiobj", copyAlias = "c_syprfi", definitionsAlias = "c_syprav";

QString typedInUserEditor(const QString& property) {
    const auto editor = Window::named("psyluedobj");
    const std::optional<Value> typed = editor ? editor->member(property) : std::nullopt;
    return typed ? typed->text().trimmed() : QString();
}

Cursor offeredRights() {
    Chyba("SYSTEM", 5);
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    return Query("SELECT modul, jednno, level, cisl, pravo, typ, init, .F. AS zmena, RECNO() AS rec FROM catalogue "
                 "WHERE modul = lmodul AND jednno = ljednno AND level = llevel "
                 "ORDER BY modul, jednno, level, cisl, pravo, typ")
        .from("catalogue", openTable(syprfi::table))
        .with("lmodul", typedInUserEditor("LMODUL"))
        .with("ljednno", typedInUserEditor("LJEDNNO"))
        .with("llevel", typedInUserEditor("LLEVEL"))
        .run();
}

void share(const QString& alias, Cursor cursor) {
    workAreas::close(alias);
    workAreas::add(alias, std::move(cursor));
}

} // namespace

void chooseRightsToAdd() {
    if (!Window::named(windowName)) {
        share(copyAlias, offeredRights());
        share(definitionsAlias, openTable(syprav::table, "pravo"));
    }
    showNamedWindow(windowName, "syprfi", {copyAlias, definitionsAlias});
}

} // namespace tavelorn
