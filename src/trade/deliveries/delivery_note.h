#pragma once

#include "documents/framework/basedoklad.h"

#include <map>

namespace tavelorn {

/// The delivery note: a receipt or an issue of one stock location. Its rows are the stock movements
/// themselves, taken over from a source document when the note is made or later; they are only corrected
/// here, never typed in.
class dldoklad01 : public basedoklad {
public:
    explicit dldoklad01(const DocumentCall& call);

    /// The checks and steps of every delivery note, for a save without a window too.
    static DocumentSaving deliverySaving();

    /// A receipt note, else an issue note (`skstr`).
    bool receipt() const;
    /// Opens the corrective note of this one: the opposite direction, with this note as its source.
    void opravnydl();
    /// The quantity of a row when it was taken over, which its item window may lower and raise again up to;
    /// its present quantity for a row that this window did not take over.
    Decimal takenOver(const QString& itemKey);

private:
    QString polclass() const override { return "DLPOL"; }
    bool initmodul() override;
    Layout headerPages() override;
    Layout totals() override { return {}; }
    Grid& itemList() override;
    bool offersInsert() const override { return false; }
    Layout actions() override;
    DocumentSaving saving() const override { return deliverySaving(); }
    QString akceCaption() const override;
    void akce() override;
    bool offersAction() const override;
    bool showsCreator() const override { return false; }
    QString captionText() const override;

    void ulozjedn() override;
    void setjedn() override;
    void nactinova() override;
    void nactidata() override;

    Control& locationField();
    Control& partnerField();
    /// Every row of the copies moves to the note's location.
    void moveRowsTo(const QString& location);
    /// Every live row takes the issue date and the date of taxable supply.
    void redateRows();
    void preber();
    /// Remembers what each row of the copy came with, unless known already.
    void rememberTakenOver();
    bool may(const QString& right) const;

    QString lokace_; // the stock location that this window works in
    Value issuedAtEntry_;
    std::map<QString, Decimal> takenOver_; // by the padded item key
};

/// The organisation number is mandatory under ORGCIS of the source's module: 0, or 24 for ULOZENI 24.
int checkOrganisationNumber(EditedDocument& document);

} // namespace tavelorn
