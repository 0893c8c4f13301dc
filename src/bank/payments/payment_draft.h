#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// A new payment document of a unit, made for a document that it pays: the public object of the payment
/// unit's document class, or the one of that name that is open already. While this version lacks the class,
/// the document is filled and saved without a window, taking what is still to be paid as its window would.
class PaymentDraft {
public:
    /// `fallbackStem` is the class stem when the module row is missing ("PODOKLAD", "BPDOKLAD").
    PaymentDraft(const Unit& payments, const DocumentNumber& paid, const QString& fallbackStem);
    PaymentDraft(const PaymentDraft&) = delete;
    PaymentDraft& operator=(const PaymentDraft&) = delete;
    /// Releases a window that it made and did not save.
    ~PaymentDraft();

    /// The header being written (`dokldata`).
    Record& header();
    /// The document being written, in its window or without one.
    EditedDocument& document() { return window_ ? window_->document() : *document_; }
    /// The window, when the class exists.
    basedoklad* window() const { return window_.get(); }
    /// Leaves its window open for the user, who finishes the payment there.
    void showToUser();
    /// Saves it as its save button does; false when that refused.
    bool save();
    /// The stored number once saved.
    DocumentNumber number() const;

private:
    std::shared_ptr<basedoklad> window_;
    bool madeHere_ = false;
    std::optional<EditedDocument> document_;
};

/// The class of a unit's document windows: its module's stem `detail` and the unit's two-digit layout
/// number, with `fallbackStem` for a module that is missing and "01" for a unit that is missing.
QString paymentDocumentClass(Database& firm, const QString& module, const QString& unit,
                             const QString& fallbackStem);

/// What is still to be paid on a document, by the kind of its module: an invoice's rest, or the advance
/// asked on an order, service or advance less what was paid on it.
Decimal openAmount(const Record& header, const QString& moduleKind);
Decimal openHomeAmount(const Record& header);

} // namespace tavelorn
