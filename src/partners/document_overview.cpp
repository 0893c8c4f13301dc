/*
 * Finds documents by a piece of their description and shows, for the one chosen, its partner's
 * business data and the contacts, tasks and files that go with it. The search replaces the
 * document cursor; a change of row then rebuilds the shared partner record, and from that record
 * and the document's number the lower lists are queried again. The record therefore has to be set
 * before the lists are restricted. Actions that attach something new to the document first look it
 * up again in the headers.
 */
#include "partners/document_overview.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "documents/framework/basemodul.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "partners/contact_details.h"
#include "partners/overview_parts.h"
#include "partners/partner_documents.h"
#include "platform/files/paths.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/desktop.h"
#include "platform/forms/images.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/query/query.h"
#include "platform/values/name.h"
#include "platform/values/text.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/launchers.h"

#include <QFileInfo>

namespace tavelorn {
namespace {

// Used as a row test that empties a list when no document is chosen.
bool never(const Record&) {
    return false;
}

/// The document list takes its columns from the partner list's view, as the user has set them, but shows
/// the number and description of each document before them: without those a found document could not be
/// told from another of the same partner.
class DocumentGrid : public maingrid {
    // Puts the two fixed columns first and then appends what the base class resolves, in the
    // base's order.
    std::vector<std::pair<ViewColumn, Formula>> resolveColumns() override {
        std::vector<std::pair<ViewColumn, Formula>> columns{
            {ViewColumn{.code = "DOKLAD", .caption = "Doklad", .width = 12, .shown = true},
             Formula("DOKLAD")},
            {ViewColumn{.code = "POPIS", .caption = "Popis", .width = 30, .shown = true}, Formula("POPIS")}};
        for (auto& column : maingrid::resolveColumns()) {
            // A partner view that already has one of the two codes would otherwise show it twice.
            // Codes are compared without surrounding blanks, so "POPIS " is dropped as well.
            if (column.first.code.trimmed() != "DOKLAD" && column.first.code.trimmed() != "POPIS")
                columns.push_back(std::move(column));
        }
        return columns;
    }
};

} // namespace

obprtnkelm2::obprtnkelm2(const QString& name)
    : PartnerOverview("Přehled dokladů podle popisu", name, "doklad", "doklad"),
      pohb_(stock_.open(sypohb::table, "doklad")) {
    property("aktrec", aktrec);
}

// The look

Layout obprtnkelm2::layout() {
    DocumentGrid& documents = make<DocumentGrid>();
    documents.named("seznam");
    documents.showing({"OB", "PRTN"}).hlklic("");
    documents.over(documents_).lines(8).rowChanged([this] { documentRowChanged(); });
    documentGrid_ = &documents;
    // A page that was behind shows what other windows saved while it was, the moment it comes forward.
    const auto rereadWhenEntered = [this](Layout page) {
        return std::move(page.entered([this] { rereadLists(); }));
    };
    // The business page needs no rereading on entry: it shows the window's record and has no list
    // of its own here.
    Layout pages = Pages{businessPage(), rereadWhenEntered(contactsPage()), rereadWhenEntered(tasksPage()),
                         rereadWhenEntered(filesPage("PRKOD", [this] { addFile(); }))};
    return Column{
        searchRow(),
        Layout(documents).stretch(1),
        Buttons{button("pridat", "\\<Přidat",
                       [this] {
                           documentGrid_->setFocus();
                           openNewPartnerCard(publicName());
                       })
                    .icon("document-new"),
                button("upravit", "\\<Upravit", [this] { editPartner(); }).icon("document-open"), spacer(),
                closeButton("zavrit", "\\<Zavřít")},
        pages.named("info").stretch(1),
    };
}

/// The search runs as the box is left. Backspace struck in the empty box keeps the user in it, each attempt
/// to leave searching again, until another key is struck.
Layout obprtnkelm2::searchRow() {
    TextBox& box = field("hodnota", text_).length(40);
    box.valid([this] {
        search();
        return !backspaced_;
    });
    box.keys([this, &box](QKeyCombination key) {
        // The flag is worked out afresh at each key. With "ab" in the box a Backspace leaves it
        // false and the box can be left; with the box already empty it becomes true, and the
        // validation above returns false until a different key resets it.
        backspaced_ = key == QKeyCombination(Qt::Key_Backspace) && box.text().isEmpty();
        return false;
    });
    return Row{make<doklabel>().named("lfobnazev").caption("\\<Popis"), Layout(box), spacer()};
}

Layout obprtnkelm2::businessPage() {
    // The record is read when the button is pressed, so the sheet is printed for the partner shown
    // at that moment.
    return partnerBusinessPage(record(), PartnerTypePlace::besideResponsible,
                               [this] { printAddressSheet(record()); });
}

Layout obprtnkelm2::contactsPage() {
    maingrid& list = listGrid("seznam", {"OB", "KONT"}).hlklic("PRKOD");
    list.over(partnerContacts_).lines(5);
    // Restricting the lists reloads the grids registered here; one left out would not be told that
    // its cursor was replaced.
    lowerGrids_.push_back(&list);
    return partnerContactsPage(list, {.add = [this] { addContact(); },
                                      .edit = [this] { editContact(); },
                                      .cancel = [this] { cancelContact(); },
                                      .print = [this] { printContact(); }});
}

Layout obprtnkelm2::tasksPage() {
    maingrid& list = listGrid("seznam", {"SY", "UKOL"}).hlklic("PRKOD");
    list.over(tasks_).lines(5);
    lowerGrids_.push_back(&list);
    // Asked once, as the page is built. Without a registered editor class, adding and editing are
    // hidden, while "Vyřídit" stays.
    const bool hasEditor = registry().hasClass("zpracukol");
    return Page{
        "Úkoly", Layout(list).stretch(1),
        Buttons{button("pridat", "Přidat", [this] { addTask(); }).icon("appointment-new").visible(hasEditor),
                button("upravit", "Upravit", [this] { editTask(); }).icon("document-edit").visible(hasEditor),
                button("vyridit", "Vyřídit", [this] { resolveTask(); }), spacer()}}
        .named("ukoly");
}

// Opening, the search and the chosen document

bool obprtnkelm2::init() {
    // The blank record gives the pages something to show before a document is chosen. The search
    // comes next because the row handler reads its cursor; calling the handler directly fills the
    // lower lists even when nothing was found.
    record() = prtn_.newRecord();
    search();
    documentRowChanged();
    setShownData(ShownData::List);
    return true;
}

void obprtnkelm2::search() {
    const BusyCursor busy;
    pohb_.refresh();
    // Both sides are upper-cased, so case does not matter: " oprava " becomes "OPRAVA" and finds
    // "Velká oprava střechy".
    const QString text = upper(text_.trimmed());
    Query query("SELECT * FROM hlavicky ORDER BY doklad");
    query.from("hlavicky", pohb_);
    // An empty text would be held by every description; it finds nothing instead.
    query.where(text.isEmpty() ? Formula(".F.") : Formula("reg_text $ UPPER(POPIS)").with("reg_text", text));
    Cursor rows = query.run();
    rows.top();
    documents_ = std::move(rows);
    documentGrid_->reload();
    documentGrid_->moveToFirst();
}

// Empty when nothing was searched or found. The number is returned untrimmed, so callers trim it
// before testing for blank.
QString obprtnkelm2::chosenDocument() const {
    return documents_ && !documents_->atEnd() ? documents_->record().value("DOKLAD").text() : QString();
}

QString obprtnkelm2::foundDocument() {
    const QString document = chosenDocument();
    // The listed row may be older than the table, so the number is sought again through a separate
    // cursor, which leaves the position of the shared one alone. A blank number is refused before
    // any seek. The user is told here, so callers just stop on an empty result.
    if (document.trimmed().isEmpty() || !pohb_.openAgain("doklad").seek(DocumentNumber(document))) {
        Chyba("SYMODS", 9);
        return {};
    }
    return document;
}

/// The page shows the partner as the document records it; what documents do not carry comes from the
/// partner's own row.
void obprtnkelm2::documentRowChanged() {
    Record shown = prtn_.newRecord();
    if (documents_ && !documents_->atEnd()) {
        const Record& document = documents_->record();
        Cursor partner = prtn_.openAgain("partner");
        if (partner.seek(document[sypohb::prno], document[sypohb::prkod]))
            shown = partner.record();
        // Set even when the seek failed, so that the contacts are still selected by the document's
        // partner.
        shown.set(obprtn::jednno, document[sypohb::prno]).set(obprtn::kod, document[sypohb::prkod]);
        for (const char* name : {"NAZEV", "ULICE", "MESTO", "PSC", "STAT", "PRNAZEV", "PRULICE", "PRMESTO",
                                 "PRPSC", "PRSTAT", "ICO", "DIC", "ZODPOVED"}) {
            // The test is whether the header has the field, not whether it is filled: a blank
            // street in the document replaces the partner's street, while a field that headers
            // lack keeps the partner's value.
            if (document.find(name))
                shown.setValue(name, document.value(name));
        }
    }
    record() = shown;
    restrictLists();
    refresh();
}

// Contacts follow the partner in the window's record, tasks and files follow the document's
// number.
void obprtnkelm2::restrictLists() {
    const QString document = chosenDocument();
    const bool none = document.trimmed().isEmpty();
    // The partner's contacts by name, whatever their kinds.
    Cursor contacts = Query("SELECT * FROM kontakty WHERE PRNO == reg_jednotka .AND. PRKOD == reg_kod "
                            "ORDER BY kontakt")
                          .from("kontakty", kont_)
                          .with("reg_jednotka", record()[obprtn::jednno])
                          .with("reg_kod", record()[obprtn::kod])
                          .run();
    if (none)
        contacts.setTest(never);
    contacts.top();
    partnerContacts_ = std::move(contacts);
    Cursor tasks = Query("SELECT * FROM ukoly ORDER BY termin DESC")
                       .from("ukoly", ukol_)
                       .where(Formula("DOKLAD == reg_doklad").with("reg_doklad", document))
                       .run();
    // A blank number would otherwise match tasks that belong to no document. The test is set
    // before moving to the top, so that the move already obeys it.
    if (none)
        tasks.setTest(never);
    tasks.top();
    tasks_ = std::move(tasks);
    Cursor files = Query("SELECT * FROM soubory WHERE DOKLAD == reg_doklad ORDER BY datopra DESC")
                       .from("soubory", docs_)
                       .with("reg_doklad", document)
                       .run();
    if (none)
        files.setTest(never);
    files.top();
    files_ = std::move(files);
    // Reloaded only after all three cursors are in place.
    for (maingrid* grid : lowerGrids_)
        grid->reload();
}

// The tables are refreshed first, since the queries run again over them.
void obprtnkelm2::rereadLists() {
    kont_.refresh();
    ukol_.refresh();
    docs_.refresh();
    restrictLists();
}

void obprtnkelm2::whenDeactivated() {
    // With document 123 chosen this gives "1-123"; with none, just "1-".
    aktrec = "1-" + chosenDocument();
}

/// What other windows saved meanwhile shows on the pages; the document list stays as it was searched, on
/// the document that was chosen.
void obprtnkelm2::whenActivated(bool firstTime) {
    if (firstTime)
        return;
    kont_.refresh();
    docs_.refresh();
    if (aktrec.startsWith(u"1-") && documents_) {
        // Drops the two characters of the prefix: "1-123" gives "123".
        const QString wanted = aktrec.mid(2);
        for (documents_->top(); !documents_->atEnd(); documents_->next()) {
            if (documents_->record().value("DOKLAD").text() == wanted)
                break;
        }
        // The remembered document is not in the list, so the first row is taken instead.
        if (documents_->atEnd())
            documents_->top();
        documentGrid_->reload();
    }
    restrictLists();
}

// The buttons

void obprtnkelm2::editPartner() {
    if (chosenDocument().trimmed().isEmpty())
        return;
    Cursor partner = prtn_.openAgain("partner");
    // The window's record mixes values of the document and the partner, so the card is given the
    // partner's own row, found by unit and code.
    if (partner.seek(record()[obprtn::jednno], record()[obprtn::kod]))
        openPartnerCard(prtn_, partner.record());
}

void obprtnkelm2::addContact() {
    if (foundDocument().isEmpty())
        return;
    control<maingrid>("info.kontakt.seznam").setFocus();
    closeEditor();
    // The contact's dialog files the contact under the partner of the window's record.
    createDetail<obkontdet>("detail", DetailCall{kont_.twin(), true})->show();
}

void obprtnkelm2::editContact() {
    Cursor contact = kont_.openAgain("nrrec");
    // Stops unless the cursor can be placed on the contact chosen in the list. The dialog then
    // takes over this cursor, separate from the list's.
    if (!findListed(partnerContacts_, contact))
        return;
    control<maingrid>("info.kontakt.seznam").setFocus();
    closeEditor();
    createDetail<obkontdet>("detail", DetailCall{std::move(contact), false})->show();
}

void obprtnkelm2::addTask() {
    control<maingrid>("info.ukoly.seznam").setFocus();
    // An editor already open is brought forward before the document is even looked up, so a second
    // one is not opened.
    if (taskEditorBroughtForward())
        return;
    const QString document = foundDocument();
    if (document.isEmpty())
        return;
    // The editor takes the document's partner with the document.
    openTaskEditor({0, false, overviewTaskEditor, document, session().gdatum});
    restrictLists();
}

void obprtnkelm2::addFile() {
    const QString document = foundDocument();
    if (document.isEmpty())
        return;
    openNewFile({}, document);
}

void GENPREHLDOKL() {
    // The window class is named as text, so renaming the class means changing this string too.
    showNamedWindow("PREHLDOKL", "obprtnkelm2", {});
}

} // namespace tavelorn
