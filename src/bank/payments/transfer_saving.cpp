/*
 * Prepares payment transfers without a window and defines how they are saved. Both documents are
 * read afresh as a TransferSide whenever an amount or a posting detail is needed, so nothing is
 * carried over from the proposal except what the transfer's header holds. The checks test that
 * header first; postTransfer then works inside the transaction, tests the amount left once more
 * and stores one ledger line for each document.
 */
#include "bank/payments/transfer_saving.h"

#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "documents/framework/document_opening.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/ledger_lines.h"
#include "documents/posting/over_payment.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

constexpr int noPayingDocument = 1; ///< ULOZENI 1
constexpr int noPaidDocument = 2;   ///< ULOZENI 2
constexpr int usedMeanwhile = 21;   ///< DOKLAD 21

std::optional<Record> headerOf(const Unit& transfers, const DocumentNumber& document) {
    Cursor headers = openHeaders(transfers);
    if (document.isEmpty() || !headers.seek(document))
        return std::nullopt;
    return headers.record();
}

/// Whether `amount` takes more than `available`, whose sign it has: a credit note gives a negative rest.
bool exceeds(Decimal amount, Decimal available) {
    // With 500 available, 600 exceeds it and 400 fits; with -500 available, -600 exceeds it and
    // -400 fits. One comparison for both signs would let the -600 through.
    return available < 0 ? amount < available : amount > available;
}

/// What is left on the paying document when the transfer takes more than that; nothing when it fits.
std::optional<Decimal> overdrawn(const Unit& unit, const Record& transfer) {
    const std::optional<TransferSide> side = payingSideOf(unit, transfer[sypohb::odoklad]);
    // A paying document that cannot be found must throw here, because the callers read an empty
    // result as an amount that fits.
    if (!side)
        throw Refusal("ULOZENI", noPayingDocument);
    if (!exceeds(transfer[sypohb::devcastka], side->amount))
        return std::nullopt;
    return side->amount;
}

// Lends the message the paying document's number and the amount left on it. Callers keep the Scope
// in a local variable so that it still exists when the message is raised.
Scope lendOverdrawn(const Record& transfer, Decimal left) {
    return Scope{{"doklad", DocumentNumber(transfer[sypohb::odoklad]).text()}, {"zbyva", left}};
}

/// Another workstation may have used the paying document since the transfer was proposed.
void refuseWhenUsedMeanwhile(const Unit& unit, const Record& transfer) {
    if (const std::optional<Decimal> left = overdrawn(unit, transfer)) {
        const Scope lent = lendOverdrawn(transfer, *left);
        throw Refusal("DOKLAD", usedMeanwhile);
    }
}

// Makes the same test as refuseWhenUsedMeanwhile, but tells the user through Chyba and returns -1
// where that one throws.
CheckResult checkAvailable(EditedDocument& document) {
    const Record& transfer = document.header();
    const std::optional<Decimal> left = overdrawn(document.unit(), transfer);
    if (!left)
        return 0;
    const Scope lent = lendOverdrawn(transfer, *left);
    Chyba("DOKLAD", usedMeanwhile);
    return -1;
}

/// One of the two lines: it draws on the paying document's open item, or pays the paid one's.
void storeTransferLine(const Unit& unit, const Record& transfer, const TransferSide& side, bool draws) {
    Cursor lines = unit.open(uckohb::table, "doklad");
    lines.bottom();
    lines.skip(1); // past the last line: a new one
    Record line = lines.newRecord();
    const Decimal amount = transfer[sypohb::devcastka];
    // A credit note's negative amount keeps its sign on the drawing line, so that line changes
    // side to balance. If the transfer has ucstr true and takes 300, the lines are true 300 and
    // false 300; if it takes -300, they are false -300 and false 300, which cancel out on one
    // side.
    const bool turned = draws && amount < 0;
    // dcastka is in the transfer's currency and scastka in that of the settled document.
    // takePayingDocument gives the transfer the paying document's currency, so the drawing line
    // uses one amount for both, while the paid line takes scastka from devuhraz.
    line.set({{uckohb::doklad, transfer[sypohb::doklad]},
              {uckohb::pricina, "E"},
              {uckohb::datum, transfer[sypohb::phdat]},
              {uckohb::ucetno, side.ucetno},
              {uckohb::ucstr, draws ? transfer[sypohb::ucstr] != turned : !transfer[sypohb::ucstr]},
              {uckohb::castka, draws ? transfer[sypohb::castka] : transfer[sypohb::castka].abs()},
              {uckohb::dcastka, draws ? amount : amount.abs()},
              {uckohb::dmena, transfer[sypohb::mena]},
              {uckohb::saldo, side.doklad},
              {uckohb::smena, side.mena},
              {uckohb::scastka, draws ? amount : transfer[sypohb::devuhraz]},
              {uckohb::stredisko, side.stredisko},
              {uckohb::projekt, side.projekt},
              {uckohb::prkod, side.prkod},
              {uckohb::prno, side.prno}});
    // The line is stored first because KurzRozdil is given the ident of the stored row.
    KurzRozdil(unit, storeLine(unit, lines, line)[uckohb::ident]);
}

void postTransfer(EditedDocument& document) {
    const Unit& unit = document.unit();
    const Record& transfer = document.header();
    // Has to run before either line is stored, since the first one draws on the amount tested
    // here. It also throws when the paying document is not found, which is why only the paid side
    // is tested below.
    refuseWhenUsedMeanwhile(unit, transfer);
    const std::optional<TransferSide> paying = payingSideOf(unit, transfer[sypohb::odoklad]);
    const std::optional<TransferSide> paid = paidSideOf(unit, DocumentNumber(transfer[sypohb::fdoklad]));
    if (!paid)
        throw Refusal("ULOZENI", noPaidDocument);
    storeTransferLine(unit, transfer, *paying, true);
    storeTransferLine(unit, transfer, *paid, false);
}

CheckResult checkOverPayment(EditedDocument& document) {
    const Record& transfer = document.header();
    // The amount is the one credited to the paid document, not devcastka, which is in the
    // transfer's currency.
    const Decimal credited = transfer[sypohb::devuhraz];
    return Kontrprepl(document.unit().firm(), credited, DocumentNumber(transfer[sypohb::fdoklad]),
                      Settling::Pays)
                   .isZero()
               ? -1
               : 0;
}

} // namespace

PaymentKind paymentKindOf(Database& firm, const DocumentNumber& document) {
    const std::optional<Unit> unit = Unit::of(firm, document);
    return unit ? paymentKindOf(unit->moduleRow()) : PaymentKind::None;
}

std::optional<TransferSide> payingSideOf(const Unit& transfers, const DocumentNumber& document) {
    const std::optional<Record> header = headerOf(transfers, document);
    if (!header)
        return std::nullopt;
    // The header comes from the transfer unit's table, but the kind comes from the module of the
    // document's own unit.
    return payingSide(*header, paymentKindOf(transfers.firm(), document));
}

std::optional<TransferSide> paidSideOf(const Unit& transfers, const DocumentNumber& document) {
    const std::optional<Record> header = headerOf(transfers, document);
    if (!header)
        return std::nullopt;
    return paidSide(*header, paymentKindOf(transfers.firm(), document));
}

void takePayingDocument(Record& transfer, const TransferSide& paying) {
    transfer.set({{sypohb::odoklad, paying.doklad},
                  {sypohb::ucstr, paying.ucstr},
                  {sypohb::prno, paying.prno},
                  {sypohb::prkod, paying.prkod},
                  {sypohb::mena, paying.mena},
                  {sypohb::kurzmn, paying.kurzmn}});
}

EditedDocument newPaymentTransfer(const Unit& unit, const DocumentNumber& paying,
                                  const DocumentNumber& paid) {
    EditedDocument document(unit);
    nactinova(document);
    document.neprepcastku = true;
    Record& transfer = document.header();
    const std::optional<TransferSide> from = payingSideOf(unit, paying);
    const std::optional<TransferSide> to = paidSideOf(unit, paid);
    // A document that is not found raises no error here: its fields stay as nactinova left them,
    // and no amounts are proposed unless both sides exist.
    if (from)
        takePayingDocument(transfer, *from);
    if (to)
        transfer.set(sypohb::fdoklad, to->doklad.text());
    if (from && to)
        proposeTransfer(unit, transfer, *from, *to);
    return document;
}

DocumentSaving paymentTransferSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // The assignment replaces the standard checks instead of adding to them; the rest of the
    // standard saving stays.
    saving.checks = {
        {"platba",
         [](EditedDocument& document) {
             return DocumentNumber(document.header()[sypohb::odoklad]).isEmpty() ? noPayingDocument : 0;
         }},
        {"hrazeno",
         [](EditedDocument& document) {
             return document.header()[sypohb::fdoklad].trimmed().isEmpty() ? noPaidDocument : 0;
         }},
        {"kpouziti", &checkAvailable},
        {"preplatek", &checkOverPayment},
    };
    saving.addInTransactionAfter(
        "kontace", {"prevod", [](EditedDocument& document, SaveOutcome&) { postTransfer(document); }});
    return saving;
}

} // namespace tavelorn
