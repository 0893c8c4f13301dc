#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

class SideList;

/// The partner card `obdoklad01`: one partner of a partner unit on eight pages, with its contact persons
/// and further addresses, which are saved together with it. A new partner is written with its creator's
/// lock, which the card gives up as it closes, as it does the lock that its opener took.
class obdoklad01 : public basedoklad {
public:
    explicit obdoklad01(const DocumentCall& call);

    /// Checks the partner and writes it with its contacts and addresses, then closes. False when the card
    /// stays open, the user told why.
    bool ulozit() override;

    /// The partner's key, unit and code (`aktdokl`); blank for a new partner until it is saved.
    QString key() const;

    /// The code that the code field held when it was last entered (`puvkod`).
    QString puvkod;

protected:
    Layout layout() override;
    QString captionText() const override;
    void nactinova() override;
    bool readStored() override;
    void nactidata() override;
    void destrmodul() override;

    // The pages, in partner_pages.cpp
    Layout tradePage();
    Layout contactsPage();
    Layout fixedContacts();
    Layout bankPage();
    Layout recipientPage();
    Layout customerPage();
    Layout supplierPage();
    Layout balancePage();
    Layout markupPage();
    Layout addressesPage();
    Layout taskButtons();
    /// A page that its blocking right of OB PRTN makes read-only even while the card is edited.
    Layout page(const QString& caption, const QString& blockingRight, Layout content);
    /// The ways of a customer's discount, each of which opens its own fields.
    Layout customerDiscounts();

    // What happens as fields are left
    Verdict codeEntered();
    Verdict icoEntered();
    void bankChosen();
    /// Offers the data of a retired partner found by the register's tag; true when the card took them.
    bool offerRetired(const QString& tag, const QString& value, int question);
    /// The contacts and addresses of another partner of the unit become new rows of this one.
    void copySideRows(const QString& code);

    // The save, in partner_save.cpp
    /// The checks before the write; false, the user told why, when the card must stay open.
    virtual bool checkPartner();
    void writePartner();
    /// Another partner of the unit with this company number and another code, which the user is told of.
    void warnOfSameIco();

    bool isNew() const { return !stored_; }
    /// Whether the code may change: always for a new partner, for a stored one only under ZMENAKODU and
    /// while no document names it.
    bool mayChangeCode() const;
    bool isCustomer() const;
    bool isSupplier() const;
    bool isDomestic() const;
    /// The partner row of the unit with this code, when it is another than this card's.
    bool isOtherPartner(const QString& code) const;

    /// The code box, which takes the code as the user types it and checks it as it is left.
    Control& codeBox();
    /// The save and close buttons under the pages.
    Layout cardButtons();

    std::optional<RecordNumber> stored_; // the row of a stored partner
    Record loaded_;                      // the row as it was read, for writing only what changed
    bool codeChangeable_ = false;
    bool hasAddresses_ = false;
    bool hasContacts_ = false;
};

/// A partner code as it is stored: trimmed, upper case, with an underscore for each character that a code
/// may not hold (a blank, + - * / \ | < > # & @ { } ( ) . , ? !).
QString partnerCode(const QString& typed);

/// A document accounting group that a customer may be given: one meant for partners whose access formula,
/// where the firm's table has one, is empty or holds for this user.
bool isCustomerGroupOpen(const Record& group);

/// The partner's balance as supplier ("D") or customer ("O"): what was paid, and what is left to pay.
Decimal partnerPaid(const Record& partner, const QString& side);
Decimal partnerUnpaid(const Record& partner, const QString& side);

} // namespace tavelorn
