/*
 * Runs a document window from opening to closing around one EditedDocument. initmodul() creates
 * it, fills it as a new document or from the stored one, and then lays the item grid's cursor over
 * its rows. From there the mode `editace` decides whether the grid shows working copies or stored
 * rows, what the buttons do and which fields can be entered. dokledit() turns a viewed document
 * into an edited one by locking and reloading it, and destrmodul() gives the locks back and
 * refreshes the window that opened this one. Until initmodul() has run `document_` is empty, so
 * whatever can be asked earlier tests it first.
 */
#include "documents/framework/basedoklad.h"

#include "documents/framework/basepol.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/write_back.h"
#include "documents/details/instalments.h"
#include "documents/details/serial_window.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/filling/document_choice_window.h"
#include "documents/framework/basepol.h"
#include "documents/framework/class_choice.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_state.h"
#include "documents/framework/field_controls.h"
#include "documents/framework/item_grid.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/long_texts.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/syskal.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/lists/grid.h"
#include "platform/formula/registry.h"
#include "platform/storage/rows.h"
#include "pricing/lines/line_defaults.h"
#include "ui/windows/captions.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {
namespace {

// The captions of the item buttons.
constexpr auto CB_POLVLOZ = "\\<Vlož";
constexpr auto CB_POLOPRAV = "\\<Edituj";
constexpr auto CB_POLZRUS = "\\<Zruš";
constexpr auto CB_POLDET = "\\<Detail";
constexpr auto TT_POLVLOZ = "Vloží novou položku dokladu";
constexpr auto TT_POLEDIT = "Upraví vybranou položku";
constexpr auto TT_POLZRUS = "Zruší vybranou položku";
constexpr auto TT_POLDET = "Ukáže vybranou položku";
constexpr auto CB_POLPREB = "\\<Převzít";
constexpr auto TT_POLPREB = "Převezme položky z jiného dokladu";
constexpr auto CB_POLZOBJ = "z \\<objednávky";
constexpr auto TT_POLZOBJ = "Vloží položky z objednávky";

bool given(const Value& value) {
    return !value.isEmpty();
}

QString textOf(const Value& value) {
    return value.isEmpty() ? QString() : value.text().trimmed();
}

/// The rounding of the total without its VAT, which the totals count with the items.
Decimal roundingBase(EditedDocument& doc) {
    // A document without items, or one in editing mode whose copies are not made yet, has no rows
    // to sum and counts as unrounded.
    if (!doc.itemKind() || (doc.editace && !doc.hasCopies()))
        return 0;
    // While editing, the rows come from the working copy, so that the result agrees with totals
    // that include unsaved items.
    Cursor rows = doc.editace ? doc.items().clone() : doc.storedItems();
    // Item tables without these two price columns have no rounding to set apart.
    if (!rows.has(skpzhb::dcena) || !rows.has(skpzhb::dcenadph))
        return 0;
    // The stored table holds the items of other documents too, so it is narrowed to this one; the
    // working copy is summed as it stands.
    if (!doc.editace)
        rows.setRange({doc.number()});
    Decimal rounding;
    // Cancelled rows stay in the table and are passed over. A rounding row of 0.40 with 0.07 of
    // VAT adds 0.33.
    for (const Record& row : rows.all()) {
        if (!row[skpzhb::zruseno] && isRoundingLine(doc.unit(), row))
            rounding += row[skpzhb::dcena] - row[skpzhb::dcenadph];
    }
    return rounding;
}

} // namespace

void basedoklad::runSetting(const QString& setting, const Unit& unit, const std::vector<Value>& arguments) {
    // The setting's text is the name of a registered routine; blank text means that there is
    // nothing to run.
    if (const QString name = IsprisText(setting, placeOf(unit)).trimmed(); !name.isEmpty())
        registry().call(name, arguments);
}

void basedoklad::addToHistory(const DocumentNumber& document) {
    if (!document.isEmpty())
        shell::call("", "pridejdohistorie", {document.text()});
}

int unitPriceDecimals(const Unit& unit) {
    const RightPlace place = placeOf(unit);
    // Tested from the most decimals down, so a user with both DJCENA3 and DJCENA5 gets 5.
    return Ispris("DJCENA5", place) ? 5 : Ispris("DJCENA4", place) ? 4 : Ispris("DJCENA3", place) ? 3 : 2;
}

QString unitPriceMask(const Unit& unit) {
    // With 4 decimals the mask is "99 999 999.9999".
    return "99 999 999." + QString(unitPriceDecimals(unit), u'9');
}

DocumentCall DocumentCall::from(std::span<Value> arguments) {
    // Callers may pass fewer arguments than there are places: a missing one reads as an empty
    // value, which gives empty text or an unset flag.
    const auto at = [&](std::size_t index) { return index < arguments.size() ? arguments[index] : Value(); };
    // Index 3, the header alias, is not taken over. Index 7 is read twice, as the number of the
    // source document and as the whole key in `sourceKey`, because a key may go on to name an
    // item.
    return {.name = textOf(at(0)),
            .module = upper(textOf(at(1))),
            .unit = textOf(at(2)),
            .doklad = DocumentNumber(textOf(at(4))),
            .readOnly = given(at(5)),
            .receipt = given(at(6)),
            .source = DocumentNumber(textOf(at(7))),
            .caller = textOf(at(8)),
            .creditNote = given(at(9)),
            .sourceKey = textOf(at(7)).trimmed()};
}

QString DocumentCall::windowName(const QString& module, const QString& unit, const DocumentNumber& doklad) {
    // Only the module is put in capitals: "fv" and "01" give "FV0100000000". New documents of one
    // unit therefore share this name.
    return doklad.isEmpty() ? upper(module) + unit + "00000000" : doklad.text();
}

// The base class is built before the members, so it still reads name, module and unit from the
// parameter, which is moved into the member of the same name only afterwards.
basedoklad::basedoklad(DocumentCall call, WithoutModuleRow withoutRow)
    : basemodul(call.name, call.module, call.unit, {}, withoutRow), call(std::move(call)) {
    property("dokldata", record());
    // A document opened only for reading shows its header to be read and copied, and nothing to change it.
    setReadOnly([this] { return jencist(); });
    exposeLongTexts();
    // The properties look `document_` up at each reading, as they are registered before it exists;
    // until then this one gives twelve spaces.
    property({"aktdokl", [this] { return document_ ? document_->number().padded() : QString(12, u' '); },
              nullptr});
    property({"editace", [this] { return editace(); }, nullptr});
    property({"jencist", [this] { return jencist(); }, nullptr});
    property({"doklcena", [this] { return document_ ? document_->totals.doklcena : Decimal(); }, nullptr});
    property({"dokldph", [this] { return document_ ? document_->totals.dokldph : Decimal(); }, nullptr});
    method("ulozit", [this] { return ulozit(); });
    method("kontrdata", [this] { return kontrdata(); });
    method("konecclick", [this] { return konecclick(); });
    // A second argument that is true leaves module, unit and partner to the user's choice.
    method("insdokl", [this](const QString& type, bool free) { insdokl(type, !free); });
}

// Opening

void basedoklad::onRenamed() {
    basemodul::onRenamed();
    if (document_)
        document_->windowName = publicName();
}

bool basedoklad::initmodul() {
    document_.emplace(unit());
    EditedDocument& doc = *document_;
    // The header is bound to the window's record before anything loads it, because the fields and
    // `dokldata` read that record.
    doc.keepHeaderIn(record());
    doc.windowName = publicName();
    doc.jencist = call.readOnly;
    premetoda();
    runSetting("PREDDOKL", unit(), {});
    // The source has two meanings: for a new document it is what to copy from, while for a stored
    // one readStored() takes its presence as the wish to edit at once.
    if (call.doklad.isEmpty()) {
        doc.impdoklad = call.source;
        doc.creditNote = call.creditNote;
        nactinova();
    } else {
        if (!readStored())
            return false;
        addToHistory(document_->number());
        nactidata();
    }
    // Both steps choose by `editace`, so they follow the loading, which settles it.
    makeInstalmentCopy();
    showItems();
    return true;
}

bool basedoklad::readStored() {
    EditedDocument& doc = *document_;
    // The qualified name is needed: inside the class, plain nactidata would find the member
    // without arguments.
    if (!tavelorn::nactidata(doc, call.doklad))
        return false;
    // Without its module's row nothing says how the document is numbered, posted or kept: it is only read.
    doc.jencist = !hasModuleRow() || opensReadOnly(doc, call.readOnly);
    // Opening straight into editing takes a module row, a given source and a state that allows it;
    // otherwise the document opens for viewing.
    doc.editace = hasModuleRow() && !call.source.isEmpty() && stateAllowsEditing(doc);
    return true;
}

void basedoklad::nactinova() {
    tavelorn::nactinova(*document_, {.receipt = call.receipt});
    novydoc(*document_);
}

void basedoklad::nactidata() {
    EditedDocument& doc = *document_;
    // In editing mode the totals are counted from the copied items; in viewing mode no item is
    // summed and the stored header's amounts are shown.
    if (doc.editace) {
        doc.loadCopies();
        doc.sumTotals();
        // For a document that does not round its total, the unrounded total is set to the header's
        // amount in place of the one just summed.
        if (!doc.roundsTotal())
            doc.totals.nezaokrdoklcena = doc.header()[sypohb::devcastka];
    } else {
        doc.totals = {doc.header()[sypohb::devcastka], doc.header()[sypohb::dph],
                      doc.header()[sypohb::devcastka]};
    }
}

void basedoklad::showItems() {
    EditedDocument& doc = *document_;
    if (!doc.itemKind()) {
        shown_.reset();
    } else if (doc.editace && doc.hasCopies()) {
        // The grid gets a cursor of its own over the copy, so its row can differ from the copy's
        // current one until takeSelectedItem() brings them together.
        shown_ = doc.items().clone();
        // Cancelling only flags a row, so the test has to hide flagged rows as well as those that
        // the class keeps off the list.
        shown_->setTest([this](const Record& row) { return !row[skpzhb::zruseno] && listsItem(row); });
        shown_->top();
    } else {
        shown_ = doc.storedItems();
        shown_->setRange({doc.number()});
        shown_->setTest([this](const Record& row) { return !row[skpzhb::zruseno] && listsItem(row); });
        shown_->top();
    }
    // The grid may be absent, as for a window whose layout has no item list; the cursor is then
    // still ready in `shown_`.
    if (auto* items = find<ItemGrid>("polozky"))
        items->showDocument(doc);
}

void basedoklad::becomeEditedDocument() {
    // The session holds one such name, so the window that claims it last is the one that lists
    // pick into.
    if (editace() && document_->itemKind())
        session().gaktdoklad = publicName();
}

void basedoklad::activated(bool) {
    if (!document_)
        return;
    // Claimed again at each activation, since another edited document may have taken the name
    // while this window was behind it.
    becomeEditedDocument();
    // A detail that is open stays in front: the serial numbers over the item window, whose entry they finish.
    if (const auto serials = detail("scobj"); serials && !serials->isClosed()) {
        serials->show();
        if (Control* number = serials->find("scislo"))
            number->setFocus();
    } else if (const auto item = detail("polobj"); item && !item->isClosed()) {
        item->show();
    }
}

// The window

QString basedoklad::captionText() const {
    // Before the document is loaded the caption can only repeat what the window was called with.
    if (!document_)
        return "Doklad : " + (call.doklad.isEmpty() ? call.module + call.unit : call.doklad.text());
    const EditedDocument& doc = *document_;
    const Record& header = doc.header();
    const bool byHand = doc.unit().row()[syjedn::autocislod];
    const QString visible = header[sypohb::cislodokl].toString(0); // ten digits, beyond an int
    QString caption = doc.unit().row()[syjedn::nazev].trimmed() + " : ";
    // A new document whose number is not typed by hand has none to show yet: in a unit named
    // "Faktury" of module FV, number 01, the caption reads "Faktury : Nový doklad  (FV01)".
    caption += doc.isNew() && !byHand ? QString("Nový doklad") : visible;
    return caption + "  (" + (doc.isNew() ? doc.unit().module() + doc.unit().number() : doc.number().text()) +
           ")";
}

Control& basedoklad::headerControl(const QString& name, const QString& controlClass, bool logical) {
    Control& control = fieldControl(controlClass, name, logical);
    // Given as a function, not a value, so that the fields open up when dokledit() changes the
    // mode of a window already shown.
    control.setEnabled([this] { return editace(); });
    // Every document's payment priority and weight keep to the same ranges, whichever window places them:
    // the priority picks which documents a payment order offers, and neither goes below zero.
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        if (name.compare(u"priorita", Qt::CaseInsensitive) == 0)
            box->range(0, 9);
        else if (name.compare(u"kssest", Qt::CaseInsensitive) == 0)
            box->range(0, 99999999);
    }
    return control;
}

Layout basedoklad::headerField(const QString& name, const QString& controlClass, bool logical) {
    return headerControl(name, controlClass, logical);
}

Layout basedoklad::sharedFields() {
    const auto byHand = [this] { return document_ && document_->unit().row()[syjedn::autocislod]; };
    Control& issued = headerControl("vystdat", issueDateClass());
    // Replaces the plain editing rule set by headerControl(): the date is free on a new document,
    // but on a stored one it takes EDITVYSTDA as well.
    issued.setEnabled(
        [this] { return editace() && (document_->isNew() || Ispris("EDITVYSTDA", placeOf(unit()))); });
    Control& visible = headerControl("cislodokl", "dokcislodokl");
    // Narrower than the shared rule too: the visible number can be entered only where the unit has
    // its numbers typed by hand.
    visible.setEnabled([this, byHand] { return editace() && byHand(); });
    issued.setVisible(showsIssueDate());
    if (!showsCreator())
        return Form{
            {idCaption(), field("doklad").readOnly(), numberCaption(), visible, issueDateCaption(), issued},
        };
    return Form{
        {idCaption(), field("doklad").readOnly(), numberCaption(), visible, issueDateCaption(), issued},
        {"Zadával", field("zadaval").readOnly()},
    };
}

Layout basedoklad::itemGrid() {
    // The empty stem marks a document without items; totals() leaves its fields out by the same
    // test.
    if (polclass().isEmpty())
        return {};
    Grid& items = itemList();
    items.lines(8).activated([this] { edipol(); });
    // The first button serves both modes: when editing it inserts, when viewing it reads "Detail",
    // and inspol() then passes the press on to edipol().
    return Group{
        " Položky ",
        items,
        Row{button(
                "vloz", [this] { return Live<QString>(editace() ? CB_POLVLOZ : CB_POLDET).get(); },
                [this] { inspol(); })
                .toolTip([this] { return QString(editace() ? TT_POLVLOZ : TT_POLDET); })
                .visible([this] { return offersInsert(); }),
            button("edituj", CB_POLOPRAV, [this] { edipol(); }).toolTip(TT_POLEDIT).visible([this] {
                return editace();
            }),
            button("zrus", CB_POLZRUS, [this] { delpol(); }).toolTip(TT_POLZRUS).visible([this] {
                return editace();
            }),
            spacer()},
    }
        .stretch(1);
}

Grid& basedoklad::itemList() {
    return make<ItemGrid>(unit(), wdno()).named("polozky").over(shown_);
}

Layout basedoklad::totals() {
    if (polclass().isEmpty())
        return {};
    // Under BEZCEN the user sees that there are totals, but not what they are.
    const bool masked = Ispris("BEZCEN", placeOf(unit()));
    // The right is read once, when the fields are laid out, while the amounts are read from the
    // document each time they are shown.
    const auto amount = [this, masked](auto part) {
        return [this, part, masked]() -> Value {
            if (masked)
                return QString(14, u'*');
            return document_ ? part(document_->totals) : Decimal();
        };
    };
    // The asterisks are text, so the numeric mask is dropped along with the amounts.
    const QString mask = masked ? QString() : QString("999 999 999.99");
    // The base stands without the rounding of the total, as the print shows them apart.
    const auto base = [this, masked]() -> Value {
        if (masked)
            return QString(14, u'*');
        if (!document_)
            return Decimal();
        // Items of 1000.40 with 210.08 of VAT and a rounding row of 0.52 without VAT make a total
        // of 1211.00; the base shown is 1211.00 - 210.08 - 0.52 = 1000.40.
        return document_->totals.doklcena - document_->totals.dokldph - roundingBase(*document_);
    };
    return Form{{"Celkem", computed("celkcena", base).mask(mask), "DPH",
                 computed("dokldph", amount([](const RunningTotals& t) { return t.dokldph; })).mask(mask),
                 "Celkem vč. DPH",
                 computed("doklcena", amount([](const RunningTotals& t) { return t.doklcena; })).mask(mask)}};
}

Layout basedoklad::layout() {
    // Printing and `akce` are offered only in viewing mode. The save and close buttons serve both
    // modes and change their captions with it.
    return Column{
        sharedFields(),
        headerPages(),
        itemGrid(),
        totals(),
        Buttons{actions(),
                button("tisk", "\\<Tisk", [this] { print(); })
                    .icon("document-print")
                    .visible([this] { return !editace() && printingAvailable(); })
                    .enabled([this] { return bool(unit().row()[syjedn::doktisk]); }),
                button("akce", akceCaption(), [this] { akce(); })
                    .visible([this] { return hasDocument() && !editace() && offersAction(); })
                    .enabled([this] { return mayAct(); }),
                Row{field<doknovyukol>("Doknovyukol1"), field<dokukoly>("Dokukoly1")}.visible(
                    registry().hasClass("zpracukol")),
                spacer(),
                button(
                    "uloz", [this] { return QString(editace() ? CB_ULOZ : CB_EDIT); }, [this] { ulozit(); })
                    .icon([this] { return QString(editace() ? "document-save" : "document-edit"); })
                    .shortcut("CTRL+S")
                    .visible([this] { return maySave(); }),
                closeButton("konec", [this] { return QString(editace() ? CB_KONEC : CB_ZAVRI); }).asCancel()},
    };
}

Control& basedoklad::takeOverButton(std::function<void()> action) {
    Control& taking = button("preber", CB_POLPREB, std::move(action));
    taking.setToolTip(TT_POLPREB);
    taking.setVisible([this] { return editace(); });
    return taking;
}

Control& basedoklad::fromOrderButton(std::function<void()> action) {
    Control& taking = button("zobj", CB_POLZOBJ, std::move(action));
    taking.setToolTip(TT_POLZOBJ);
    taking.setVisible([this] { return editace(); });
    return taking;
}

void basedoklad::print() {
    // The seek puts the module's header cursor on this document before dokltisk() is called; when
    // the number is not found, nothing is printed.
    if (hasHeaders() && headers().seek(document_->number()))
        dokltisk();
}

// Items

void basedoklad::takeSelectedItem() {
    // Outside editing there is no copy to position, and the callers use the grid's own cursor.
    if (!editace() || !shown_ || !document_->hasCopies())
        return;
    // With no row chosen the copy is moved to its end too; otherwise the row it last stood on
    // would be edited or cancelled although the user sees none selected. Record numbers carry over
    // because `shown_` is a clone of the copy.
    if (shown_->atEnd())
        document_->items().goToEnd();
    else
        document_->items().goTo(shown_->recordNumber());
}

void basedoklad::openItemWindow(const QString& key, bool readOnly, const Record* prepared) {
    // One item window at a time: an open one comes to the front, and the key or prepared item of
    // this call is dropped.
    if (const auto open = detail("polobj"); open && !open->isClosed()) {
        open->show();
        return;
    }
    const QString className = itemWindowClass(*document_, itemClassStem(*document_, polclass()));
    const auto window = createDetailByName("polobj", className, {document_->typpol(), key, readOnly});
    if (!window)
        return;
    // The prepared values go in before the window is shown; only a window derived from basepol can
    // take them.
    if (auto* items = dynamic_cast<basepol*>(window.get()); items && prepared)
        items->prefill(*prepared);
    window->show();
}

void basedoklad::openItem(const Record& prepared) {
    // The empty key stands for a new item. Outside editing mode the call does nothing.
    if (editace())
        openItemWindow({}, false, &prepared);
}

void basedoklad::inspol() {
    if (!editace()) {
        edipol();
        return;
    }
    if (mayAddItem(*document_))
        openItemWindow({}, jencist());
    else
        insertRefused();
}

void basedoklad::edipol() {
    if (auto* grid = find<Grid>("polozky"); grid && grid->vanishedRow()) {
        // Another login removed the chosen row meanwhile: the item window looks it up by its key and tells.
        const QString key = grid->vanishedRow()->record.padded(document_->itemKey());
        // Forgotten before the window opens, so that the next press works with the grid's current
        // row again.
        grid->forgetVanishedRow();
        openItemWindow(key, !editace());
        return;
    }
    // Must come before the source is chosen, as it moves the copy to the row that the user sees
    // selected.
    takeSelectedItem();
    // The copy is read while editing, the grid's stored rows while viewing; null means that the
    // document lists no items at all.
    const Cursor* source = editace() && document_->hasCopies() ? &document_->items()
                           : shown_                            ? &*shown_
                                                               : nullptr;
    if (!source || source->atEnd()) {
        Chyba("POLOZKY", 44);
        return;
    }
    openItemWindow(source->record().padded(document_->itemKey()), !editace());
}

void basedoklad::delpol() {
    // The cancelling works on the copy's current row, so the grid's choice is carried over first.
    takeSelectedItem();
    tavelorn::delpol(*document_, cancelOptions());
    // The way back: the grid follows the copy to wherever the cancelling left it, unless that is
    // the end.
    if (shown_ && !document_->items().atEnd())
        shown_->goTo(document_->items().recordNumber());
    refresh();
    if (Control* items = find("polozky"))
        items->setFocus();
}

// Closing

bool basedoklad::dokledit() {
    EditedDocument& doc = *document_;
    // The steps run from the cheapest refusal to the lock, and until the lock is held nothing of
    // the shown document changes, so each refusal leaves the window viewing as before.
    if (!maySave())
        return false;
    Cursor headers = openHeaders(unit());
    if (!headers.seek(doc.number())) {
        // Deleted by another user since it was shown: the window stays as it was, and the user knows why.
        Chyba("SYMODS", 7);
        return false;
    }
    if (!ZamkniD(headers))
        return false;
    locked_ = true;
    // Read again under the lock, because another user may have saved the document between its
    // showing and this moment.
    tavelorn::nactidata(doc, doc.number());
    // Set after the reading and before the steps below, which choose between copies and stored
    // rows by this flag.
    doc.editace = true;
    doc.jencist = false;
    // A list beside the document follows it from now on, not only after the window is activated again.
    becomeEditedDocument();
    nactidata();
    makeInstalmentCopy();
    showItems();
    refresh();
    return true;
}

bool basedoklad::canClose() {
    // Only an edited document asks; a viewed one has nothing to lose and closes at once.
    return !editace() || askToLeave();
}

void basedoklad::destrmodul() {
    // Without a document the opening never got as far as taking or claiming what is given back
    // here.
    if (!document_)
        return;
    // A viewed document entered the history when it was opened; this adds one that was edited,
    // including a new one that has been stored by now.
    if (editace() && !document_->isNew())
        addToHistory(document_->number());
    unlockDocument();
    // The list is emptied as it is taken, so running this again would not release the same lock
    // twice.
    for (const DocumentNumber& source : std::exchange(heldSources_, {})) {
        // A source may belong to another unit than this document, so the unit is found from its
        // number and the lock released in that unit's headers; a number without a unit is passed
        // over.
        const std::optional<Unit> owner = Unit::of(unit().firm(), source);
        if (!owner)
            continue;
        Cursor headers = openHeaders(*owner);
        guarded([&] { OdemkniD(headers, {KeyPiece(source)}); });
    }
    // Cleared only while it still names this window, as another edited document may have claimed
    // it since.
    if (session().gaktdoklad.compare(publicName(), Qt::CaseInsensitive) == 0)
        session().gaktdoklad.clear();
    // The caller is looked up by name and not held, because it may have been closed in the
    // meantime.
    const auto caller = Window::named(call.caller);
    if (!caller || caller->isClosed())
        return;
    // The register's list comes back on the document that was saved here, or on its last row when a new
    // one was left unsaved; a code list such as the partners' has no document numbers to find it by.
    if (auto* list = dynamic_cast<basemodul*>(caller.get());
        list && list->hasHeaders() && list->headers().hasTag("doklad") && editace()) {
        // The search runs on a second cursor ordered by number, and only the record number is
        // carried back, so the list keeps the order that its user chose.
        Cursor byNumber = list->headers().openAgain("doklad");
        if (document_->isNew())
            list->headers().bottom();
        else if (byNumber.seek(document_->number()))
            list->headers().goTo(byNumber.recordNumber());
    }
    // Reached after viewing as well, and for callers that are no register.
    caller->refresh();
}

// Details

void basedoklad::exposeLongTexts() {
    tavelorn::exposeLongTexts(*this, [this] { return document_ ? &*document_ : nullptr; });
}

void basedoklad::makeInstalmentCopy() {
    const EditedDocument& doc = *document_;
    // A copy exists only in editing mode and where the unit has the calendar's table; in other
    // cases an earlier copy is dropped, and instalments() gives null.
    if (doc.editace && unit().has(syskal::table))
        instalments_ = instalmentCopy(unit(), doc.number());
    else
        instalments_.reset();
}

void basedoklad::openSerialNumbers(const QString& itemKey) {
    // The key is handed on as given; if no window can be made, the call ends without a message
    // here.
    const auto window = createSerialWindow(*this, unit(), itemKey, false, true, false);
    if (!window)
        return;
    window->show();
    if (Control* number = window->find("scislo"))
        number->setFocus();
}

void basedoklad::insdokl(const QString& type, bool blocked) {
    EditedDocument& doc = *document_;
    // Where items depend on the partner, one must be entered first; the choice of documents is not
    // even opened without it.
    if (doc.header()[sypohb::prkod].isEmpty() && doc.needsPartnerForItems()) {
        Chyba("DOKLAD", 4);
        return;
    }
    // The choice gets a pointer to this window's document and adds to it directly, which holds
    // because showModal() returns only when the choice is over.
    const auto choice = Window::create<impdokl>(
        "doklcislo",
        DocumentChoiceCall{.type = type, .target = &doc, .onlyNumber = false, .blocked = blocked});
    if (!choice)
        return;
    choice->showModal();
    // Rows may have been added behind the grid, so its cursor is made anew before the refresh.
    showItems();
    refresh();
    if (Control* items = find("polozky"))
        items->setFocus();
}

} // namespace tavelorn
