/*
 * Prepares a payment of a document and hides from callers whether it lives in a window or only in
 * memory. The constructor settles which: an open window of the payment unit, a newly created one,
 * or a bare document when no window class is registered. The other methods test `window_` first
 * and otherwise use `document_`, so one of the two must be there.
 */
#include "bank/payments/payment_draft.h"

#include "documents/framework/document_opening.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

// The class name is the lower-case stem and a two-digit layout: "BPDOKLAD" with layout 2 gives
// "bpdoklad02". An unknown unit or a layout of 0 counts as 1. The fallback stem serves only a
// module without a row.
QString paymentDocumentClass(Database& firm, const QString& module, const QString& unit,
                             const QString& fallbackStem) {
    Cursor modules = Unit(firm, Sets{}).open(symods::table, "kod");
    const QString stem = modules.seek(module) ? modules[symods::detail].trimmed() : fallbackStem;
    const std::optional<Unit> own = Unit::find(firm, module, unit);
    const int layout = own ? int(own->row()[syjedn::wdno]) : 1;
    return stem.toLower() + QString::number(std::max(layout, 1)).rightJustified(2, u'0');
}

Decimal openAmount(const Record& header, const QString& moduleKind) {
    // For kind F the used part is added back: 1000 + 200 used - 700 paid leaves 500. Other kinds
    // start from the amount asked, and an overpaid document gives a negative result.
    if (moduleKind == u"F")
        return header[sypohb::devcastka] + header[sypohb::devpouzit] - header[sypohb::devuhraz];
    return header[sypohb::fdevcastka] - header[sypohb::devuhraz];
}

Decimal openHomeAmount(const Record& header) {
    return header[sypohb::castka] + header[sypohb::pouzit] - header[sypohb::uhraz];
}

PaymentDraft::PaymentDraft(const Unit& payments, const DocumentNumber& paid, const QString& fallbackStem) {
    Database& firm = payments.firm();
    const QString name = DocumentCall::windowName(payments.module(), payments.number(), {});
    Cursor headers = openHeaders(Unit::of(firm, paid).value_or(payments));
    // A paid document that is not found gives a blank record, so the code below reads empty values
    // instead of failing.
    const Record source = headers.seek(paid) ? headers.record() : headers.newRecord();
    const bool receipt = source[sypohb::ucstr];
    window_ = Window::named<basedoklad>(name);
    const QString className = paymentDocumentClass(firm, payments.module(), payments.number(), fallbackStem);
    if (!window_ && registry().hasClass(className)) {
        const Value made = registry().create(className, {name, payments.module(), payments.number(),
                                                         QString(), QString(), false, receipt, paid.text()});
        window_ = std::dynamic_pointer_cast<basedoklad>(Window::from(made));
        // Marks only a window created here, which the destructor may close; one that was already
        // open belongs to the user.
        madeHere_ = bool(window_);
    }
    if (window_)
        return;
    // The take-over that the payment's window makes: what is still to be paid, in the paid document's
    // currency, with its variable symbol; never its identity in the data exchange.
    document_.emplace(payments);
    // Must be set before nactinova(), which fills the new document from it.
    document_->impdoklad = paid;
    nactinova(*document_, {.receipt = receipt});
    novydoc(*document_);
    Record& header = document_->header();
    const Unit sourceUnit = Unit::of(firm, paid).value_or(payments);
    // Amounts are taken over only within one currency, as no conversion is made here.
    if (header[sypohb::mena] == source[sypohb::mena])
        header.set(sypohb::devcastka, openAmount(source, sourceUnit.moduleRow()[symods::typm]));
    header.set(sypohb::vsymbol, source[sypohb::vsymbol]).set(sypohb::exdoklad, DocumentNumber());
}

PaymentDraft::~PaymentDraft() {
    // A draft abandoned without a save leaves no window behind.
    if (madeHere_ && window_ && !window_->wasSaved())
        window_->close();
}

Record& PaymentDraft::header() {
    return window_ ? window_->record() : document_->header();
}

void PaymentDraft::showToUser() {
    if (!window_)
        return;
    // From here the window is the user's, so the destructor must not close it.
    madeHere_ = false;
    window_->refresh();
    window_->show();
}

bool PaymentDraft::save() {
    if (window_) {
        window_->ulozit();
        return window_->wasSaved();
    }
    return DocumentSaving::standard().save(*document_).saved();
}

DocumentNumber PaymentDraft::number() const {
    if (window_)
        return window_->hasDocument() ? window_->document().number() : DocumentNumber();
    return document_->number();
}

} // namespace tavelorn
