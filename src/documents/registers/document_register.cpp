/*
 * Runs a register window over the document headers of one unit. A change in the filter panel goes
 * to genfiltr, which builds the condition dofiltr, and on to nastavsql, which replaces the list
 * cursor rows_ and tries to keep the selection. The list and the header table stand on rows of
 * their own, so printing, blocking and opening from the list first call findSelected to bring the
 * header table to the selected document. A unit change goes through takeUnit, which repeats most
 * of the start's steps. An import fills a working copy through a named routine, then checks it,
 * saves it and lists the headers again.
 */
#include "documents/registers/document_register.h"

#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/forms/menu.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/query/query.h"
#include "ui/controls/text_boxes.h"
#include "ui/grids/search.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"
#include "ui/windows/captions.h"

#include <QDir>
#include <QScopeGuard>

namespace tavelorn {
namespace {

constexpr auto CB_NOVYD = "\\<Nový doklad";
constexpr auto CB_EDITD = "\\<Detail";
constexpr auto CB_TISK = "\\<Tisk";

/// What the journal's tag DOKLAD is keyed by where a firm has not redefined it.
const QString usualLedgerKey = "DOKLAD+PRICINA+UCETNO+IIF(LEFT(SALDO,2)=\"RP\",SPACE(12),SALDO)+"
                               "IIF(UCSTR,\"T\",\"F\")+ODKAZC+STREDISKO+PROJEKT";

// The rights are looked up for the module and unit in the number itself, so a document of another
// module is not judged by the register's own unit.
RightPlace placeOfDocument(const DocumentNumber& number) {
    return {.module = upper(number.module()), .unit = number.unit()};
}

} // namespace

// Where the ledger has the tag, the text of its actual key is the answer, so a firm's own
// definition wins over the usual one.
QString ledgerDocumentKey(const Unit& unit) {
    const Cursor ledger = unit.open(uckohb::table);
    if (!ledger.hasTag("DOKLAD"))
        return usualLedgerKey;
    return ledger.openAgain("DOKLAD").key()->formula().text();
}

evmodul::evmodul(const QString& name, const QString& module, const QString& unit)
    : basemodul(name, module, unit) {
    property("doklwin", doklwin);
    property("menupop", menupop);
    property("kohbexpr", kohbexpr);
    // Formulas can read the condition but not set it, as there is no setter; genfiltr is what
    // rebuilds it.
    property({"dofiltr", [this] { return dofiltr.text(); }, nullptr});
    method("genfiltr", [this] { genfiltr(); });
    method("nastavsql", [this] { nastavsql(); });
    method("doklins", [this] { doklins(); });
    method("selpol", [this] { selpol(); });
    method("importdokl", [this](const QString& routine) { importdokl(routine); });
    method("selall", [] {});
    method("selno", [] {});
}

// The look

Layout evmodul::layout() {
    const auto rebuild = [this] { genfiltr(); };
    maingrid& list = listGrid("doklady", {Modul, gridWord}).jinahlava(Headers::mainhlava);
    // The test for a document window comes before findSelected, so a double use of the list
    // without such a window neither moves the header table nor shows a message.
    list.over(rows_).lines(14).rowChanged([this] { aktnadpis(); }).activated([this] {
        if (opensDocuments() && findSelected())
            dokledit(headers());
    });
    grid_ = &list;
    // The bounds and the partner are the firm's to check through the hooks of SYMODS; the filter follows
    // what a hook accepts.
    const auto numberBox = [&](const QString& name, Decimal& bound, const QString& tip) -> Control& {
        // The valid handler lists the headers anew and then answers true through the comma, so
        // this step itself never refuses an entry.
        return field<maintextb>(name, bound)
            .soubor("SYMODS")
            .boundOfRange(name.toUpper(), "odcisla", "docisla",
                          name == u"docisla" ? std::vector<Value>{1} : std::vector<Value>{})
            .length(8)
            .decimals(0)
            .toolTip(tip)
            .enabled([this] { return filter.icislo; })
            .valid([this] { return genfiltr(), true; });
    };
    const auto dateBox = [&](const QString& name, Date& bound, const QString& tip) -> Control& {
        return field<maintextb>(name, bound)
            .soubor("SYMODS")
            .boundOfRange("DATUM", "oddata", "dodata")
            .toolTip(tip)
            .enabled([this] { return filter.idatum; })
            .valid([this] { return genfiltr(), true; });
    };
    return Column{
        Row{"Vybrat dle", field("icislo", filter.icislo).caption(filterCaptions.number).changed(rebuild),
            numberBox("odcisla", filter.odcisla, "Dolní mez filtru dle čísla dokladu"), "do",
            numberBox("docisla", filter.docisla, "Horní mez filtru dle čísla dokladu"),
            field("ipartner", filter.ipartner).caption(filterCaptions.partner).changed([this] {
                // With no partner code typed the tick leaves the list as it is. With a code in the
                // box, both setting and clearing the tick rebuild it.
                if (!filter.partner.trimmed().isEmpty())
                    genfiltr();
            }),
            field<maintextb>("partner", filter.partner)
                .soubor("SYMODS")
                .length(10)
                .upper()
                .toolTip("Filtr dle kódu partnera")
                .enabled([this] { return filter.ipartner; })
                .left([this] {
                    // An emptied box still needs a rebuild when the present condition mentions
                    // reg_partner, or the list would stay narrowed to the partner just erased.
                    if (!filter.partner.trimmed().isEmpty() || dofiltr.text().contains("reg_partner"))
                        genfiltr();
                }),
            field("idatum", filter.idatum).caption(filterCaptions.date).changed(rebuild),
            dateBox("oddata", filter.oddata, "Dolní mez filtru dle datumu zadání dokladu"), "do",
            dateBox("dodata", filter.dodata, "Horní mez filtru dle datumu zadání dokladu"), spacer()},
        Layout(list).stretch(3),
        lowerPages(),
        Buttons{
            newButtons(),
            button("detail", CB_EDITD,
                   [this] {
                       if (findSelected())
                           dokledit(headers());
                   })
                .icon("document-open")
                .visible([this] { return opensDocuments(); }),
            button("tisk", CB_TISK, [this] { print(); })
                .icon("document-print")
                .enabled([this] { return mayPrint; })
                .visible(printingAvailable()),
            button("menu", "\\<Menu sestav", [this] { doklmenu(); }).visible([this] {
                return hasPopup(menupop);
            }),
            actions(),
            button("aktjedn", "Změna \\<aktuální jednotky", [this] { chooseUnit(); })
                .toolTip("Výběr aktuální jednotky tohoto modulu"),
            lockButton(),
            tasksButton(),
            spacer(),
            closeButton("konec", CB_KONEC),
        },
    };
}

/// Marking documents blocked against edits is open only to whoever holds LOCKDOKL and types the phrase.
Layout evmodul::lockButton() {
    // The pointer is kept in lock_ because activated reads the state of the lock to choose the
    // same mode of the list again.
    dokllock& lock = field<dokllock>("zamek");
    lock.switched = [this](bool open) { setShownData(open ? ShownData::MarkableList : ShownData::List); };
    lock_ = &lock;
    return lock.toolTip("Blokace dokladů proti opravám");
}

/// The tasks of every document of the register's module and unit, of whichever unit it shows at the click.
Layout evmodul::tasksButton() {
    dokukoly& tasks = field<dokukoly>("Dokukoly1");
    tasks.modul = true;
    return Row{tasks}.visible(registry().hasClass("zpracukol"));
}

Layout evmodul::newButtons() {
    return newDocumentButton(CB_NOVYD);
}

Layout evmodul::newDocumentButton(const QString& caption) {
    return button("novy", caption,
                  [this] {
                      grid().setFocus();
                      doklins();
                  })
        .icon("document-new")
        .enabled([this] { return mayInsert; })
        .visible([this] { return opensDocuments(); });
}

// The start

bool evmodul::initmodul() {
    // The order matters: genfiltr needs the filter's defaults, and rows_ holds no cursor until
    // nastavsql, called by genfiltr, has filled it, so the move to the last row can only follow.
    setHelpTopic();
    applyDefaults();
    findLedgerKey();
    readRights();
    grid().showing({gridModule(), gridWord, gridVariant()});
    setShownData(ShownData::List);
    genfiltr();
    rows_->bottom();
    aktnadpis();
    return true;
}

void evmodul::setHelpTopic() {
    // The topic is the module's number in two digits followed by a fixed ending: 7 gives "070100".
    helpTopic_ = zeroPadded(unit().moduleRow()[symods::helpid], 2) + "0100";
}

void evmodul::ulozjedn() {
    // The window class is looked up again at each call, while a report menu that has already been
    // named is kept. Only an empty name becomes the module's code with MENU after it.
    doklwin = documentClass(Modul, Jednno);
    if (menupop.isEmpty())
        menupop = Modul + "MENU";
}

/// What the filter starts with in a unit; the partner filter is always off then.
void evmodul::applyDefaults() {
    const RightPlace place{.module = Modul, .unit = Jednno};
    filter.idatum = Ispris("DLEDATA", place);
    filter.dodata = Date();
    // The lower date lies POSUNDATA days before the unit's LDAT: 31 March with a setting of 30
    // gives 1 March.
    filter.oddata = unit().row()[syjedn::ldat] - IsprisNumber("POSUNDATA", place).toInt();
    filter.icislo = Ispris("DLEDOKLADU", place);
    filter.ipartner = false;
    // When no default number is answered, both number bounds keep their present values; otherwise
    // the upper one is cleared together with setting the lower.
    if (const auto lower =
            lowerNumberDefault(headers(), Modul, Jednno, IsprisNumber("POSUNDOKL", place).toInt())) {
        filter.odcisla = *lower;
        filter.docisla = 0;
    }
}

// The result is kept in kohbexpr from the start of the register; switchModule reads it again,
// whereas a change of unit within the module does not.
void evmodul::findLedgerKey() {
    kohbexpr = ledgerDocumentKey(unit());
}

// The buttons read these two members each time their state is asked for, so a derived register
// that adds rights here needs no other wiring than a refresh.
void evmodul::readRights() {
    const RightPlace place{.module = Modul, .unit = Jednno};
    mayInsert = Ispris("INS", place);
    mayPrint = unit().row()[syjedn::doktisk];
}

QString evmodul::gridModule() const {
    // A register whose headers live in another module's tables names that module after "#".
    return gridModul.startsWith(u'#') ? gridModul.mid(1, 2) : Modul;
}

QString evmodul::gridVariant() const {
    const QString variant = IsprisText("ZOBRDO", {.module = Modul, .unit = Jednno}).trimmed();
    return variant.isEmpty() ? "01" : variant;
}

// The list

Formula evmodul::filterCondition() const {
    return registerCondition(Modul, Jednno, filter);
}

// The condition must be in place before nastavsql, which applies whatever dofiltr holds. Code that
// only needs fresh rows under the same condition calls nastavsql directly.
void evmodul::genfiltr() {
    dofiltr = filterCondition();
    nastavsql();
}

QString evmodul::sortField() const {
    // A setting that is blank or names no field of the headers falls back to DOKLAD, because
    // nastavsql uses the answer both as a tag name and inside ORDER BY.
    const QString chosen = IsprisText("TRIDDLE", {.module = Modul, .unit = Jednno}).trimmed();
    return chosen.isEmpty() || !headers().has(chosen) ? "DOKLAD" : upper(chosen);
}

void evmodul::nastavsql() {
    const BusyCursor busy;
    // Read before rows_ is replaced, since the selection is taken from the old list.
    const DocumentNumber wasSelected = selected();
    headers().refresh();
    const QString order = sortField();
    if (headers().hasTag(order)) {
        // In the order of a tag only the rows near those shown are read, however many the unit has.
        Cursor listed = headers().openAgain(order);
        listed.setFilter(dofiltr);
        rows_ = std::move(listed);
    } else {
        // A field without a tag of its name cannot give an ordered cursor, so the filtered headers
        // are sorted by a query instead.
        rows_ = Query("SELECT * FROM hlavicky ORDER BY " + order)
                    .from("hlavicky", headers())
                    .where(dofiltr)
                    .run();
    }
    // The newest documents are the ones wanted, and from the end a filtered list is reached without reading
    // the unit's older rows.
    if (!goToDocument(wasSelected))
        rows_->bottom();
    grid().reload();
}

// Looks for the number by seek when the list runs in the order of the plain DOKLAD key, and row by
// row in any other order. The comparison after the seek accepts only a row with exactly that
// number. After a false answer the caller must place the list itself, as nastavsql does by going
// to the last row.
bool evmodul::goToDocument(const DocumentNumber& number) {
    if (number.isEmpty())
        return false;
    if (rows_->key() && upper(rows_->key()->formula().text()) == u"DOKLAD")
        return rows_->seek(number) && rows_->record().value("DOKLAD").text() == number.text();
    return rows_->locate([&](const Record& row) { return row.value("DOKLAD").text() == number.text(); });
}

/// The document that the user chose, even where another login has deleted it since and the grid has moved on.
DocumentNumber evmodul::selected() const {
    if (const StoredRow* vanished = grid_ ? grid_->vanishedRow() : nullptr)
        return DocumentNumber(vanished->record.value("DOKLAD").text());
    // A list that is not filled yet, or stands past its last row, counts as no selection and gives
    // an empty number.
    return rows_ && !rows_->atEnd() ? DocumentNumber(rows_->record().value("DOKLAD").text())
                                    : DocumentNumber();
}

// The document is sought again in the table, not taken from the list, because it may have been
// deleted since the list was read. Callers may use the current row of headers() only after a true
// answer.
bool evmodul::findSelected() {
    const DocumentNumber number = selected();
    Cursor& table = headers();
    if (number.isEmpty() || !table.openAgain("doklad").seek(number)) {
        // The header table is moved off its old row, so that nothing done after the failure can
        // fall on a document that the user did not choose.
        table.goToEnd();
        Chyba("SYMODS", 7);
        // Until it is forgotten, the vanished row would go on being the answer of selected().
        grid().forgetVanishedRow();
        return false;
    }
    // The search runs in a second cursor with the number's order and only the record number is
    // carried over, so the header table keeps the order it has.
    Cursor byNumber = table.openAgain("doklad");
    byNumber.seek(number);
    table.goTo(byNumber.recordNumber());
    return true;
}

// Documents

bool evmodul::opensDocuments() const {
    return registry().hasClass(doklwin);
}

QString evmodul::newDocumentName() const {
    return DocumentCall::windowName(Modul, Jednno, {});
}

void evmodul::doklins() {
    // The routine named in PREDNOVYM runs before the new document opens. Its result is not looked
    // at, so it cannot hold the opening back here.
    const QString before = IsprisText("PREDNOVYM", {.module = Modul, .unit = Jednno}).trimmed();
    if (!before.isEmpty())
        registry().call(before);
    openNew(false);
}

void evmodul::openNew(bool receipt, const DocumentNumber& source) {
    openNewDocument(Modul, Jednno, {.receipt = receipt, .source = source, .caller = publicName()});
}

void evmodul::dokledit(const Cursor& rows, const QString& field) {
    // Only the leading characters of the field are taken, as many as a number has, so a longer key
    // that begins with a document number serves as well.
    const DocumentNumber number(rows.evaluate(Formula(field)).text().left(DocumentNumber::width));
    const RightPlace place = placeOfDocument(number);
    // A field without a number and a document that the user may not see end in the same message.
    if (number.isEmpty() || !Ispris("LOOK", place)) {
        Chyba("SYSTEM", 52);
        return;
    }
    openDocument(number, publicName());
}

void evmodul::print() {
    // A missing document has been reported by findSelected already, so printing is just skipped.
    if (findSelected())
        dokltisk();
}

/// The rows of the report menu find the register as `_Registr`, as those of a register's actions do.
void evmodul::doklmenu() {
    const Scope lent{{"_Registr", this}};
    showPopup(menupop);
}

/// A blocked document has a negative edit count, which a second toggle turns back.
void evmodul::selpol() {
    if (!findSelected())
        return;
    // Kept aside because nastavsql below lists anew, after which the toggled document has to be
    // found again.
    const DocumentNumber number = headers()[sypohb::doklad];
    {
        GuardedTransaction transaction(headers().database());
        // The count is read afresh inside the transaction, so the toggle starts from the stored
        // value and not from one read with the list.
        headers().refresh();
        const int count = headers()[sypohb::pocopra];
        // A count of 3 becomes -3 and then 3 again. Zero has no negative, so it is stored as -1,
        // and releasing that document leaves 1.
        headers().update({{sypohb::pocopra, count == 0 ? -1 : -count}});
        transaction.commit();
    }
    nastavsql();
    goToDocument(number);
    grid().reload();
}

// Units

void evmodul::chooseUnit() {
    Menu& units = defineMenu("reg_jednotky");
    Cursor rows = unit().firm().open(syjedn::table.inSet("00"), "jednno");
    for (const Record& row : rows.startingWith(Modul)) {
        const QString number = row[syjedn::jednno];
        // The right is asked for each unit by itself, so the menu offers only units that the user
        // may look into.
        if (!Ispris("LOOK", {.module = Modul, .unit = number}))
            continue;
        // The register may have closed while its menu was open.
        units.add({.prompt = number + " " + row[syjedn::nazev].trimmed(),
                   .action = [self = weak_from_this(), this, number] {
                       // The locked pointer also keeps the register alive until the switch has
                       // finished.
                       if (const auto alive = self.lock(); alive && !isClosed())
                           seljedn(number);
                   }});
    }
    showMenu(units);
    // Released once the menu has been shown, so the next call defines it from the units and rights
    // of that moment.
    releaseMenu("reg_jednotky");
}

void evmodul::seljedn(const QString& number) {
    Chyba("SYMODS", 4, {.notice = true});
    // The notice tells of the switch only while it runs, however it ends.
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    // When the change does not go through, the filter, the rights and the list stay those of the
    // present unit.
    if (changeUnit(number))
        takeUnit();
}

bool evmodul::switchModule(const QString& module, const QString& unit) {
    if (!changeModule(module, unit))
        return false;
    // These two depend on the module and takeUnit leaves them alone. The ledger key must come
    // first, since takeUnit ends by restricting the lower pages, which find postings by it.
    setHelpTopic();
    findLedgerKey();
    takeUnit();
    return true;
}

void evmodul::takeUnit() {
    applyDefaults();
    readRights();
    grid().showing({gridModule(), gridWord, gridVariant()});
    genfiltr();
    // nastavsql tries to return to the number selected before; a newly taken unit is to start at
    // its last document whatever that search gave.
    rows_->bottom();
    aktnadpis();
    refresh();
}

// Its life

void evmodul::activated(bool firstTime) {
    if (takeLookUpMark(*this)) {
        // A search has just put the list on the row found, which reading it anew would lose.
    } else if (firstTime) {
        nastavsql();
        rows_->bottom();
    } else {
        // The row of the header table decides where the list returns to. whenDeactivated left it
        // on the selected document, and if it has been moved since, the list follows it.
        const DocumentNumber current = headers().atEnd() ? DocumentNumber() : headers()[sypohb::doklad];
        nastavsql();
        if (!current.isEmpty())
            goToDocument(current);
    }
    aktnadpis();
    grid().becomeCurrent();
    // The list can be marked again only if the lock was left open; a layout without the button has
    // no lock_ and gets the plain list.
    setShownData(lock_ && lock_->zamek ? ShownData::MarkableList : ShownData::List);
}

// Leaves the header table on the selected document for whatever works with it while another window
// is active. A document that is no longer there leaves the table where it was, without a message.
void evmodul::whenDeactivated() {
    const DocumentNumber number = selected();
    if (number.isEmpty())
        return;
    Cursor byNumber = headers().openAgain("doklad");
    if (byNumber.seek(number))
        headers().goTo(byNumber.recordNumber());
}

} // namespace tavelorn

namespace tavelorn {

// Import

void evmodul::importdokl(const QString& routine) {
    const QString name = routine.trimmed();
    if (name.isEmpty())
        return;
    const std::unique_ptr<DocumentImport> import = pripravimport();
    // For a routine that reads no file the path stays an empty text and is passed on as such. A
    // dialog closed without a choice ends the import before the progress window appears.
    std::optional<QString> path = QString();
    if (importReadsFile(name)) {
        const QString folder = asFolder(userRow()[sylusk::pathimp].trimmed());
        path = prompter().askPath({.title = "Import výpisu", .path = folder});
        if (!path || path->isEmpty())
            return;
    }
    import->progress();
    int result = 0;
    {
        // The working copy's table goes by the name ImpPohb only while the routine runs.
        const Scope current{{"ImpPohb", import->rows().tableName()}};
        result = registry().call(name, {*path, Value(import.get())}).as<int>();
    }
    // Nothing has been saved at this point, and the working copy goes with the import on return.
    // The values lent here have to outlive the message, which shows them.
    if (result != 0) {
        import->endProgress();
        const Scope file{{"soubor", QDir::toNativeSeparators(*path)}, {"duvod", import->refusal}};
        const Scope told(import->told);
        return void(Chyba("IMPORT", result));
    }
    // Asked after the routine has succeeded, as a result of 0 does not promise that it left a row.
    if (!import->hasRows()) {
        import->endProgress();
        return importedNothing(*import);
    }
    // A refusal adds no message here, so a register that replaces the check has to tell the user
    // itself.
    if (!kontrimport(*import))
        return;
    // Saving comes before the new listing, so the list can already show the imported documents
    // when importEnded reports on them.
    ulozimport(*import);
    genfiltr();
    importEnded(*import);
}

std::unique_ptr<DocumentImport> evmodul::pripravimport() {
    return std::make_unique<DocumentImport>(unit());
}

DocumentSaving evmodul::importSaving() const {
    return importedRowSaving();
}

void evmodul::ulozimport(DocumentImport& import) {
    // The manner of saving comes from a virtual method, so a register can change how a row is
    // written without replacing the loop over the rows.
    saveImportedRows(import, importSaving());
}

} // namespace tavelorn
