#include "bank/orders/order_saving.h"

#include "core/look_ups/code_lists.h"
#include "core/messages.h"
#include "documents/framework/item_operations.h"
#include "documents/posting/conversions.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/ledger_lines.h"
#include "documents/posting/over_payment.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

constexpr int aboveBalance = 10;  ///< DOKLAD 10
constexpr int nothingToPay = 5;   ///< ULOZENI 5
constexpr int noPaidDocument = 4; ///< ULOZENI 4
constexpr int overPaid = 9;       ///< UCKONT 9

CheckResult checkOrder(EditedDocument& document, const PaidState& state, Decimal balance) {
    const Record& order = document.header();
    const DocumentNumber paid = order[sypohb::odoklad];
    if (paid.isEmpty() && order[sypohb::ucel].trimmed().isEmpty())
        return nothingToPay;
    if (state.iodoklad && paid.isEmpty())
        return noPaidDocument;
    warnAboveBalance(document.unit(), order, balance);
    if (state.iodoklad &&
        Kontrprepl(document.unit().firm(), order[sypohb::devcastka], paid, Settling::Pays).isZero())
        return -1;
    return 0;
}

void storeOrderLine(const Unit& unit, const Record& order, const QString& cause, const QString& account,
                    bool debit, const DocumentNumber& openItem) {
    Cursor lines = unit.open(uckohb::table, "doklad");
    lines.goToEnd();
    Record line = lines.newRecord();
    line.set({{uckohb::doklad, DocumentNumber(order[sypohb::doklad])},
              {uckohb::pricina, cause},
              {uckohb::datum, order[sypohb::phdat]},
              {uckohb::ucetno, account},
              {uckohb::ucstr, debit},
              {uckohb::castka, order[sypohb::castka]},
              {uckohb::dmena, order[sypohb::mena]},
              {uckohb::dcastka, order[sypohb::devcastka]},
              {uckohb::saldo, openItem},
              {uckohb::smena, order[sypohb::mena]},
              {uckohb::scastka, order[sypohb::devcastka]},
              {uckohb::stredisko, order[sypohb::stredisko]},
              {uckohb::projekt, order[sypohb::projekt]},
              {uckohb::prno, order[sypohb::prno]},
              {uckohb::prkod, order[sypohb::prkod]}});
    KurzRozdil(unit, storeLine(unit, lines, line)[uckohb::ident]);
}

/// An edited order pays what it now says. Its payment line, written by the first save for the amount then,
/// is taken back with its exchange difference once the amount has moved, and written anew as a first save
/// writes it, as far as the paid document has it open; the order is refused when it would pay more than
/// that. A line that already carries the amount stays as it is.
void repostEditedPayment(EditedDocument& document) {
    const Unit& unit = document.unit();
    const Record& order = document.header();
    const DocumentNumber paid = order[sypohb::odoklad];
    if (paid.isEmpty())
        return;
    Cursor lines = unit.open(uckohb::table, "doklad");
    bool taken = false;
    for (const Record& line : lines.startingWith(document.number(), "Z")) {
        if (DocumentNumber(line[uckohb::saldo]) != paid ||
            (line[uckohb::dcastka] == order[sypohb::devcastka] &&
             line[uckohb::castka] == order[sypohb::castka]))
            continue;
        delkont(lines, true);
        taken = true;
    }
    if (!taken)
        return;
    refuseOverPayment(unit, order);
    KontujPlat(unit, document.number(), paid);
    KontujISaldo(unit.firm(), paid);
}

} // namespace

void warnAboveBalance(const Unit& orders, const Record& order, Decimal balance) {
    const QString currency = currentUnitRow(orders)[syjedn::mena];
    const Decimal rate =
        currency == orders.homeCurrency() ? Decimal(1) : VratStred(orders, currency, order[sypohb::phdat]);
    if (order[sypohb::castka] > PlnCastky(orders, balance, currency, rate))
        Chyba("DOKLAD", aboveBalance);
}

void refuseOverPayment(const Unit& orders, const Record& order) {
    const DocumentNumber paid = order[sypohb::odoklad];
    if (!paid.isEmpty() && overPaymentRefused(orders.firm(), order[sypohb::devcastka], paid, Settling::Pays))
        throw Refusal("UCKONT", overPaid);
}

SaveStep newPaymentRefusal() {
    return {"preplatek", [](EditedDocument& document, SaveOutcome& outcome) {
                if (outcome.isNew)
                    refuseOverPayment(document.unit(), document.header());
            }};
}

void postOrderLines(EditedDocument& document) {
    const Unit& unit = document.unit();
    const DocumentNumber number = document.number();
    Cursor lines = unit.open(uckohb::table, "doklad");
    // The order's lines are written anew on every save: those that the base posted just now, those of an
    // earlier save and their exchange differences go, and the lines keyed to the paid document stay.
    while (lines.seek(number))
        delkont(lines);
    const Record& order = document.header();
    // Only now, with its own earlier payment taken back, is the paid document's rest what this save may pay.
    refuseOverPayment(unit, order);
    const bool debit = order[sypohb::ucstr];
    storeOrderLine(unit, order, "A", order[sypohb::ucetno], debit, number);
    storeOrderLine(unit, order, "H", order[sypohb::ucel].trimmed(), !debit, order[sypohb::odoklad]);
}

DocumentSaving paymentOrderSaving(const PaidState& state, const Decimal& balance) {
    DocumentSaving saving = DocumentSaving::standard();
    saving.checks = {{"prikaz", [&state, &balance](EditedDocument& document) {
                          return checkOrder(document, state, balance);
                      }}};
    saving.addInTransactionAfter(
        "kontace", {"ulozakce", [](EditedDocument& document, SaveOutcome&) { postOrderLines(document); }});
    return saving;
}

DocumentSaving secondLayoutSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    saving.inTransaction.insert(saving.inTransaction.begin(), newPaymentRefusal());
    // Before the header line is posted, which a payment line on the order's purpose would follow as well.
    saving.inTransaction.insert(std::next(saving.inTransaction.begin()),
                                {"platba", [](EditedDocument& document, SaveOutcome& outcome) {
                                     if (!outcome.isNew)
                                         repostEditedPayment(document);
                                 }});
    return saving;
}

} // namespace tavelorn
