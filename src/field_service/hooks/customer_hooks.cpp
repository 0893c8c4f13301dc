/*
 * Holds one check and two small helpers that formulas can call. KKELMVYKAZ finds its document by
 * the window name it is given, ZDHVCISLO by the session's active object, and KORVAVYKOD works on
 * its argument alone.
 */
#include "field_service/hooks/customer_hooks.h"

#include "core/context/session.h"
#include "documents/framework/edited_document.h"
#include "field_service/consumption/consumption_window.h"
#include "field_service/statements/work_statement_window.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

// The customer's check speaks in its own words, in plain error boxes, not through the message table.
int refuse(const QString& text) {
    prompter().ask({.text = text, .title = "Chyba", .icon = MessageIcon::Stop});
    // The fixed -1 lets a check show its message and stop the save in one return statement.
    return -1;
}

} // namespace

int KKELMVYKAZ(const QString& window) {
    EditedDocument* document = window.trimmed().isEmpty() ? nullptr : documentOf(window.trimmed());
    if (!document)
        return refuse("Neplatný objekt");
    const Record& header = document->header();
    const QString centre = header[sypohb::stredisko].trimmed();
    if (header[sypohb::zodpoved].trimmed().isEmpty() || centre.isEmpty())
        return refuse("Na dokladu je nutné naplnit jméno technika a středisko.");
    // Only centres such as "SZ01" go on to the work statement; any other non-empty centre passes
    // here.
    if (!centre.startsWith(u"SZ"))
        return 0;
    // The material is entered on the day it is used, whatever day the repair was planned for.
    const bool consumption = Window::named<stkelmvyr>(window.trimmed().section(u'.', 0, 0)) != nullptr;
    // The window is looked up by the part of the name before the first dot, so "okno.pole" is
    // sought as "okno".
    const Date day = consumption ? session().gdatum : Date(header[sypohb::phdat]);
    const std::shared_ptr<prvykaz> statement = prvykaz::prepare("pomoc", day, centre);
    // The save goes on when no statement could be prepared or when vratzmenu answers true.
    if (!statement || statement->vratzmenu())
        return 0;
    return refuse("Je nutno zadat pracovní výkaz");
}

bool ZDHVCISLO() {
    EditedDocument* document = session().gaktobj.isEmpty() ? nullptr : documentOf(session().gaktobj);
    if (!document)
        return false;
    Record& header = document->header();
    // Both fields are tested before the copy, so a header that lacks one is left unchanged.
    if (!header.has(sypohb::projekt) || !header.has(sypohb::vcislo))
        return false;
    header.set(sypohb::vcislo, header[sypohb::projekt]);
    // The header is already changed at this point; without a window to refresh the answer is still
    // true.
    if (const std::shared_ptr<Window> shown = Window::named(session().gaktobj))
        shown->refresh();
    return true;
}

QString KORVAVYKOD(const QString& code) {
    if (!code.startsWith(u'K'))
        return code;
    // Trimming first makes the last real character the one replaced: "K123  " becomes "K120". The
    // leading "K" ensures that the text is not empty when its last character is taken.
    QString base = code.trimmed();
    base.back() = u'0';
    return base;
}

} // namespace tavelorn
