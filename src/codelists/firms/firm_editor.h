#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of a firm. Saving a new one creates it with its data and first users; saving one that exists
/// gives its period to all its units. Either is all or nothing.
class CountryBox;

class symaed : public baseedit {
public:
    explicit symaed(const EditorCall& call);

    /// The save hook: checks the data folder, the name and the period.
    bool Savemain();

    void ulozdokl() override;

private:
    Layout fields() override;
    Layout businessPage();
    Layout externalStorePage();
    Layout systemPage();
    Layout mailPage();
    Layout certificate();
    Layout folderBox(Field<QString> path, const QString& title, bool enabled = true);
    CountryBox& country(Field<QString> field);

    void initform() override;
    bool checkRow() override;
    bool isModified() const override;

    bool checkEarliestDate();
    void chooseColour();
    void create();

    /// A password of the row, which its box shows only as a stand-in for as long as it is to stay.
    struct SecretBox {
        Field<QString> field;
        int length; ///< of what may be typed
        QString typed; ///< what the box holds
        QString shown; ///< what it showed when the window opened

        void show(const Record& row);
        bool isChanged() const { return typed != shown; }
        void store(Record& row) const;
    };

    SecretBox smtpheslo_; ///< of the mail server
    SecretBox pfxpw_;     ///< of the certificate that signs PDF output
};

/// Edits the row of the open firm.
void EdiMain();

/// What a tax document must say of its seller and the open firm's row lacks, as the user calls it:
/// "adresa", "IČO", "DIČ".
QStringList missingParticulars();
/// What an invoice that the firm issues must say of its buyer and the header lacks: "název", "adresa", and
/// "IČO" where neither the IČO nor the DIČ is given. Nothing for any other document.
QStringList missingBuyerParticulars(const Unit& unit, const Record& header);
/// Whether a document that the firm issues to be paid would print no account of ours: neither its header,
/// which takes the account of the document's bank unit, nor the firm's row has one.
bool asksForOurAccount(const Unit& unit, const Record& header);
/// Before a document is printed: tells the user which of the firm's own particulars the print would lack, and
/// where they are filled in, and so of the buyer's on an invoice that the firm issues. A new firm has only
/// its name and no bank account.
void tellMissingParticulars(const Unit& unit, const Record& header);

void registerFirmEditor(Registry& names);

} // namespace tavelorn
