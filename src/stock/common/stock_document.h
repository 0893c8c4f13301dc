#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// What the windows of stock documents share: a document of one stock set whose locations are chosen in
/// its header, with the comment and its picker, and the rights of the stock module at a location.
class StockDocument : public basedoklad {
public:
    using basedoklad::basedoklad;

protected:
    /// The date of issue is changed only under EDITVYSTDA; `issueDateFixedOnNew` keeps it on a new document
    /// whatever the right.
    bool initmodul() override;
    bool issueDateFixedOnNew = false;

    /// Goods moved inside the firm need no partner.
    void nactinova() override;
    void nactidata() override;

    /// A right of the document's own module and unit.
    bool may(const QString& right) const;
    /// A right of the stock module for the document's stock set at the location.
    bool mayAt(const QString& right, const QString& location) const;
    /// The name of a location of the stock set; empty for none.
    QString locationName(const QString& location) const;
    /// A location of the stock set that is open, and not closed for the year (`uzzamek`).
    bool isOpen(const QString& location) const;
    /// A combo of the header over the open locations of the stock set that pass `offered`.
    Control& locationCombo(const QString& field, std::function<bool(const QString&)> offered);
    /// "Komentář" with its picker, shown while the document is edited.
    Layout commentRow();
    /// The live rows of the working copy that `counts` accepts.
    int liveRows(const std::function<bool(const Record&)>& counts = {});
};

} // namespace tavelorn
