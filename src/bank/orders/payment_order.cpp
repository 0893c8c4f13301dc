/*
 * Runs the payment order window: leaving a field calls a handler that checks the value, fills the
 * fields depending on it and refreshes the window. The handlers share `paid_`, and their order
 * matters: choosing a module or an account settles `otyp` and `iodoklad`, choosing a number then
 * fills the open amounts by that kind, and the amount handler derives the home amount from them.
 * Returning false from a handler refuses the value. The field builders at the end decide when each
 * control is open, from the edit mode, the layout and whether the order is stored.
 */
#include "bank/orders/payment_order.h"

#include "bank/orders/order_saving.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "documents/fields/header/partner_fill.h"
#include "documents/posting/conversions.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/over_payment.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uctype.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/prompter.h"
#include "pricing/amounts/rounding.h"
#include "ui/combos/code_combos.h"

#include <algorithm>

namespace tavelorn {
namespace {

constexpr int negativeAmount = 3; ///< DOKLAD 3
constexpr int noSuchPartner = 23; ///< POLOZKY 23
constexpr int longConstant = 1;   ///< PRIKAZ 1

} // namespace

// What the layouts share

PaymentOrder::PaymentOrder(const DocumentCall& call, OrderLayout layout) : basedoklad(call), layout_(layout) {
    // Read through functions, so that a reader gets the values of the moment, also after `paid_`
    // has been reset as a whole.
    property({"otyp", [this] { return paid_.otyp; }, nullptr});
    property({"iodoklad", [this] { return paid_.iodoklad; }, nullptr});
    property({"odevuhraz", [this] { return paid_.odevuhraz; }, nullptr});
    property({"omena", [this] { return paid_.omena; }, nullptr});
    property({"ouhraz", [this] { return paid_.ouhraz; }, nullptr});
    property("ucmena", ucmena);
    property("opakovatnovy", opakovatnovy);
    method("uctujdoklad", [this] { return uctujdoklad(); });
    method("vratzust", [this] { vratzust(); });
}

// `balance_` changes only here, so `devcastkaleft` and the balance row work with the figure of the
// last call. The order's own number is passed to keep its stored amount out of the sum.
void PaymentOrder::vratzust() {
    balance_ = accountBalance(unit(), document().number());
}

QString PaymentOrder::idCaption() const {
    return layout_ == OrderLayout::First ? "Transakce" : "ID transakce";
}

bool PaymentOrder::initmodul() {
    // Set before the base runs; `takePaidDocument` later compares the document's currency with it
    // to decide on a rate of 1.
    ucmena = unit().homeCurrency();
    if (!basedoklad::initmodul())
        return false;
    if (Control* due = find("vystdat"))
        due->handlers.valid = [this] {
            // `takePaidDocument` looks up its mid rate by `phdat`, so the due date also decides
            // the rate of a document chosen afterwards.
            record().set(sypohb::phdat,
                         record()[sypohb::vystdat]); // the payment is posted on the day it is due
            return Verdict(true);
        };
    return true;
}

// An order not saved yet gives false without any posting being tried.
bool PaymentOrder::uctujdoklad() {
    return !document().isNew() && postHeaderLineAgain(unit(), document().number());
}

// `BLOKEDIT` closes only the fields marked `blockable`, and only in the first layout; the rest
// follow the edit mode alone.
bool PaymentOrder::open(bool blockable) const {
    return editace() && !(blockable && layout_ == OrderLayout::First && Ispris("BLOKEDIT", placeOf(unit())));
}

Control& PaymentOrder::openField(const QString& name, bool blockable, const QString& controlClass) {
    Control& control = headerControl(name, controlClass);
    control.setEnabled([this, blockable] { return open(blockable); });
    return control;
}

// Requiring `uhraz` keeps out the modules for which `paidKindOf` gives 0. The first layout then
// drops the kinds "C" and "U", while the second takes just the modules whose `stavstr` equals that
// of the order's own module.
Items PaymentOrder::modules() const {
    const bool first = layout_ == OrderLayout::First;
    const int side = unit().moduleRow()[symods::stavstr];
    Cursor rows = openTable(symods::table, "kod");
    rows.setTest([first, side](const Record& row) {
        if (!row[symods::saldo] || !row[symods::uhraz])
            return false;
        const QString kind = QString(row[symods::typm]).trimmed();
        return first ? kind != u"C" && kind != u"U" : int(row[symods::stavstr]) == side;
    });
    return Items::of(rows, {symods::kod, symods::jmeno});
}

// Serves both the emptied and the chosen module. The kind must be settled here, before a number is
// picked, because `takePaidDocument` reads it.
bool PaymentOrder::omoduleft() {
    if (paid_.omodul.isEmpty()) {
        clearPaidDocument(unit(), record(), paid_, true);
        refresh();
        return true;
    }
    paid_.otyp = paidKindOf(paidModuleRow(paid_.omodul), layout_);
    paid_.iodoklad = true;
    // The unit may not be chosen yet; the account then stays as it is until `ojednnoleft` sets it.
    if (const std::optional<Unit> chosen = Unit::find(unit().firm(), paid_.omodul, paid_.ojednno))
        record().set(sypohb::ucel, chosen->row()[syjedn::ucetno]);
    refresh();
    return true;
}

// A unit that is not found is refused before the order is changed.
bool PaymentOrder::ojednnoleft() {
    const std::optional<Unit> chosen = Unit::find(unit().firm(), paid_.omodul, paid_.ojednno);
    if (!chosen)
        return false;
    record().set(sypohb::ucel, chosen->row()[syjedn::ucetno]);
    refresh();
    return true;
}

// No record means that the number was emptied: module and unit stay for another choice, and only
// the second layout drops the account as well.
bool PaymentOrder::ocislodoklleft(const std::optional<Record>& chosen) {
    if (!chosen) {
        clearPaidDocument(unit(), record(), paid_, false);
        if (layout_ == OrderLayout::Second)
            record().set(sypohb::ucel, QString());
    } else {
        takePaidDocument(unit(), record(), paid_, *chosen, ucmena, layout_);
        // The document or its bank may have brought another `lident`, so the payment type has to
        // be shown again.
        showPaymentType();
    }
    refresh();
    return true;
}

bool PaymentOrder::ucelleft() {
    Record& order = record();
    const QString account = order[sypohb::ucel].trimmed();
    if (account.isEmpty()) {
        clearPaidDocument(unit(), order, paid_, true);
        refresh();
        return true;
    }
    Cursor accounts = unit().open(uctype::table, "ucetno");
    // The same condition as in the list of `accountField`, repeated for the value that the field
    // holds when it is left.
    if (!accounts.seek(account) || (!accounts[uctype::rmd] && !accounts[uctype::rdal]))
        return false;
    // The account's defaults replace what the order holds only where the account has them; blank
    // ones leave it alone.
    if (!accounts[uctype::stdstred].isEmpty())
        order.set(sypohb::stredisko, accounts[uctype::stdstred]);
    if (!accounts[uctype::stdproj].isEmpty())
        order.set(sypohb::projekt, accounts[uctype::stdproj]);
    // An account counts as bound to a unit only with both module and unit filled; with one of them
    // missing it is treated as a plain account.
    paid_.iodoklad = !accounts[uctype::modul].isEmpty() && !accounts[uctype::jednno].isEmpty();
    if (paid_.iodoklad) {
        paid_.omodul = accounts[uctype::modul];
        paid_.ojednno = accounts[uctype::jednno];
        paid_.otyp = paidKindOf(paidModuleRow(paid_.omodul), layout_);
    } else {
        // A plain account has no document to give a currency, so the order returns to the
        // accounting currency at rate 1.
        paid_.omodul.clear();
        paid_.ojednno.clear();
        paid_.otyp = 0;
        order.set(sypohb::mena, ucmena).set(sypohb::kurzmn, 1);
    }
    refresh();
    return true;
}

bool PaymentOrder::prkodleft() {
    Record& order = record();
    const QString code = order[sypohb::prkod];
    // With a paid module the code only narrows the documents offered.
    if (code.isEmpty() || paid_.iodoklad)
        return true;
    Cursor partners = unit().open(obprtn::table, "partner");
    // Partners are sought by `prno` and code together, so the order's `prno` must be right before
    // this point.
    if (!partners.seek(order[sypohb::prno], code)) {
        prompter().notify(messageText("POLOZKY", noSuchPartner));
        showPartnerList(document(), code, find("prkod")->path() + ".value");
        return false;
    }
    const Record partner = partners.record();
    order.set(sypohb::cucet1, partner[obprtn::cucet1])
        .set(sypohb::cucet2, partner[obprtn::cucet2])
        .set(sypohb::cucet3, partner[obprtn::cucet3]);
    order.set(sypohb::vsymbol, partner[obprtn::vsymbol])
        .set(sypohb::ksymbol, partner[obprtn::ksymbol])
        .set(sypohb::ssymbol, partner[obprtn::ssymbol]);
    // Only after the partner's symbols are in place, so that the unit's defaults fill just those
    // that the partner leaves blank.
    takeUnitSymbols(unit(), order);
    if (layout_ == OrderLayout::First) {
        order.set(sypohb::nazev, partner[obprtn::nazev])
            .set(sypohb::ulice, partner[obprtn::ulice])
            .set(sypohb::mesto, partner[obprtn::mesto])
            .set(sypohb::psc, partner[obprtn::psc])
            .set(sypohb::stat, partner[obprtn::stat])
            .set(sypohb::bakod, partner[obprtn::bakod]);
        order.set(sypohb::znazev, partner[obprtn::baucet]);
        // Needs the partner's `bakod` already on the order, since it looks the bank up by that
        // field.
        takeBank(unit(), order);
        showPaymentType();
    }
    refresh();
    return true;
}

bool PaymentOrder::devcastkaleft() {
    Record& order = record();
    const Decimal amount = order[sypohb::devcastka];
    if (amount < 0) {
        Chyba("DOKLAD", negativeAmount);
        return false;
    }
    const auto converted = [&] {
        return PlnCastky(unit(), amount, order[sypohb::mena], order[sypohb::kurzmn]);
    };
    // The full rest takes the home rest as it stands, free of rounding. A part of it, for kinds
    // other than 1, takes its share: with 300 open worth 7500 at home, 100 gives 100 * 7500 / 300
    // = 2500. Kind 1 converts at the order's rate, and so does a zero rest, which could not be a
    // divisor.
    if (amount == paid_.odevuhraz)
        order.set(sypohb::castka, paid_.ouhraz);
    else if (paid_.otyp == 1 || paid_.odevuhraz.isZero())
        order.set(sypohb::castka, converted());
    else
        order.set(sypohb::castka, ZAOKR(amount * paid_.ouhraz / paid_.odevuhraz, 2));
    // Compares the home amount, so `castka` must be set first. It does not stop the entry.
    warnAboveBalance(unit(), order, balance_);
    const DocumentNumber paid = order[sypohb::odoklad];
    // Runs only when a module and a document are both chosen; a zero from `Kontrprepl` refuses the
    // amount.
    if (paid_.iodoklad && !paid.isEmpty() && Kontrprepl(unit().firm(), amount, paid, Settling::Pays).isZero())
        return false;
    refresh();
    return true;
}

Layout PaymentOrder::paidDocumentRows() {
    // Read at each call, so the number opens as soon as `omoduleft` or `ucelleft` sets `iodoklad`.
    // A stored order keeps the document that it pays.
    const auto chosen = [this] { return editace() && !stored_ && paid_.iodoklad; };
    const DocumentPicker::Controls picked = picker_.controls(
        {.modules = [this] { return modules(); },
         .units =
             [this](const Record& row) {
                 // `BLOKPLATIT` is asked for each unit under the chosen module, and hides the unit
                 // in the first layout only.
                 return layout_ != OrderLayout::First ||
                        !Ispris("BLOKPLATIT", {.module = paid_.omodul, .unit = QString(row[syjedn::jednno])});
             },
         // Read anew each time, for the partner may have changed, and the settings file with it.
         .offer = [this] { return offeredDocuments(unit(), paid_, record()[sypohb::prkod], layout_); },
         .notOffered =
             [this](Decimal visible) {
                 tellWhyNotOffered(unit(), paid_, record()[sypohb::prkod], layout_, visible);
             }},
        {.moduleEmptied = [this] { return omoduleft(); },
         .moduleChosen = [this] { return omoduleft(); },
         .unitChosen = [this] { return ojednnoleft(); },
         .numberEmptied = [this] { return ocislodoklleft(std::nullopt); },
         .documentChosen = [this](const Record& header) { return ocislodoklleft(header); }},
        [this] { return editace() && !stored_; }, chosen);
    // Display only: the number is written by the picker's handlers together with the amounts and
    // partner that belong to it.
    Control& key = headerControl("odoklad");
    key.setEnabled(false);
    return Form{
        {"Modul", picked.module, "Jednotka", picked.unit, "Doklad", picked.number},
        {"ID dokladu", key, "Neuhrazeno",
         Row{computed("odevuhraz", [this]() -> Value { return paid_.odevuhraz; }).mask("999 999 999.99"),
             computed("omena", [this]() -> Value { return paid_.omena; }).width(4)}},
    };
}

Control& PaymentOrder::partnerField() {
    Control& partner = headerControl("prkod");
    // The second layout leaves the partner to the base, whose save requires one.
    partner.setEnabled([this] {
        // In the first layout the partner opens on a new order once a module or an account is
        // there, since `prkodleft` behaves differently with a paid module.
        return editace() && (layout_ == OrderLayout::Second ||
                             (!stored_ && (paid_.iodoklad || !record()[sypohb::ucel].trimmed().isEmpty())));
    });
    if (auto* box = dynamic_cast<TextBox*>(&partner))
        box->upper().valid([this] { return prkodleft(); });
    return partner;
}

Control& PaymentOrder::accountField() {
    return field<maincombo>(sypohb::ucel)
        .from(unit(), uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
        .only([](const Record& account) { return account[uctype::rmd] || account[uctype::rdal]; })
        .toolTip("Číslo účtu")
        .enabled([this] {
            // Once a stored order pays a document, its account came from that document and is no
            // longer open to change.
            return editace() && (document().isNew() || DocumentNumber(record()[sypohb::odoklad]).isEmpty());
        })
        .valid([this] { return ucelleft(); });
}

Control& PaymentOrder::amountField() {
    Control& amount = openField("devcastka", true);
    if (auto* box = dynamic_cast<TextBox*>(&amount))
        // Typed, and shown with its thousands as the amounts beside it are.
        box->mask("999 999 999.99").valid([this] { return devcastkaleft(); });
    return amount;
}

/// The bank's files hold four digits of the constant symbol: a longer one would reach the bank cut short.
Control& PaymentOrder::constantSymbolField(bool blockable) {
    Control& symbol = openField("ksymbol", blockable);
    if (auto* box = dynamic_cast<TextBox*>(&symbol))
        box->valid([this] {
            const QString text = record()[sypohb::ksymbol].trimmed();
            // An empty symbol passes, as does "0308"; "12345" fails by its length and "03A8" by
            // its letter.
            if (text.size() <= 4 && std::ranges::all_of(text, [](QChar c) { return c.isDigit(); }))
                return true;
            Chyba("PRIKAZ", longConstant);
            return false;
        });
    return symbol;
}

// Shows `balance_` as `vratzust` left it, and only while editing, with the currency read from the
// order's own unit.
Row PaymentOrder::balanceRow() {
    const auto editing = [this] { return editace(); };
    return Row{
        Layout("Aktuální zůstatek účtu").visible(editing),
        Row{computed("zustatek", [this]() -> Value { return balance_; })
                .mask("999 999 999.99")
                .visible(editing),
            computed("bmena", [this]() -> Value { return QString(currentUnitRow(unit())[syjedn::mena]); })
                .width(4)
                .visible(editing),
            spacer()}};
}

Layout PaymentOrder::accountParts() {
    const auto part = [this](const QString& name, const QString& mask) -> Control& {
        // All three parts are blockable, so `BLOKEDIT` closes the account number as a whole.
        Control& control = openField(name, true);
        if (auto* box = dynamic_cast<TextBox*>(&control))
            box->mask(mask).leadingZeros();
        return control;
    };
    return Row{part("cucet1", "999999"), "-",     part("cucet2", "9999999999"), "/",
               part("cucet3", "9999"),   spacer()};
}

} // namespace tavelorn
