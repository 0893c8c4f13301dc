#pragma once

#include "documents/framework/basemodul.h"
#include "documents/posting/asset_postings.h"
#include "documents/posting/manual_lines.h"

namespace tavelorn {

class maingrid;
struct OpenItemColumns;

/// The manual posting window: the journal lines of one document, and an editor that adds lines one at a
/// time until the document balances. Opened without a document it walks the unit's unbalanced ones.
/// Its record (`dokldata`) is the line being edited.
class uckont01 : public basemodul {
public:
    /// `incist`: this window does not hold the document's lock. `inzaklad`: the caller's public name.
    uckont01(QString inname, QString inmodul, QString injednno, QString inali, QString indoklad, bool incist,
             QString inzaklad);

    /// Prepares the editor for the document in `aktdokl`.
    void initdoklad();
    /// Clears the line editor and proposes the line that balances the document.
    void nulujkont();
    /// Lists the document's lines anew.
    void nastavsql();
    /// Looks for the open item of a bank statement line by its variable symbol.
    void hledejsaldo();
    /// A VAT code or a total was entered: the total is split into VAT and base by the mode's rules, and the
    /// line's amount follows. False, the user told, when the VAT cannot be computed.
    Verdict splitVatTotal(const QString& rezim);
    /// The base (PH) or the VAT (DK) was entered.
    Verdict takeVatPart(const QString& rezim);

    DocumentNumber aktdokl;
    bool jencist = false;
    bool hledatdalsi = false;
    QString zaklad;
    QString umena;
    Record pohbdata;
    QString smodul, sjedn, typm, typdokladu, typevid;
    bool isaldo = false, istred = false, iproj = false;
    bool saldoucstr = false;
    Decimal saldokurz = 1;
    Decimal usmjedn = 1;
    bool skupdel = false;
    /// The accounting module's help number followed by 3000.
    QString helpTopic;

private:
    Layout layout() override;
    bool initmodul() override;
    void activated(bool firstTime) override;
    void destrmodul() override;
    QString captionText() const override;

    Layout editor();
    Layout openItemPanel();
    /// The fields that the account's evidence kind adds, replacing any that an earlier account added.
    void addEvidenceFields();
    void removeEvidenceFields();
    /// The line's amount in the debit or the credit box, by its side.
    void showOnSide();

    bool findFirstUnbalanced(bool afterCurrent);
    void lockCurrent();
    void unlockCurrent();

    // The fields of the editor
    Verdict takeAccount();
    void leaveAccount();
    void enableSides(const QString& account);
    void takeSide();
    Verdict takeAmount(Decimal entered);
    Verdict takeModule();
    Verdict takeUnit();
    Verdict takeOpenItem();
    Verdict takePaidAmount();
    Verdict takeProject();
    void clearOpenItem();
    void showOpenItem(const Record& item, const Unit& owner);
    void showRate();
    void takeOpenItemAccount(const QString& account, bool followsAccount);
    // A line on a fixed-asset card
    Verdict takeAssetAccount();
    void showAssetCard(const Record& card);
    /// The side, amounts and account that the line's cause gives it on the chosen card.
    void followCause();
    void takeCause();
    Verdict checkAssetAmount() const;
    std::optional<AssetMovement> assetMovement() const;
    std::optional<Unit> openItemUnit() const;
    Cursor openItemRows() const;
    OpenItemColumns openItemList() const;

    // The buttons
    void kontuj();
    void zrus();
    void dalsi();

    bool debit() const;
    Record currentHeader() const;

    std::optional<Cursor> lines_;
    maingrid* grid_ = nullptr;
    int ustrana_ = 1;
    bool mdEnabled_ = true, dalEnabled_ = true;
    bool mdOpen_ = true, dalOpen_ = true; // what the account allows
    Decimal mdcastka_, dalcastka_;
    QString prkod_;
    QString scislodokl_;
    bool openItemChosen_ = false;
    bool paidAmountEnabled_ = false;
    QString lnazev_, lulice_, lmesto_, ldmena_, ldcastka_, lduhraz_, ldneuhraz_, lkurz_;
    // The fields that an account's evidence kind adds
    QString vatCode_;
    Decimal vatBase_, vatAmount_, vatTotal_;
};

} // namespace tavelorn
