#pragma once

#include "codelists/editors/baseedit.h"
#include "codelists/lists/sycisl.h"

namespace tavelorn {

class Unit;

/// The global catalogue `skglci` of a stock unit: a larger table of items from which the user takes single
/// items into the unit's own goods. A pick writes the item and its first sale price, and closes.
class GlobalCatalogue : public sycisl {
public:
    explicit GlobalCatalogue(const ListCall& call);

    bool bykodu = false, bypopisu = false, libovolna = false;
    QString kod, popis;

protected:
    Layout layout() override;
    Layout searchBar() override;
    Layout actions() override;
    Formula condition() const override;
    void vyber() override;

private:
    void offerUpdates();
};

/// A catalogue row.
class skglcied : public baseedit {
public:
    explicit skglcied(const EditorCall& call);

private:
    Layout fields() override;
};

/// Makes the catalogue's item one of the unit's goods, or gives the goods the catalogue's sale price.
void takeFromCatalogue(const Unit& stock, const Record& row);

} // namespace tavelorn
