/*
 * Acts on the row that a page's list stands on, be it a contact, a task or a recorded file. An
 * action opens the table again by "nrrec", lets findListed or removeListed look for that row
 * through the restricted cursor, and ends quietly when there is none. The restricted cursors are
 * shared with the derived window, whose restrictLists has to bring the lists up to date after a
 * change.
 */
#include "partners/partner_overview.h"

#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/open_tables.h"
#include "handles/obdocs.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syukol.h"
#include "partners/overview_parts.h"
#include "partners/partner_documents.h"
#include "platform/forms/controls/button.h"
#include "platform/forms/controls/containers.h"
#include "platform/values/clock.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

// The cursors are opened from `stock_`, so it must stay declared before them in the class: members
// are initialised in the order of declaration, whatever the order written here.
PartnerOverview::PartnerOverview(const QString& caption, const QString& name, const QString& taskOrder,
                                 const QString& fileOrder)
    : mainform(caption, name), stock_(session().firm(), "SK", session().gskakt),
      prtn_(stock_.open(obprtn::table, "partner")), kont_(stock_.open(obkont::table, "partner")),
      ukol_(stock_.open(syukol::table, taskOrder)), docs_(stock_.open(obdocs::table, fileOrder)) {}

// `table` serves only to open a second cursor, which removeListed gets together with the
// restricted list. When nothing was removed the lists are left as they stand.
bool PartnerOverview::cancelListed(const Cursor& table, const std::optional<Cursor>& listed) {
    Cursor row = table.openAgain("nrrec");
    if (!removeListed(listed, row))
        return false;
    restrictLists();
    return true;
}

void PartnerOverview::cancelContact() {
    cancelListed(kont_, partnerContacts_);
}

void PartnerOverview::printContact() {
    Cursor contact = kont_.openAgain("nrrec");
    if (!findListed(partnerContacts_, contact))
        return;
    control<maingrid>("info.kontakt.seznam").setFocus();
    const Value number = contact.record().value("NRREC");
    const QString alias = uniqueName();
    Cursor one = kont_.openAgain("nrrec");
    // Narrows the cursor to the one record number; this has to be done before `one` is moved into
    // `printed`.
    one.setRange({KeyPiece(number)});
    const OpenF printed{alias, std::move(one)};
    const PrintedRows partner(alias, "tiskprtn", prtn_.openAgain("partner"), Formula("PRNO + PRKOD"), false);
    // The filter text below names tiskkontakt, so the variable must be lent before the print
    // manager is called and live until it returns.
    const Scope lent{{"tiskkontakt", number}};
    showPrintManager("OBKONT50", alias, "NRREC = m.tiskkontakt", "tisk_dokladu");
}

void PartnerOverview::editTask() {
    Cursor task = ukol_.openAgain("nrrec");
    if (!findListed(tasks_, task))
        return;
    control<maingrid>("info.ukoly.seznam").setFocus();
    // When an editor that is already open comes forward, the method ends here, before any mark is
    // taken on the task.
    if (taskEditorBroughtForward())
        return;
    // The right comes first: a mark taken for a user who may not edit would never be given back, as the
    // editor gives back only a mark that it is told it holds.
    const bool locked = Ispris("EDIT", {.module = "SY", .list = "UKOL"}) && ZamkniD(task);
    // The editor opens even when `locked` is false, and is told so.
    openTaskEditor({task.record().value("NRREC"), locked, overviewTaskEditor});
    restrictLists();
}

void PartnerOverview::resolveTask() {
    Cursor task = ukol_.openAgain("nrrec");
    if (!findListed(tasks_, task))
        return;
    task.update({{syukol::vyridil, session().gaktjmeno}, {syukol::vyrizeno, Clock::now()}});
    restrictLists();
    control<maingrid>("info.ukoly.seznam").setFocus();
}

// The recorded files

Layout PartnerOverview::filesPage(const QString& keyColumn, std::function<void()> add,
                                  const PageButtonNames& names) {
    maingrid& list = listGrid("seznam", {"OB", "DOCS"}).hlklic(keyColumn);
    list.over(files_).lines(5).activated([this] { showFile(); });
    // The vector holds plain pointers and owns nothing; each call adds an entry.
    lowerGrids_.push_back(&list);
    return Page{"Dokumenty", Layout(list).stretch(1),
                Buttons{button(names.add, "Přidat", std::move(add)).icon("list-add"),
                        button(names.edit, "Upravit", [this] { editFile(); }).icon("document-edit"),
                        button(names.cancel, "Zrušit", [this] { cancelFile(); }).icon("list-remove"),
                        button(names.show, "Ukázat", [this] { showFile(); }).icon("document-open"), spacer()}}
        .named("soubory");
}

// Does nothing when no detail of that name is open.
void PartnerOverview::closeEditor() {
    if (const auto open = detail("detail"))
        open->close();
}

void PartnerOverview::openNewFile(const QString& contact, const QString& document) {
    control<maingrid>("info.soubory.seznam").setFocus();
    closeEditor();
    // The dialog files the row under the partner of the window's record.
    const auto editor = createDetail<obdocsdet>("detail", DetailCall{docs_.twin(), true, contact});
    // The contact travels in the call, while the document goes straight into the editor's record;
    // both are there before the dialog is shown.
    editor->record().set(obdocs::doklad, document);
    editor->stampChange();
    editor->show();
}

// The search comes before closeEditor, so that a dialog already open survives when no file is
// chosen. The new dialog takes over the cursor, which must not be used here after the move.
void PartnerOverview::editFile() {
    Cursor file = docs_.openAgain("nrrec");
    if (!findListed(files_, file))
        return;
    control<maingrid>("info.soubory.seznam").setFocus();
    closeEditor();
    const auto editor = createDetail<obdocsdet>("detail", DetailCall{std::move(file), false});
    editor->stampChange();
    editor->show();
}

void PartnerOverview::cancelFile() {
    cancelListed(docs_, files_);
}

// Reached both from the button "Ukázat" and by activating a row of the list.
void PartnerOverview::showFile() {
    Cursor file = docs_.openAgain("nrrec");
    if (findListed(files_, file))
        showRecordedFile(file.record());
}

} // namespace tavelorn
