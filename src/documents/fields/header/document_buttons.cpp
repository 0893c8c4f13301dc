/*
 * Buttons of a document form: item editing, sub-windows, tasks, the register lock, the transport
 * charge and the payment of another document. A click finds the form's EditedDocument through
 * headerDocument, and the two larger jobs, chargeTransport and payFromItem, are free functions
 * that change items without needing a button. Sub-windows go through one slot of the window set,
 * where a new one replaces the last. Most visibility and captions are given as functions, so they
 * follow the editing state without further calls.
 */
#include "documents/fields/header/document_buttons.h"

#include "core/access/rights.h"
#include "core/access/secrets.h"
#include "core/context/settings.h"
#include "core/messages.h"
#include "documents/fields/header/header_context.h"
#include "documents/fields/header/header_field.h"
#include "documents/fields/header/numbers.h"
#include "documents/filling/document_choice_window.h"
#include "documents/saving/item_kind.h"
#include "handles/obprtn.h"
#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/prices/price_engine.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

constexpr int phraseLength = 8;
/// What stands before the number of the document that an item pays, in the item's description.
const QString paidDocumentNote = "Úhrada dokladu";

const Color closedLock = Color::fromNumber(0x0000C0);
const Color openLock = Color::fromNumber(0x008000);

/// The one sub-window of a document set: a new one closes the one before.
std::shared_ptr<Window> openInSlot(Control& button, const QString& className, std::vector<Value> arguments) {
    Window& main = button.window().mainOfSet();
    // The old window must be closed before the new one is created, as both use the same member
    // name.
    if (const std::shared_ptr<Window> previous = main.detail<Window>("detaildokladu"))
        previous->close();
    return main.createDetailByName("detaildokladu", className, std::move(arguments));
}

void showInSlot(const std::shared_ptr<Window>& window) {
    if (!window)
        return;
    window->show();
}

bool taskRight(const QString& right) {
    return Ispris(right, {.module = "SY", .list = "UKOL"});
}

std::optional<Record> transportRow(const EditedDocument& doc) {
    Cursor kinds = doc.unit().open(skdopr::table, "doprava");
    if (!kinds.seek(doc.header()[sypohb::doprava]))
        return std::nullopt;
    return kinds.record();
}

} // namespace

// Both sides of the comparison are trimmed, put in capitals and cut to eight characters, so
// "heslo123" and "HESLO1234" count as the same phrase. A shorter phrase or an empty setting never
// opens the lock.
bool registerLockOpens(const QString& typed) {
    const QString hash = installationSetting("ZAMEKHESLO").trimmed();
    const QString phrase = upper(typed.trimmed()).left(phraseLength);
    return !hash.isEmpty() && phrase.size() == phraseLength && passwordMatches(hash, phrase);
}

// The phrase has to go through the same steps as in registerLockOpens, or the stored hash would
// never match. It needs at least eight characters after trimming, since a shorter one is refused
// there.
QString registerLockSetting(const QString& phrase) {
    return hashPassword(upper(phrase.trimmed()).left(phraseLength));
}

// Gives false, with the items untouched, when the transport is unknown or has no code, when the
// document has no item copies, or when no card is found for the code. Callers take true as the
// sign that totals have to be worked out again.
bool chargeTransport(EditedDocument& doc, const QString& priceFunction) {
    const std::optional<Record> transport = transportRow(doc);
    if (!transport || (*transport)[skdopr::kod].isEmpty() || !doc.hasCopies())
        return false;
    const Card card = cardOf(doc.unit(), "VK", (*transport)[skdopr::kod]);
    if (card.isFree() || card.row[vkcisl::kod].isEmpty())
        return false;

    Record& header = doc.header();
    Cursor& items = doc.items();
    // An item that already carries this charge is used again, so a second click updates the line
    // and does not add another.
    const bool existed = items.locate(
        [&](const Record& row) { return row[skpzhb::typ] == u"VK" && row[skpzhb::kod] == card.code(); });
    Record item = existed ? items.record() : items.newRecord();
    // Only a new item gets keys; an existing one keeps those it has. cislopz is always filled,
    // cislouc where the record has it, and cislopr only in a module of kind P whose items lack
    // cislouc.
    if (!existed) {
        const QString key = doc.nextItemKey();
        if (item.has(skuchb::cislouc))
            item.set(skuchb::cislouc, key);
        item.set(skpzhb::cislopz, key);
        if (!item.has(skuchb::cislouc) && moduleKind(doc) == u"P" && item.has(skpzhb::cislopr))
            item.set(skpzhb::cislopr, key);
    }
    // One header flag sets both skstr and ucstr of the item, so the two agree.
    const bool receipt = header[sypohb::skstr];
    item.set(skpzhb::zmena, true)
        .set(skpzhb::typ, "VK")
        .set(skpzhb::lokace, session().gvklokace)
        .set(skpzhb::kod, card.code())
        .set(skpzhb::popis, card.row[vkcisl::popis])
        .set(skpzhb::mjedn, card.row[vkcisl::mjedn])
        .set(skpzhb::dphkod, card.row[vkcisl::dphprod])
        .set(skpzhb::prno, header[sypohb::prno])
        .set(skpzhb::prkod, header[sypohb::prkod])
        .set(skpzhb::datusk, header[sypohb::phdat])
        .set(skpzhb::stredisko, header[sypohb::stredisko])
        .set(skpzhb::projekt, header[sypohb::projekt])
        .set(skpzhb::skstr, receipt)
        .set(skpzhb::ucstr, receipt);
    if (item.has("DATUM"))
        item.setValue("DATUM", session().gdatum);

    const Terms terms = termsOf(header);
    Decimal quantity = 1;
    Decimal price;
    // Without a price function the quantity is the partner's okm, or 1 when that is 0 or there is
    // no partner: okm 35 charges 35 times the unit price. A price function gives the price for a
    // quantity of 1, and the discount is then determined without a found price.
    if (priceFunction.trimmed().isEmpty()) {
        if (const std::optional<Record> partner = headerPartner(doc); partner && (*partner)[obprtn::okm] != 0)
            quantity = (*partner)[obprtn::okm];
        const Price found = URCI_CENU(doc.unit(), card, terms, {.receipt = receipt, .quantity = quantity});
        price = found.amount;
        item.set(skpzhb::sleva, URCISLEV(doc.unit(), card, terms, found));
    } else {
        price = registry().call(priceFunction.trimmed(), {doc.windowName}).as<Decimal>();
        item.set(skpzhb::sleva, URCISLEV(doc.unit(), card, terms));
    }
    item.set(skpzhb::mnoz, quantity).set(skpzhb::djcena, price);
    // PLNCENU needs the quantity, price and discount set above. Its failure is told to the user,
    // but the item is still stored.
    if (!PLNCENU(doc.unit(), item, currencyOf(header), {.gross = card.row[vkcisl::sdph]}))
        Chyba("POLOZKY", 17);
    if (existed)
        doc.replaceItem(item);
    else
        doc.addItem(item);
    return true;
}

// The number goes into saldo first and stays there even if the document is not found, which still
// counts as success. A description or a price that is already filled in is kept.
bool payFromItem(EditedDocument& doc, Record& item, const DocumentNumber& paid) {
    item.set(skuchb::saldo, paid);
    const std::optional<Unit> unit = Unit::of(doc.unit().firm(), paid);
    Cursor headers = doc.unit().open(sypohb::table, "doklad");
    if (!unit || !headers.seek(paid))
        return true;
    const Record other = headers.record();
    const Record& header = doc.header();
    if (item[skuchb::popis].isEmpty())
        item.set(skuchb::popis, paidDocumentNote + " " + paid.text());
    if (item[skuchb::djcena] == 0) {
        const QString kind = unit->moduleRow()[symods::typm];
        Decimal price;
        // In a shared currency the open amount is taken in that currency, by a separate sum for
        // kinds O and S. In different currencies it is worked out only when this document is in
        // the home currency: CASTKA 1000, POUZIT 0 and UHRAZ 400 leave 600.
        if (other[sypohb::mena] == header[sypohb::mena])
            price = (kind == u"O" || kind == u"S")
                        ? other.value("FDEVCASTKA").as<Decimal>() - other[sypohb::devuhraz]
                        : remainingAmount(other);
        else if (header[sypohb::mena] == doc.unit().homeCurrency())
            price = other.value("CASTKA").as<Decimal>() + other.value("POUZIT").as<Decimal>() -
                    other.value("UHRAZ").as<Decimal>();
        Decimal quantity = item[skuchb::mnoz] == 0 ? Decimal(1) : item[skuchb::mnoz];
        const bool debit = header[sypohb::ucstr];
        // The sign moves into the quantity, so the price never ends negative. With debit true and
        // an empty quantity, an open 500 on the same side gives 1 × 500, and on the other side -1
        // × 500 with skstr false. An open -500 gives -1 × 500 with skstr false on the same side,
        // and 1 × 500 with skstr true on the other.
        if (other[sypohb::ucstr] != debit) {
            quantity = -1;
            item.set(skuchb::skstr, !debit);
        }
        if (quantity < 0 && price < 0) {
            quantity = -quantity;
            price = -price;
            item.set(skuchb::skstr, debit);
        } else if (price < 0) {
            quantity = -(quantity < 0 ? -quantity : quantity);
            price = -price;
            item.set(skuchb::skstr, !debit);
        }
        item.set(skuchb::mnoz, quantity).set(skuchb::djcena, price);
    }
    // The item already holds its new values when this fails, so false does not mean that it is
    // unchanged.
    if (!PLNCENU(doc.unit(), item, currencyOf(header))) {
        Chyba("POLOZKY", 17);
        return false;
    }
    return true;
}

// Item buttons

dokpolozky::dokpolozky(std::function<void()> vloz, std::function<void()> edit, std::function<void()> zrus)
    : Panel(Panel::Row) {
    named("dokpolozky");
    add(label("Položky").named("label1"));
    add(button("vloz", "\\<Vložit", std::move(vloz)));
    add(button("edit", "\\<Opravit", std::move(edit)));
    add(button("zrus", "\\<Zrušit", std::move(zrus)));
}

void dokpolozky::onPlaced() {
    // The document is looked up anew at each evaluation, so the buttons follow a switch of editing
    // by themselves. vedit and vzrus are read just as late and may be changed after placing.
    const auto editing = [this] { return headerDocument(*this).editace; };
    if (Control* insert = find("vloz"))
        insert->setCaption([editing] { return QString(editing() ? "\\<Vložit" : "\\<Položka"); });
    if (Control* edit = find("edit"))
        edit->setVisible([this, editing] { return editing() && vedit; });
    if (Control* cancel = find("zrus"))
        cancel->setVisible([this, editing] { return editing() && vzrus; });
}

// Links, instalments, tasks

detdoklbutt::detdoklbutt() {
    setCaption("Odkazy");
}

void detdoklbutt::click() {
    // The window takes these arguments by position, so their order must match what `detdokl`
    // expects; the first one is left empty.
    showInSlot(
        openInSlot(*this, "detdokl", {QString(), pozadavky, faktury, dodavky, kontace, platby, stavy}));
}

dokskla::dokskla() {
    setCaption("Splátkový kalendář");
}

void dokskla::click() {
    showInSlot(openInSlot(*this, "detskal", {}));
}

dokukoly::dokukoly() {
    icon("view-calendar-tasks");
    setToolTip("Přehled úkolů");
}

void dokukoly::onPlaced() {
    setVisible(taskRight("DOKLLOOK"));
}

void dokukoly::click() {
    // A register has no document of its own, only its module and the unit it shows now.
    const EditedDocument* doc = modul ? nullptr : &headerDocument(*this);
    const Unit unit = doc ? doc->unit() : headerUnit(*this);
    // A document gives its full number, a register only the start of it: module "FV" and unit "01"
    // give "FV01", which fits every document of that unit.
    const QString key = doc ? doc->number().text() : unit.module() + unit.number();
    // The list begins its rows with the document or its unit, which it is lent rather than given as text.
    const Scope lent{{"doklad_ukolu", key}};
    // The prefix is the name of the lent variable, not its text, so `lent` has to stay alive until
    // this call returns.
    GENCISLCLAS("syukol", {.code = "SYUKOL",
                           .caption = "Úkoly",
                           .unit = unit.sets().documents,
                           .tag = "DOKLAD",
                           .editor = "zpracukol",
                           .keyField = "DOKLAD",
                           .prefix = "doklad_ukolu"});
}

doknovyukol::doknovyukol() {
    icon("appointment-new");
    setToolTip("Nový úkol");
}

void doknovyukol::onPlaced() {
    setVisible(taskRight("DOKLINS"));
}

void doknovyukol::click() {
    const EditedDocument& doc = headerDocument(*this);
    // A task is tied to its document by number, so nothing is created before the document has one.
    if (doc.number().isEmpty())
        return;
    const Value task =
        registry().create("zpracukol", {0, false, QString(), doc.number().text(), session().gdatum});
    if (const std::shared_ptr<Window> window = Window::from(task))
        window->show();
}

// The register lock

dokllock::dokllock() {
    setCaption("!");
}

void dokllock::onPlaced() {
    setVisible(Ispris("LOCKDOKL", {.module = "SY"}));
    setTextColor([this] { return std::optional(zamek ? openLock : closedLock); });
}

// Closing needs no phrase, opening does. A cancelled prompt leaves the lock as it was, and
// `switched` is called only on a real change, so a wrong phrase on a closed lock does not reach
// it.
void dokllock::click() {
    const bool was = zamek;
    if (zamek) {
        zamek = false;
    } else if (const std::optional<QString> typed =
                   prompter().askLine({.prompt = "Zadejte heslo a stiskněte ENTER", .hidden = true})) {
        zamek = registerLockOpens(*typed);
    }
    if (zamek != was && switched)
        switched(zamek);
    refresh();
}

// Prices

dokprepcastku::dokprepcastku() {
    setCaption("Přepočítat částky");
}

void dokprepcastku::onPlaced() {
    setVisible([this] {
        // The test also runs while no document is loaded, so the pointer is checked before the
        // right and the editing state.
        const EditedDocument* doc = loadedDocument(*this);
        return doc && Ispris("PREPCENU", placeOf(doc->unit())) && doc->editace;
    });
}

void dokprepcastku::click() {
    registry().call("AKTDOKLCENY", {headerDocument(*this).windowName});
}

dokvypdopr::dokvypdopr() {
    setCaption("Určit dopravné");
    setVisible(false);
}

void dokvypdopr::onPlaced() {
    setVisible(false);
}

// The chosen transport can change while the document is edited, so each refresh reads its row
// again. It also keeps the price function for the click; with no transport the button hides and
// the function is emptied.
void dokvypdopr::onRefresh() {
    const EditedDocument* doc = loadedDocument(*this);
    if (!doc || !doc->editace)
        return;
    const std::optional<Record> transport = transportRow(*doc);
    setVisible(transport && (*transport)[skdopr::dopravne]);
    doprfce_ = transport ? (*transport)[skdopr::doprfce] : QString();
}

void dokvypdopr::click() {
    EditedDocument& doc = headerDocument(*this);
    if (!chargeTransport(doc, doprfce_))
        return;
    Window& main = window().mainOfSet();
    // Not every form has this method, so it is asked for first. It runs once the charge is in the
    // items and before KONTRDOKLDPH, and the refresh comes last to show what both have changed.
    if (main.hasMethod("kontrnezaokrcenu"))
        main.callMethod("kontrnezaokrcenu", {});
    registry().call("KONTRDOKLDPH", {doc.windowName});
    main.refresh();
}

polbsaldo::polbsaldo() {
    setCaption("...");
}

void polbsaldo::click() {
    EditedDocument& doc = headerDocument(*this);
    const auto choice = Window::create<impdokl>(
        "vyberuhrady", DocumentChoiceCall{.type = "UHRA", .target = &doc, .onlyNumber = true});
    if (!choice)
        return;
    const DocumentNumber chosen = choice->vratdoklad();
    Record& item = window().record();
    // The result is not needed here, as payFromItem tells a failure itself. An empty choice leaves
    // the item alone, and the fields are refreshed either way.
    if (!chosen.isEmpty())
        payFromItem(doc, item, chosen);
    if (Control* saldo = sibling(*this, "saldo"))
        saldo->refresh();
    window().refresh();
}

polpocopra::polpocopra() {
    // The lower limit is -9 because the sign takes one of the two places of the mask.
    range(-9, 99);
    mask("99");
}

} // namespace tavelorn
