/*
 * Shows a search for partners and one for contacts above, and below them the business data,
 * contacts, tasks and documents of the partner chosen. A search replaces its cursor and reloads
 * its grid. A row change on the search page in front leads to showPartner, which sets the record,
 * the partner's key and the hidden flag, and then to restrictLists, which rebuilds the lower lists
 * from them. Editing or classifying a partner first looks its row up again. The layout must be
 * built before init runs, as the searches reload the grids created there.
 */
#include "partners/customer_overview.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "documents/framework/basemodul.h"
#include "documents/framework/document_windows.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "partners/classification_tree.h"
#include "partners/contact_details.h"
#include "partners/overview_parts.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/desktop.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/query/query.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "platform/values/name.h"
#include "platform/values/text.h"
#include "ui/dialogs/value_pick.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

const RightPlace partnerList{.module = "OB", .list = "PRTN"};

/// A partner's name as the search compares it: upper case, without diacritics, with "&" read as "A" and
/// without blanks and the marks that names are written with in so many ways.
QString foldedName(const QString& name) {
    // The two strings are matched by position and must stay equally long: "Ě" at 0 becomes "E",
    // "&" at 15 becomes "A". They hold capitals only, so the name is put in upper case first.
    // "Dvořák & syn" comes out as "DVORAKASYN"; a letter that is not in the table stays as it is.
    static const QString from = "ĚŠČŘŽÝÁÍÉÚŮĎŤŇÓ&";
    static const QString to = "ESCRZYAIEUUDTNOA";
    QString folded;
    for (QChar c : upper(name)) {
        if (QStringLiteral(".-/*+ ").contains(c))
            continue;
        const qsizetype at = from.indexOf(c);
        folded += at < 0 ? c : to[at];
    }
    return folded;
}

// As a row test it empties a list whose rows the user may not see.
bool never(const Record&) {
    return false;
}

} // namespace

obprtnbull::obprtnbull(const QString& name, const QString& /*unit*/, const QString& caption)
    : PartnerOverview(caption, name, "prkod"), pohb_(stock_.open(sypohb::table, "prkod")) {
    // A region set here narrows both searches and takes the place of the limit to the user's own
    // partners; an empty one leaves that limit to the right JENZODPOV.
    kodh = IsprisText("REGION", {"SY"}).trimmed();
    property("kodh", kodh);
    property("aktrec", aktrec);
    property("aktprno", aktprno);
    property("aktprkod", aktprkod);
    property("akttrida", akttrida);
}

// The look

Layout obprtnbull::layout() {
    return Column{
        searchPages().stretch(1),
        infoPages().stretch(1),
        Buttons{
            button("akce", "\\<Akce", [] { showPopup("PREHLAKCE"); }).visible([] {
                return hasPopup("PREHLAKCE");
            }),
            spacer(),
            closeButton("zavrit", "\\<Zavřít"),
        },
    };
}

Layout obprtnbull::searchPages() {
    maingrid& partners = listGrid("seznam", {"OB", "PRTN"}).hlklic("");
    partners.over(partners_).lines(6).rowChanged([this] { partnerRowChanged(); }).activated([this] {
        editPartner();
    });
    partnerGrid_ = &partners;
    maingrid& contacts = listGrid("seznam", {"OB", "KONT"}).hlklic("");
    contacts.over(contacts_).lines(6).rowChanged([this] { contactRowChanged(); });
    contactGrid_ = &contacts;
    Layout frame = Pages{
        Page{"Hledání dle partnera",
             Row{make<doklabel>().named("lfobnazev").caption("Název"),
                 searchBox(partnerText_, [this] { searchPartners(); }), spacer()},
             Layout(partners).stretch(1), partnerButtons()}
            .named("nazev")
            // The lower pages follow the row of the search page in front, which kept its row meanwhile.
            .entered([this] { partnerRowChanged(); }),
        Page{"Hledání dle kontaktu",
             Row{make<doklabel>().named("lfobkontakt").caption("Kontakt"),
                 searchBox(contactText_, [this] { searchContacts(); }), spacer()},
             Layout(contacts).stretch(1)}
            .named("kontakt")
            .entered([this] { contactRowChanged(); }),
    };
    return frame.named("hledej");
}

/// A search runs as the box is left, and as Backspace is struck in the emptied box: the list shows
/// everything again while the user stays in the box to type anew.
Layout obprtnbull::searchBox(QString& text, std::function<void()> search) {
    TextBox& box = field("hodnota", text).length(40);
    // Backspace is taken over only when the box is already empty; in a box with text it goes on to
    // edit as usual. The bound text is cleared before the search, which reads that variable and
    // not the box, and the box has not been left to update it.
    box.left(search).keys([&box, &text, search](QKeyCombination key) {
        if (key != QKeyCombination(Qt::Key_Backspace) || !box.text().isEmpty())
            return false;
        text.clear();
        search();
        return true;
    });
    return box;
}

Layout obprtnbull::partnerButtons() {
    return Buttons{button("pridat", "\\<Přidat", [this] { addPartner(); })
                       .icon("document-new")
                       .visible(Ispris("INS", {"OB"})),
                   button("upravit", "\\<Upravit", [this] { editPartner(); }).icon("document-open"),
                   button("zatridit", "Za\\<třídit", [this] { classifyPartner(); }), spacer()};
}

Layout obprtnbull::infoPages() {
    // Gives a test on the start of a document number, so "OP" admits only the numbers that begin
    // with those two letters.
    const auto ofModule = [](const QString& module) {
        return [module](const QString& number) { return number.startsWith(module); };
    };
    Layout frame = Pages{businessPage(), contactsPage(), tasksPage(),
                         documentsPage("Objednávky", {.name = "op", .module = "OP", .lists = ofModule("OP")}),
                         documentsPage("Faktury", {.name = "fv", .module = "FV", .lists = ofModule("FV")})};
    return frame.named("info");
}

Layout obprtnbull::businessPage(const QString& printName) {
    return partnerBusinessPage(
        record(), PartnerTypePlace::besideField, [this] { printBusiness(); }, printName);
}

Layout obprtnbull::contactsPage() {
    maingrid& list = listGrid("seznam", {"OB", "KONT"}).hlklic("");
    list.over(partnerContacts_).lines(5);
    // Each list put into lowerGrids_ is reloaded when the partner changes and when the window is
    // activated again; a list left out would go on showing old rows.
    lowerGrids_.push_back(&list);
    return partnerContactsPage(list, {.add = [this] { addContact(); },
                                      .edit = [this] { editContact(); },
                                      .cancel = [this] { cancelContact(); },
                                      .print = [this] { printContact(); },
                                      .printCaption = "Tisk"});
}

Layout obprtnbull::tasksPage(const PageButtonNames& names) {
    maingrid& list = listGrid("seznam", {"SY", "UKOL"})
                         .hlklic("")
                         .related(stock_.open(obprtn::table, "partner"), Formula("PRNO + PRKOD"));
    list.over(tasks_).lines(5);
    lowerGrids_.push_back(&list);
    const bool hasEditor = registry().hasClass("zpracukol");
    return Page{
        "Úkoly", Layout(list).stretch(1),
        Buttons{
            button(names.add, "Přidat", [this] { addTask(); }).icon("appointment-new").visible(hasEditor),
            button(names.edit, "Upravit", [this] { editTask(); }).icon("document-edit").visible(hasEditor),
            button(names.resolve, "Vyřídit", [this] { resolveTask(); }),
            button(names.cancel, "Zrušit", [this] { cancelTask(); }).visible([] {
                return Ispris("RUSUKOL", {.module = "SY", .list = "UKOL"});
            }),
            spacer()}}
        .named("ukoly")
        .entered([this, &list] {
            queryTasks();
            list.reload();
        });
}

Layout obprtnbull::documentsPage(const QString& caption, DocumentsPage page, const PageButtonNames& names) {
    // The grid and the buttons hold a reference to this entry, so it must stay at its place in
    // memory while further pages are added. restrictLists fills its rows later, through the same
    // entry.
    DocumentsPage& kept = documentPages_.emplace_back(std::move(page));
    maingrid& list = listGrid("seznam", {kept.module, "POHB"});
    list.over(kept.rows).lines(5).activated([this, &kept] { openDocument(kept); });
    lowerGrids_.push_back(&list);
    return Page{
        caption, Layout(list).stretch(1),
        Buttons{button(names.create, "\\<Nový doklad", [this, &kept] { newDocument(kept); })
                    .icon("document-new")
                    .visible([this, &kept] { return mayInsert(kept); }),
                button(names.open, "\\<Doklad", [this, &kept] { openDocument(kept); }).icon("document-open"),
                button(names.print, "\\<Tisk", [this, &kept] { printListed(kept); })
                    .icon("document-print")
                    .visible(basemodul::printingAvailable()),
                spacer()}}
        .named(kept.name);
}

// Opening and the searches

bool obprtnbull::init() {
    // A blank record with the partner's fields stands in until a partner is shown, and remains if
    // the search finds none.
    record() = prtn_.newRecord();
    searchPartners();
    partnerGrid_->moveToFirst();
    if (partners_ && !partners_->atEnd())
        // The first partner's lists show whoever is responsible for it, as the user has not chosen it.
        showPartner(partners_->record(), false);
    searchContacts();
    setShownData(ShownData::List);
    return true;
}

void obprtnbull::whenActivated(bool firstTime) {
    // On the first activation there is nothing to renew, as init has just filled the lists.
    if (firstTime)
        return;
    // Documents and tasks saved meanwhile show, and each list stays on its row.
    pohb_.refresh();
    queryTasks();
    for (maingrid* grid : lowerGrids_)
        grid->reload();
}

// Lists the partners by name through a row test. The test holds copies of the text, region and
// user, so typing in the box changes nothing until the next search. The cursor is moved to the
// first accepted row before the grid is reloaded over it.
void obprtnbull::searchPartners() {
    const BusyCursor busy;
    prtn_.refresh();
    const QString text = upper(partnerText_.trimmed());
    const QString region = kodh;
    // The limit to the user's own partners applies only when no region is set.
    const bool onlyOwn = region.isEmpty() && Ispris("JENZODPOV", partnerList);
    const QString user = session().gaktjmeno.trimmed();
    Cursor rows = prtn_.openAgain("nazev");
    rows.setTest([=, this](const Record& row) {
        if (!region.isEmpty() && !row[obprtn::kodh].contains(region))
            return false;
        if (onlyOwn && row[obprtn::zodpoved].trimmed() != user)
            return false;
        if (!partnerListed(row))
            return false;
        return text.isEmpty() || folded(row[obprtn::nazev]).contains(text);
    });
    rows.top();
    partners_ = std::move(rows);
    partnerGrid_->reload();
}

void obprtnbull::searchContacts() {
    const BusyCursor busy;
    kont_.refresh();
    const QString text = upper(contactText_.trimmed());
    const bool byFoldedName = foldsContactNames();
    Query query("SELECT * FROM kontakty ORDER BY kontakt");
    query.from("kontakty", kont_);
    // A plain search is left to the query, whose "$" asks whether the text is contained in the
    // upper-case name. A search by folded names cannot be put that way, so it is done in the row
    // test below.
    if (!text.isEmpty() && !byFoldedName)
        query.where(Formula("reg_text $ UPPER(KONTAKT)").with("reg_text", text));
    Cursor rows = query.run();
    const QString region = kodh;
    const bool onlyOwn = region.isEmpty() && Ispris("JENZODPOV", partnerList);
    const QString user = session().gaktjmeno.trimmed();
    // The row test looks up each contact's partner through this cursor. It is shared, so that it
    // lives as long as the test and its copies do, and it is a separate one, so that seeking does
    // not move prtn_.
    auto partner = std::make_shared<Cursor>(prtn_.openAgain("partner"));
    rows.setTest([=, this](const Record& contact) {
        if (!contactListed(contact))
            return false;
        if (byFoldedName && !text.isEmpty() && !folded(contact[obkont::kontakt]).contains(text))
            return false;
        // With neither limit in force a contact is listed even if its partner no longer exists.
        // With either, the partner is needed for the decision, and a contact without one is left
        // out.
        if (region.isEmpty() && !onlyOwn)
            return true;
        if (!partner->seek(contact[obkont::prno], contact[obkont::prkod]))
            return false;
        return region.isEmpty() ? (*partner)[obprtn::zodpoved].trimmed() == user
                                : (*partner)[obprtn::kodh].startsWith(region);
    });
    rows.top();
    contacts_ = std::move(rows);
    contactGrid_->reload();
}

// Adds no condition of its own, so the search keeps to region, responsible person and name.
bool obprtnbull::partnerListed(const Record&) const {
    return true;
}

bool obprtnbull::contactListed(const Record&) const {
    return true;
}

// Leaves contact names to the query's upper-case comparison, in which diacritics count.
bool obprtnbull::foldsContactNames() const {
    return false;
}

QString obprtnbull::folded(const QString& name) const {
    return foldedName(name);
}

// The partner shown

bool obprtnbull::contactPageInFront() const {
    const Control* page = const_cast<obprtnbull*>(this)->control<PageFrame>("hledej").currentPage();
    return page && page->name() == "kontakt";
}

// Looks only at the right and the responsible person, not at the region. With a region set, the
// search may therefore list a partner of somebody else, whose lower lists then stay empty.
bool obprtnbull::hiddenFromUser(const Record& partner) const {
    return Ispris("JENZODPOV", partnerList) &&
           partner[obprtn::zodpoved].trimmed() != session().gaktjmeno.trimmed();
}

void obprtnbull::partnerRowChanged() {
    // Both search grids report row changes, also while they are being reloaded behind the other
    // page; only the page in front may decide which partner is shown.
    if (contactPageInFront() || !partners_ || partners_->atEnd())
        return;
    showPartner(partners_->record(), hiddenFromUser(partners_->record()));
}

void obprtnbull::contactRowChanged() {
    if (!contactPageInFront() || !contacts_ || contacts_->atEnd())
        return;
    const Record& contact = contacts_->record();
    Cursor partner = prtn_.openAgain("partner");
    if (partner.seek(contact[obkont::prno], contact[obkont::prkod])) {
        // A contact found by name shows its partner to anybody, so that the salesperson sees whom it
        // belongs to; the right still keeps others' documents from them.
        showPartner(partner.record(), hiddenFromUser(partner.record()));
        return;
    }
    // The contact's partner is gone: the business page goes blank rather than keep the partner shown
    // before, while the lists still follow the contact's own partner code.
    const Record blank = prtn_.newRecord();
    record() = blank;
    aktprno = contact[obkont::prno];
    aktprkod = contact[obkont::prkod];
    // The blank record names nobody as responsible, so a user limited to their own partners gets
    // empty lists here.
    hidden_ = hiddenFromUser(blank);
    restrictLists();
    refresh();
}

// The key and the flag must be set before restrictLists, which reads them from the members and
// takes no arguments. The fields are redrawn last.
void obprtnbull::showPartner(const Record& partner, bool hidden) {
    record() = partner;
    aktprno = partner[obprtn::jednno];
    aktprkod = partner[obprtn::kod];
    hidden_ = hidden;
    restrictLists();
    refresh();
}

/// The partner's tasks are a query's result, so it is asked again for tasks that were written meanwhile; the
/// list stays on the task it stood on while that is still there.
void obprtnbull::queryTasks() {
    // The task's NRREC is kept as a value before the new result replaces the old one. If the task
    // is gone, or now hidden, the list goes to its first row.
    const std::optional<Value> standing =
        tasks_ && !tasks_->atEnd() ? std::optional(tasks_->record().value("NRREC")) : std::nullopt;
    Cursor tasks = Query("SELECT * FROM ukoly ORDER BY termin DESC")
                       .from("ukoly", ukol_)
                       .where(Formula("PRKOD == reg_kod .AND. PRNO == reg_jednotka")
                                  .with("reg_kod", aktprkod)
                                  .with("reg_jednotka", aktprno))
                       .run();
    if (hidden_)
        tasks.setTest(never);
    tasks.top();
    if (standing && !tasks.locate([&](const Record& row) { return row.value("NRREC") == *standing; }))
        tasks.top();
    tasks_ = std::move(tasks);
}

// Rebuilds the lower lists for aktprno and aktprkod. Each list gets a clone of its table's cursor,
// so range, test and position stay its own. The range relies on the cursors being ordered by
// partner unit and code. For a hidden partner, the test that refuses each row replaces the list's
// own one.
void obprtnbull::restrictLists() {
    const QString unit = aktprno, code = aktprkod;
    const KeyPieces partner{KeyPiece(unit), KeyPiece(code)};
    const auto restricted = [&](const Cursor& table, RowTest test) {
        Cursor rows = table.clone();
        rows.setRange(partner);
        rows.setTest(hidden_ ? RowTest(never) : std::move(test));
        rows.top();
        return rows;
    };
    partnerContacts_ = restricted(kont_, [](const Record&) { return true; });
    queryTasks();
    for (DocumentsPage& page : documentPages_) {
        // The test is copied into the row test, which therefore does not depend on the page entry.
        const auto lists = page.lists;
        page.rows =
            restricted(pohb_, [lists](const Record& row) { return lists(row.padded(sypohb::doklad)); });
    }
    // Comes after all cursors have been replaced, so that no grid draws rows of the previous
    // partner.
    for (maingrid* grid : lowerGrids_)
        grid->reload();
}

// Empty while the partner page is in front or when no contact is listed.
QString obprtnbull::chosenContact() const {
    return contactPageInFront() && contacts_ && !contacts_->atEnd() ? contacts_->record()[obkont::kontakt]
                                                                    : QString();
}

/// The partner is looked up anew, as another login may have deleted it since it was listed; the grid has then
/// moved on to a row that the user did not choose.
bool obprtnbull::chosenPartner(Record& partner) const {
    // The partner is sought in one of three ways: by the key in the contact's row, by the key of a
    // row that vanished under the grid, or by record number. The last needs the check for deletion
    // too, since a record number can still lead to a deleted row. The search runs on a separate
    // cursor, which leaves the lists where they are.
    Cursor found = prtn_.openAgain("partner");
    bool there = false;
    if (contactPageInFront()) {
        if (!contacts_ || contacts_->atEnd())
            return false;
        there = found.seek(contacts_->record()[obkont::prno], contacts_->record()[obkont::prkod]);
    } else if (const StoredRow* vanished = partnerGrid_ ? partnerGrid_->vanishedRow() : nullptr) {
        there = found.seek(vanished->record[obprtn::jednno], vanished->record[obprtn::kod]);
    } else {
        if (!partners_ || partners_->atEnd())
            return false;
        there = found.goTo(partners_->recordNumber()) && !found.isDeleted();
    }
    if (!there) {
        Chyba("SYMODS", 9);
        // Once the user has been told, the vanished row is dropped, so the next attempt takes the
        // row that the grid now stands on.
        if (!contactPageInFront() && partnerGrid_)
            partnerGrid_->forgetVanishedRow();
        return false;
    }
    // Written only on success; after false the caller's record is as it was.
    partner = found.record();
    return true;
}

// The buttons

void obprtnbull::addPartner() {
    partnerGrid_->setFocus();
    openNewPartnerCard(publicName());
}

void obprtnbull::editPartner() {
    Record partner;
    // Does nothing on the contact page, where the row chosen is a contact.
    if (contactPageInFront() || !chosenPartner(partner))
        return;
    openPartnerCard(prtn_, partner);
}

/// The node is chosen in the classification each time, starting on the one chosen last, as this window has
/// no other way to name one.
void obprtnbull::classifyPartner() {
    Record partner;
    if (contactPageInFront() || !chosenPartner(partner))
        return;
    const Value chosen = Window::create<zatrideni>(uniqueName(), Value(Decimal(0)), akttrida)->vrathodnotu();
    // Only a node's key passes. The 0 and the false that the chooser may return are not text, and
    // the root comes back as a blank. In those cases akttrida keeps the node chosen before.
    if (!chosen.is(ValueType::Text) || chosen.text().trimmed().isEmpty())
        return;
    akttrida = chosen.text();
    assignToNode(stock_, akttrida, partner[obprtn::jednno], partner[obprtn::kod]);
    partnerGrid_->setFocus();
}

// The contacts, written straight into their table

void obprtnbull::addContact() {
    Record partner;
    if (!chosenPartner(partner))
        return;
    // The contact's dialog files the contact under the partner of the window's record.
    record() = partner;
    control<maingrid>("info.kontakt.seznam").setFocus();
    createDetail<obkontdet>("detail", DetailCall{kont_.twin(), true})->show();
}

void obprtnbull::editContact() {
    // The listed row is found again on a separate cursor, which the dialog then takes over, so
    // editing does not move the list.
    Cursor contact = kont_.openAgain("nrrec");
    if (!findListed(partnerContacts_, contact))
        return;
    control<maingrid>("info.kontakt.seznam").setFocus();
    createDetail<obkontdet>("detail", DetailCall{std::move(contact), false})->show();
}

// The prints

/// The print gets the partner as the page shows it.
void obprtnbull::printBusiness() {
    // Works on a copy. For a contact whose partner is gone, the record is blank while aktprno and
    // aktprkod still hold the contact's key, so the key is put in from them.
    Record shown = record();
    shown.setValue("JEDNNO", aktprno).setValue("KOD", aktprkod);
    printAddressSheet(shown);
}

// The tasks, in the one task editor of the window

void obprtnbull::addTask() {
    Record partner;
    control<maingrid>("info.ukoly.seznam").setFocus();
    // An editor that is already open is only brought to the front, before a partner is looked up,
    // so its task is not replaced.
    if (taskEditorBroughtForward())
        return;
    if (!chosenPartner(partner))
        return;
    // Unit and code are padded to their full width, so that each part keeps its position in the
    // key however short its value is.
    const QString key = "00" + partner.padded(obprtn::jednno) + partner.padded(obprtn::kod);
    openTaskEditor({0, false, overviewTaskEditor, key, session().gdatum});
    restrictLists();
}

void obprtnbull::cancelTask() {
    Cursor task = ukol_.openAgain("nrrec");
    if (!findListed(tasks_, task))
        return;
    // Cancel is the default button, so a task is removed only by a deliberate OK. The lists are
    // then rebuilt, as the task is still in the query's old result.
    const Answer answer = prompter().ask({.text = "Opravdu chcete zrušit tento úkol",
                                          .title = "Dotaz",
                                          .icon = MessageIcon::Question,
                                          .buttons = {Answer::Ok, Answer::Cancel},
                                          .defaultButton = Answer::Cancel});
    if (answer != Answer::Ok)
        return;
    task.remove();
    restrictLists();
    control<maingrid>("info.ukoly.seznam").setFocus();
}

void obprtnbull::openDocument(const DocumentsPage& page) {
    maingrid& list = control<maingrid>("info." + page.name + ".seznam");
    if (const StoredRow* vanished = list.vanishedRow()) {
        // The document chosen is asked for by its number, so that its window tells that it no longer exists
        // rather than another document being opened in its place.
        const DocumentNumber number(vanished->record.value("DOKLAD").text());
        list.forgetVanishedRow();
        showDocument(number);
        return;
    }
    const std::optional<Cursor>& rows = page.rows;
    if (!rows || rows->atEnd()) {
        Chyba("SYMODS", 9);
        return;
    }
    showDocument(rows->record()[sypohb::doklad]);
}

/// The document prints as from its register (`tisk`), on its unit's layout.
void obprtnbull::printListed(const DocumentsPage& page) {
    const std::optional<Cursor>& rows = page.rows;
    if (!rows || rows->atEnd()) {
        Chyba("SYMODS", 9);
        return;
    }
    const DocumentNumber number = rows->record()[sypohb::doklad];
    // The unit follows from the document number, and the header is read anew by that number. If
    // either is missing, the message appears and nothing is printed. The separate cursor keeps the
    // list on its row.
    const std::optional<Unit> unit = Unit::of(session().firm(), number);
    Cursor header = pohb_.openAgain("doklad");
    if (!unit || !header.seek(number)) {
        Chyba("SYMODS", 9);
        return;
    }
    control<maingrid>("info." + page.name + ".seznam").setFocus();
    printDocument(*unit, header);
}

bool obprtnbull::mayInsert(const DocumentsPage& page) const {
    const QString& module = page.module;
    // A page with a unit of its own asks for the right in that unit. Otherwise the right is asked
    // for in the module's current unit, which is reset first; so the question alone, even for
    // showing the button, can change the session's current unit.
    if (page.startUnit)
        return Ispris("INS", {.module = module, .unit = page.startUnit()});
    resetUnitBeforeChoice(page);
    return Ispris("INS", {.module = module, .unit = session().currentUnit(module)});
}

void obprtnbull::resetUnitBeforeChoice(const DocumentsPage& page) const {
    // Without a rule of the page, the first two characters of the setting JEDNAKT count: "7 A"
    // gives the unit "7". If the result is empty, the current unit stays.
    const QString chosen = page.unitBeforeChoice ? page.unitBeforeChoice()
                                                 : IsprisText("JEDNAKT", {page.module}).left(2).trimmed();
    if (!chosen.isEmpty())
        session().setCurrentUnit(page.module, chosen);
}

void obprtnbull::newDocument(const DocumentsPage& page) {
    Record partner;
    // A partner that cannot be found does not stop the new document; it is only not filled in. The
    // partner is copied before other windows open, so a later move in the lists does not matter.
    const bool hasPartner = chosenPartner(partner);
    const QString module = page.module;
    const auto offered = page.units;
    resetUnitBeforeChoice(page);
    const std::optional<Unit> unit = chooseUnit("Výběr typu dokladu", [module, offered](const Record& row) {
        // A unit is offered if it belongs to the module, passes the page's own test where there is
        // one, and the user may insert in it.
        return row[syjedn::modul] == module && (!offered || offered(row[syjedn::jednno])) &&
               Ispris("INS", {.module = module, .unit = row[syjedn::jednno]});
    });
    if (!unit)
        return;
    // Set before the PREDNOVYM function is called and the document opened, so that both find the
    // chosen unit as the current one.
    session().setCurrentUnit(module, unit->number());
    const QString before = IsprisText("PREDNOVYM", placeOf(*unit)).trimmed();
    if (!before.isEmpty())
        registry().call(before);
    const auto window = openNewDocument(module, unit->number(), {.caller = publicName()});
    if (!window || !hasPartner)
        return;
    // The code is entered as the user would enter it, so that the document takes the partner's data.
    // A partner refused by the credit check (KREDITINFO) leaves the new document unshown; it stays under its
    // name, where the next new document of the unit finds it with what it holds.
    if (Control* code = window->find("prkod")) {
        code->setFocus();
        code->change(partner.value("KOD"));
        if (!code->validate()) {
            window->hide();
            return;
        }
    } else if (window->record().has("PRKOD")) {
        window->record().setValue("PRNO", partner.value("JEDNNO")).setValue("PRKOD", partner.value("KOD"));
    }
    window->show();
}

void GENPREHLZAK() {
    showNamedWindow("PREHLZAK", "obprtnbull", {session().gobakt});
}

} // namespace tavelorn
