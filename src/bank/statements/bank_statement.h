#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// A line of a bank statement: one receipt to or payment from the unit's account, typed line after line, or
/// imported and shown here. It posts itself against the bank account and, when it names the document that
/// it pays, against that document; a settlement line (`PENALIZ`) revalues a foreign-currency account.
class badoklad01 : public basedoklad {
public:
    explicit badoklad01(const DocumentCall& call);

    /// The checks and steps of a statement line, for a save without a window too.
    static DocumentSaving statementSaving();

    /// Switches the line into the settlement of the exchange difference, or out of it (`penaliz.Valid`).
    void switchSettlement(bool settles);
    /// After a new line is saved, the next one is typed from its date on.
    bool ulozit() override;

private:
    Layout headerPages() override;
    Layout actions() override;
    DocumentSaving saving() const override { return statementSaving(); }
    bool initmodul() override;
    void nactinova() override;
    void nactidata() override;
    void akce() override;
    bool showsCreator() const override { return false; }
    QString issueDateCaption() const override { return "Datum \\<transakce"; }
    QString idCaption() const override { return "ID transakce"; }
    QString numberCaption() const override { return "Číslo transakce"; }

    /// Editable while the line is edited and is not a settlement, whose amount follows from the balances.
    Control& typed(Control& control);
    Layout accountFields();
    Layout symbolFields();
    void showSide();
    bool foreign() const;

    /// The side option: 1 a receipt, 2 a payment.
    int ustrana_ = 1;
    /// The chooser of the paid document leaves out advances and orders.
    bool nevs_ = true;
};

} // namespace tavelorn
