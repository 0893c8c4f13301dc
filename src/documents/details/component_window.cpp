/*
 * Shows the components of one document line as a list page and a detail page, and edits them one
 * at a time. Opening settles which line is meant, then filters a cursor over its components: the
 * document's working copy when editing, the stored table when read-only. A row is edited in the
 * window's own record, where the field checks price it through a ComponentEntry that is copied out
 * and back, and it reaches the cursor when it is saved. Repricing and discounting the whole set
 * work on the working copy directly, after which the cursor is refreshed. The totals are summed
 * from the cursor's rows, so an unsaved edit does not show in them.
 */
#include "documents/details/component_window.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "documents/details/item_window_hold.h"
#include "documents/fields/edited_item.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "pricing/lines/components.h"
#include "pricing/prices/tiers.h"
#include "pricing/terms.h"
#include "ui/controls/value_lists.h"
#include "ui/dialogs/price_questions.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
using namespace skkomp;
namespace {

const char* const totalMask = "999999999.99";
/// The line price is only shown, and keeps ten places before the point.
const char* const linePriceMask = "9 999 999 999.99";

// Line keys are compared without their padding. Leading blanks are kept as part of the key, which
// is why this is not a plain trim.
QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// A column the table does not have reads as empty, so callers can ask different kinds of document
// for the same name.
QString textOf(const Record& row, const QString& name) {
    return row.has(name) ? row.value(name).text().trimmed() : QString();
}

// Whatever is not "SK" is looked up among the VK cards. The order by code is what the seeks on a
// component's code rely on.
Cursor cardsOf(const Unit& unit, const QString& type) {
    return unit.open(type == u"SK" ? skcisl::table : vkcisl::table, "kod");
}

} // namespace

polrozkl::polrozkl(QString lineKey, bool readOnly)
    : detform("Rozklady"), lineKey_(withoutTrailingBlanks(std::move(lineKey))), readOnly_(readOnly) {}

// The order matters: the document decides whether the window is read-only, that decides where the
// rows come from, and the line must be known before its keys can filter them.
bool polrozkl::init() {
    document_ = documentOf(mainOfSet());
    if (!document_)
        throw Error("Rozklady patří k dokladu, který má pracovní kopii komponent.");
    // The caller's wish can only be tightened here: a window asked for as read-only never becomes
    // editable, while one asked for as editable may still lose that.
    readOnly_ = readOnly_ || document_->jencist || !document_->editace;
    // A document that is only looked at has no working copies; its rows are read as they are stored.
    if (!readOnly_ && !document_->components())
        throw Error("Rozklady patří k dokladu, který má pracovní kopii komponent.");
    setIcon(document_->unit().moduleRow().value("ikona").text().trimmed());
    const QString keyName = document_->itemKey().name();
    const auto isLine = [&](const Record& item) {
        return withoutTrailingBlanks(item.value(keyName).text()) == lineKey_;
    };
    // The item window's line first: a new one is not in the copy before it is saved.
    const EditedItem* edited = editedItemOf(mainOfSet());
    // The search moves a cursor, so it runs on a clone where working copies exist and on the
    // stored items otherwise.
    Cursor items = document_->hasCopies() ? document_->items().clone() : document_->storedItems();
    if (edited && isLine(edited->item)) {
        line_ = edited->item;
    } else if (items.locate(isLine)) {
        line_ = items.record();
    } else if (document_->header().has("kodsest")) {
        // A header with kodsest can stand for the set itself, without an item row to find. A blank
        // item carrying just the key is enough for keysOf and for new components.
        line_ = items.newRecord();
        line_.setValue("cislopz", lineKey_);
    } else {
        throw Error(QString("Doklad nemá položku %1.").arg(lineKey_));
    }
    keys_ = keysOf(line_);
    if (edited) {
        kod_ = textOf(edited->item, "kod");
        popis_ = textOf(edited->item, "popis");
    } else {
        // Outside the item window the header's set code comes first, and the line's own code
        // serves when that is empty. Code and description are taken as a pair, so that the caption
        // never mixes two sources.
        kod_ = textOf(document_->header(), "kodsest");
        popis_ = textOf(document_->header(), "popsest");
        if (kod_.isEmpty()) {
            kod_ = textOf(line_, "kod");
            popis_ = textOf(line_, "popis");
        }
    }
    // The card's description is the last resort. If the card is not found either, the caption ends
    // after the colon.
    if (popis_.isEmpty()) {
        Cursor cards = cardsOf(document_->unit(), textOf(line_, "typ") == u"VK" ? "VK" : "SK");
        if (cards.seek(kod_))
            popis_ = textOf(cards.record(), "popis");
    }
    setCaption("Rozklad - " + kod_ + " : " + popis_);

    rows_ = readOnly_ ? document_->unit().open(skkomp::table, "CISLOPZ") : document_->components()->clone();
    rows_->orderBy("CISLOPZ");
    // The keys are captured by value, so the test does not depend on the window's members. A line
    // without an invoice key takes just the rows that have none either; otherwise an invoice
    // item's components sharing the same cislopz would appear here too.
    rows_->setTest([keys = keys_](const Record& row) {
        if (row[zruseno])
            return false;
        return keys.cislouc.isEmpty() ? row[cislopz] == keys.cislopz && row[cislouc].isEmpty()
                                      : row[cislouc] == keys.cislouc;
    });
    rows_->top();
    // The detail fields are bound to the window's record, which therefore has to be a component
    // row before the first refresh.
    record() = rows_->newRecord();
    // On the detail page ESC goes back to the list and drops the unsaved edit; on the list it
    // closes the window.
    addShortcut("ESC", [this] {
        if (detail_)
            showDetail(false);
        else
            close();
    });
    showDetail(false);
    return true;
}

Layout polrozkl::layout() {
    return Pages{
        Page{"Seznam", listPage()}.named("seznamstr"),
        Page{"Komponenta", detailPage()}.named("detailstr"),
    }
        .withoutTabs()
        .named("strany");
}

Layout polrozkl::listPage() {
    // Evaluated on each call rather than once, as readOnly_ is settled in init.
    const auto editing = [this] { return !readOnly_; };
    return Column{
        listGrid("seznam", {"SK", "KOMP", "01"}).over(rows_).hlklic("").lines(8).activated([this] {
            editRow();
        }),
        Form{
            {"Celková cena sestavy",
             computed("celkcena", [this] { return totals().celkcena; }).mask(totalMask)},
            {"Cena komponent", computed("kompcena", [this] { return totals().kompcena; }).mask(totalMask)},
            {"Výrobní cena", computed("vyrcena", [this] { return totals().vyrcena; }).mask(totalMask)},
        },
        Buttons{
            button(
                "vloz", [this] { return QString(readOnly_ ? "Položka" : "Vložit"); },
                [this] { readOnly_ ? editRow() : newRow(); })
                .icon("list-add"),
            button("oprav", "Opravit", [this] { editRow(); }).visible(editing),
            button("zrus", "Zrušit", [this] { cancelRow(); }).icon("list-remove").visible(editing),
            button("prenos", "Přenos ceny", [this] { carryPrice(); }).visible(editing),
            button("aktcen", "Akt. cen", [this] { repriceAll(); }).visible(editing),
            button("sleva", "Sleva", [this] { discountAll(); }).visible(editing),
            button("nakcena", "Nák. cena", [this] { purchasePrice(); }).visible([this] { return readOnly_; }),
            spacer(),
            button("zavri", "Zavřít", [this] { close(); }),
        },
    };
}

// Ties a field to its check. The value on entry is kept in puvodni_, and leaving the field calls
// the XXKOMP hook of the field's upper-case name with this window's path. Without the kept value a
// check could not tell a change from a mere visit.
template <class T>
auto& polrozkl::hooked(Field<T> handle) {
    const QString name = handle.name().toUpper();
    return field(handle).entered([this](Control& box) { puvodni_ = box.valueAtEntry(); }).valid([this, name] {
        Value window[] = {path()};
        return VObj({"XXKOMP", name}, window);
    });
}

Layout polrozkl::detailPage() {
    // Work cannot have its quantity typed, and a unit price cannot be typed while cenatyp is set,
    // because VYKCENA then writes it. The share percentage is open in just that case, so the two
    // ways of pricing exclude each other on the page.
    const auto isWork = [this] { return record()[typ] == u"VK"; };
    const auto notGoods = [this] { return record()[typ] != u"SK"; };
    const auto editing = [this] { return !readOnly_; };
    return Column{
        Form{
            {"Typ", field<arraycombo>(typ).list("ROZTYP").width(15).changed([this] { typeChanged(); })},
            {"Kód", hooked(kod).upper().valid([this]() -> Verdict {
                 Value window[] = {path()};
                 // The picker button is hidden in a read-only window, so there a single step
                 // already leads past it.
                 const Verdict verdict = VObj({"XXKOMP", "KOD"}, window);
                 // A known code goes on past the picker.
                 return verdict.steps == 1 && !readOnly_ ? Verdict(2) : verdict;
             }),
             button("vyber", "...", [this] { pickCode(); }).withoutValidation().visible(editing),
             computed("popis", [this] { return kartapopis_; }).width(36).stretch(1)},
            {"Množství",
             hooked(mnoz).mask("99999999.999").enabled([this] { return record()[typ] != u"VK"; })},
            {"Jednotková cena",
             hooked(djcena).mask("99999999.999").enabled([this] { return !record()[cenatyp]; })},
            {hooked(slevtyp).caption("Použít slevu"),
             hooked(slevproc).mask("999.99").enabled([this] { return record()[slevtyp]; }), "%"},
            {hooked(cenatyp).caption("Poměrová cena").visible(notGoods).enabled(isWork),
             hooked(cenaproc).mask("99.99").visible(notGoods).enabled([this] { return record()[cenatyp]; }),
             "%"},
            {"Použít množstevní cenu", field(ckat)
                                           .upper()
                                           .entered([this](Control& box) { puvodni_ = box.valueAtEntry(); })
                                           .valid([this] { return categoryChanged(); })},
            {"Celková cena", computed("dcena", [this] { return record()[dcena]; }).mask(linePriceMask)},
            {"Komentář", field(koment).width(50)},
        },
        Buttons{
            button("uloz", "Uložit", [this] { saveRow(); }).icon("document-save").visible(editing),
            spacer(),
            button("konec", "Skončit", [this] { showDetail(false); }).withoutValidation(),
        },
    };
}

// Returning to the list forgets which row was being edited, so saveRow has to use edited_ before
// it calls this. That also leaves edited_ empty when newRow starts, which makes its save an
// insert.
void polrozkl::showDetail(bool shown) {
    detail_ = shown;
    auto& pages = control<PageFrame>("strany");
    pages.showPage(shown ? "detailstr" : "seznamstr");
    if (!shown)
        edited_.reset();
    setReadOnly(readOnly_);
    refresh();
    // The first call comes from init, before the window is shown, when there is nothing to focus
    // yet.
    if (isShown())
        control(shown ? "kod" : "seznam").setFocus();
}

// Hands the checks a copy of the window's state; changes to it have no effect until checkField
// takes them back.
ComponentEntry polrozkl::entry() const {
    return {.unit = document_->unit(),
            .header = document_->header(),
            .row = record(),
            .puvodni = puvodni_,
            .line = keys_,
            .popis = kartapopis_,
            .codeTarget = path() + ".kod.value"};
}

// Picks the check by field; what is not code, quantity or share falls to repriceComponent, which
// suits the unit price, the discount fields and cenatyp. The category field does not come this way
// but through categoryChanged.
bool polrozkl::checkField(FieldHandle field) {
    ComponentEntry now = entry();
    const Cursor& copy = *rows_;
    bool accepted = true;
    if (field.id() == kod.id())
        accepted = checkComponentCode(now, copy);
    else if (field.id() == mnoz.id())
        accepted = checkComponentQuantity(now, copy);
    else if (field.id() == cenaproc.id())
        accepted = checkComponentShare(now, copy);
    else
        accepted = repriceComponent(now, copy, field);
    // Taken back after a refusal too. The typed value then stays in the field to be corrected, and
    // the unmoved puvodni_ lets it be checked again.
    record() = now.row;
    puvodni_ = now.puvodni;
    kartapopis_ = now.popis;
    refresh();
    return accepted;
}

void polrozkl::typeChanged() {
    // Another type is another code list: the component starts again.
    record().set({{kod, QString()},
                  {mnoz, 1},
                  {djcena, 0},
                  {dcena, 0},
                  {slevtyp, false},
                  {slevproc, 0},
                  {cenatyp, false},
                  {cenaproc, 0},
                  {ckat, QString()}});
    // The description and the remembered value belong to the former code and would otherwise
    // outlive it.
    kartapopis_.clear();
    puvodni_ = Value();
    refresh();
}

// The number of sets, not of one component. An item being edited is asked first, as its quantity
// may not be saved yet; a document without kssest yields 0.
Decimal polrozkl::setQuantity() const {
    if (const EditedItem* edited = editedItemOf(const_cast<polrozkl*>(this)->mainOfSet()))
        return edited->item.value("mnoz").as<Decimal>();
    const Record& header = document_->header();
    return header.has("kssest") ? header.value("kssest").as<Decimal>() : 0_d;
}

// Clearing the category is accepted without repricing, so the last unit price stays. A code
// without a card is accepted as well, with the prices untouched.
bool polrozkl::categoryChanged() {
    const QString category = record()[ckat];
    if (category.isEmpty() || Value(category) == puvodni_)
        return true;
    Cursor cards = cardsOf(document_->unit(), record()[typ]);
    if (cards.seek(record()[kod])) {
        Terms terms = termsOf(document_->header());
        // The tier is chosen by how many sets are sold, while the line price uses the component's
        // own quantity: a tier price of 80 for a component with quantity 3 and no discount gives
        // 240.
        const Decimal price = URCI_MN_CENU(document_->unit(), Card{record()[typ], cards.record()}, terms,
                                           {.category = category, .quantity = setQuantity()});
        const Decimal total = KOMPCENA(record()[mnoz], price, record()[slevtyp], record()[slevproc]);
        // Tested before either field is set, so that a refused category leaves unit price and line
        // price matching each other.
        if (!keepsLinePrice(record(), total))
            return false;
        record().set(djcena, price);
        record().set(dcena, total);
    }
    puvodni_ = Value(category);
    refresh();
    return true;
}

void polrozkl::pickCode() {
    ComponentEntry now = entry();
    const QString type = record()[typ] == u"SK" ? "SK" : "VK";
    // The list of stocks needs both the setting and a registered SKVKUS class; lacking either, the
    // ordinary code list opens. Both write the chosen code to the same field of this window.
    if (Ispris("STRUKTURCI", placeOf(document_->unit())) && registry().hasClass("SKVKUS")) {
        GENCISLCLAS("SKVKUS", {.code = "SKVKUS",
                               .caption = type == u"SK" ? "Číselník zásob" : "Číselník výkonů",
                               .unit = session().gskakt,
                               .tag = "KOD",
                               .editor = type + "CZED",
                               .target = path() + ".kod.value",
                               .keyField = "KOD",
                               .start = record()[kod],
                               .date = session().gdatum,
                               .location = session().gsklokace});
    } else {
        pickComponentCode(now, type, record()[kod]);
    }
    // A code chosen is checked even when it is the one that was there.
    puvodni_ = Value();
    if (isShown())
        control(kod).setFocus();
}

// The description is not stored in the row, so it is read from the card again; a missing card
// leaves it empty rather than showing the previous one.
void polrozkl::readDescription() {
    Cursor cards = cardsOf(document_->unit(), record()[typ]);
    kartapopis_ = cards.seek(record()[kod]) ? cards.record().value("popis").text().trimmed() : QString();
}

// Also covers an empty list, where the cursor stands at its end.
bool polrozkl::hasCurrent() const {
    return rows_ && !rows_->atEnd();
}

void polrozkl::newRow() {
    // Numbers continue from the highest one present rather than from the count: rows 1, 2 and 5
    // are followed by 6, and an empty list starts at 1.
    int last = 0;
    for (const Record& row : rows_->clone().all())
        last = std::max(last, row[detno]);
    record() = rows_->newRecord();
    record().set({{typ, "SK"}, {mnoz, 1}, {zmena, true}, {detno, last + 1}});
    if (keys_.cislouc.isEmpty()) {
        record().set(cislopz, keys_.cislopz);
    } else {
        // An invoice item's component is found by cislouc, but carries the line's cislopz as well.
        record().set(cislouc, keys_.cislouc).set(cislopz, textOf(line_, "cislopz"));
    }
    kartapopis_.clear();
    puvodni_ = Value();
    showDetail(true);
    const QString preset = IsprisText("ROZKLKOD", placeOf(document_->unit()));
    if (!preset.isEmpty()) {
        // A preset code goes through the same check as a typed one, which fills in price and
        // description. puvodni_ was emptied above, so the code counts as changed.
        record().set(kod, preset);
        checkField(kod);
    }
}

void polrozkl::editRow() {
    if (!hasCurrent()) {
        Chyba("POLOZKY", 56);
        return;
    }
    record() = rows_->record();
    if (!readOnly_) {
        // The mark is set in the window's record and reaches the cursor with saveRow; leaving
        // without saving changes nothing there. The record number lets the save return to this row
        // even if the cursor has moved.
        record().set(zmena, true);
        edited_ = rows_->recordNumber();
    }
    readDescription();
    puvodni_ = Value();
    showDetail(true);
}

void polrozkl::saveRow() {
    if (readOnly_)
        return;
    // Without a remembered row, or when it can no longer be reached, the record is added as a new
    // one.
    if (edited_ && rows_->goTo(*edited_))
        rows_->update(record());
    else
        rows_->insert(record());
    showDetail(false);
}

void polrozkl::cancelRow() {
    if (!hasCurrent()) {
        Chyba("POLOZKY", 56);
        return;
    }
    if (!Chyba("POLOZKY", 36))
        return;
    // The following row has to be found before the update: once marked as cancelled, the current
    // row no longer passes the cursor's test. Cancelling B in A, B, C moves to C; cancelling C
    // moves to the last row left, B.
    Cursor next = rows_->clone();
    const bool hasNext = next.next() && !next.atEnd();
    const RecordNumber following = hasNext ? next.recordNumber() : RecordNumber{};
    // The row is marked, not deleted, and zmena records that it was changed.
    rows_->update({{zruseno, true}, {zmena, true}});
    rows_->refresh();
    if (hasNext)
        rows_->goTo(following);
    else
        rows_->bottom();
    refresh();
}

// Needs both an item being edited and its open window; when either is missing, the window just
// closes without carrying a price.
void polrozkl::carryPrice() {
    EditedItem* edited = editedItemOf(mainOfSet());
    const std::shared_ptr<Window> itemWindow = mainOfSet().detail("polobj");
    if (edited && itemWindow && !itemWindow->isClosed()) {
        // Without its discount, so that the set costs what its components do.
        edited->item.setValue("sleva", Value(0_d));
        // The old price is remembered before the new one replaces it, so that the validation below
        // sees a change and treats the total like a price typed by the user.
        edited->puvodni = edited->item.value("djcena");
        edited->item.setValue("djcena", Value(totals().celkcena));
        itemWindow->refresh();
        Control* price = itemWindow->find("detaily.cena");
        if (!price)
            price = itemWindow->find("djcena");
        if (price)
            price->validate();
    }
    close();
}

// Dereferences the document's working copy, which a read-only window may lack; its callers are the
// buttons shown while editing.
Components polrozkl::components() const {
    return {*document_->components(), keys_};
}

// An empty date means the question was cancelled. Afterwards the cursor is refreshed and put on
// the first row, because the rows were changed past it.
void polrozkl::repriceAll() {
    const Date date = vratdatum::ask(session().gdatum);
    if (date.isEmpty())
        return;
    AKTKOMP(document_->unit(), document_->header(), components(), date, setQuantity());
    rows_->refresh();
    rows_->top();
    refresh();
}

void polrozkl::discountAll() {
    const std::optional<Decimal> discount = vratslevu::ask();
    // Just a missing answer cancels; a discount of 0 is a valid answer and is passed on.
    if (!discount)
        return;
    SLEVKOMP(components(), *discount);
    rows_->refresh();
    rows_->top();
    refresh();
}

void polrozkl::purchasePrice() {
    Decimal nakcena;
    Cursor goods = cardsOf(document_->unit(), "SK"), work = cardsOf(document_->unit(), "VK");
    for (const Record& row : rows_->clone().all()) {
        Cursor& cards = row[typ] == u"SK" ? goods : work;
        if (cards.seek(row[kod]))
            nakcena += cards.record().value("acena").as<Decimal>();
    }
    // The named object lives until the method ends, so _nakcena is still lent while the message is
    // shown.
    const Scope lent{{"_nakcena", nakcena}};
    Chyba("POLOZKY", 71);
}

polrozkl::Totals polrozkl::totals() const {
    Totals sums;
    if (!rows_)
        return sums;
    // Line prices include discounts, the other two sums do not. Goods of 2 at 100 with 10 % off
    // and one piece of work at 30 give celkcena 210, vyrcena 230 and kompcena 200.
    for (const Record& row : rows_->clone().all()) {
        sums.celkcena += row[dcena];
        sums.vyrcena += row[mnoz] * row[djcena];
        if (row[typ] == u"SK")
            sums.kompcena += row[mnoz] * row[djcena];
    }
    return sums;
}

void polrozkl::whenActivated(bool) {
    holdItemWindow(*this, true);
}

// A modal window keeps its hold on the item window when it loses activation, for instance to a
// dialog of its own, and gives it up in whenClosed.
void polrozkl::whenDeactivated() {
    if (!isModal())
        holdItemWindow(*this, false);
}

// Releases the hold for modal and other windows alike; without this a modal one would never let
// go.
void polrozkl::whenClosed() {
    holdItemWindow(*this, false);
}

} // namespace tavelorn
