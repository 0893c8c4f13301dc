#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

class SideList;

/// What tells the two approval editors apart: what a partner is approved for.
struct ApprovalSubject {
    QString title;
    QString caption;
    FieldHandle field; ///< KOMODITA or KOD of the approval row
    bool byItem;       ///< a goods item, not a commodity
};

/// The partner approval editor `obonkoed`: a partner approved for a commodity, with the partner's comment,
/// recipient and customer terms edited beside it. They are written to the approval's partner, that of unit 01
/// where it holds the code, under the partner's edit lock, and only by a user who may edit partners.
class obonkoed : public baseedit {
public:
    explicit obonkoed(const EditorCall& call);

    /// The partner's row (`prkddata`); blank without a partner.
    Record prkddata;

protected:
    obonkoed(const EditorCall& call, ApprovalSubject subject);

private:
    Layout fields() override;
    bool checkRow() override;
    void ulozakce() override;
    void destrform() override;

    Layout subjectBox();
    Layout tradePage();
    Layout recipientPage();
    Layout customerPage();
    Layout customerDiscounts();
    Layout pricesPage();
    /// Shows the price of the goods item for the partner ("Ověření ceny").
    void checkPrice(const QString& code);
    /// Reads the partner of the approval's code into prkddata.
    void loadPartner();
    void partnerChosen();
    /// The partner that the approval names, standing on its row; false when there is none.
    bool seekPartner(Cursor& partners) const;
    bool partnerChanged() const;
    bool mayEditPartner() const;

    ApprovalSubject subject_;
    SideList* prices_ = nullptr;
    QString checkedItem_;
    std::optional<Decimal> checkedPrice_;
    Record loadedPartner_;
    std::optional<Cursor> lockedPartner_;
};

/// `obonko1ed`: the same for a partner approved for one goods item.
class obonko1ed : public obonkoed {
public:
    explicit obonko1ed(const EditorCall& call);
};

} // namespace tavelorn
