#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

class SideList;

/// A stock item with all that hangs on its code: prices, discounts, prices and discounts of customers,
/// further units, partners' codes, its decomposition and packaging, additional properties, and where the
/// unit's settings add them, descriptions, pictures and documents.
class skczed : public baseedit {
public:
    explicit skczed(const EditorCall& call);

    /// Takes the side rows and properties of another item in place of this one's, as when an item is pasted.
    void copyItem(const QString& source);

private:
    Layout fields() override;
    Layout actions() override;
    void initform() override;
    bool checkRow() override;
    void ulozakce() override;
    /// A picture assigned or let go is a change too, which closing without saving would lose.
    bool isModified() const override;

    // The pages, in item_pages.cpp
    Layout basicsPage();
    Layout pricesPage();
    Layout discountsPage();
    Layout purchasePage();
    Layout serialNumbersPage();
    Layout decompositionPage();
    Layout informationPage();
    Layout descriptionsPage();
    Layout picturesPage(int first);
    Layout documentsPage();

    TextBox& barCode();
    TextBox& upperClass();
    /// The item's rows of a table, shown in the view of this table word.
    SideList& rowsOfItem(const QString& name, TableStem table, const QString& view);
    SideList& sideRows(const QString& name);
    bool hasPage(const QString& setting) const;

    // What happens as fields are typed
    Verdict codeEntered();
    /// After a paste the pasted item is copied, into an existing item too, unless its code was pasted as
    /// well.
    void takePasted(const QString& source);
    void baseUnitChosen();
    Verdict barCodeEntered();
    bool isAnotherItemsBarCode(const QString& code);
    bool mayChangeGroup() const;

    void showSuppliersDocuments();

    // Writes that follow the row
    void savePictures();
    void joinGroup();
    void addStockStates();
    void chooseComponents();
    void chooseGroups();

    QString puvkod; ///< the code as it stood when the code field was entered
    QString skmena; ///< the currency of the prices that name none
    QString obr_[4];
    QString storedObr_[4]; ///< the pictures as the item's row names them
};

} // namespace tavelorn
