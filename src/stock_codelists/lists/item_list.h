#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `skcisl` of stock items (module SK) or work items (VK): searched by code, name, commodity and
/// more, with the stock at one location, the price valid at a date and, on request, the stock of all
/// locations beside each item. Document lines pick their items from it.
class ItemList : public sycisl {
public:
    explicit ItemList(const ListCall& call);

    /// The date of the prices shown; empty for the working date.
    Date datum;
    /// The location whose stock is shown; empty for the current one.
    QString lokace;

    // The search panel
    bool bykodu = false, bypopisu = false, libovolna = false, bykomodity = false, aktualni = false,
         skladem = false, bydodkodu = false, byjkpov = false, bypriznaku = false, celkstavy = false;
    QString kod, popis, komodita, dodkod, jkpov, priznaky;

    /// The currency of the prices shown; blank for the home currency.
    QString menapcen;

    /// The key of the price row to show for an item: of the currency and the base unit, valid at the date.
    static QString priceKey(Cursor prices, const QString& code, Date date, const QString& currency = {});

protected:
    Formula stockKey() const;
    Formula priceRow() const;
    /// The stock and price rows follow a new location or currency.
    void rekeyRelated();

protected:
    void vyber() override;
    /// Whether the right STAV starts the list with the goods in stock alone; only a list that offers the switch
    /// beside it may, or what is not in stock could never be picked from it.
    virtual bool startsInStockByRight() const { return true; }

private:
    Layout layout() override;
    Layout searchBar() override;
    Layout actions() override;
    Formula condition() const override;
    void opensoub(maingrid& grid) override;
    bool init() override;
    void nastavsql() override;
    bool mayDelete(const Record& item) override;
    void whenClosed() override;

    bool goods() const { return list().modul == u"SK"; }
    bool has(const QString& right) const;
    QString shownLocation() const;
    void overview();
    bool offersCatalogue() const;
    void openCatalogue();
    void takeTotals();
    void buildTotals();
    void rememberTotals();
    void offerUpdates();

    /// The rows have been listed once: before that none is current, and the code remembered stays.
    bool listed_ = false;
    QString priceTable_;
    std::optional<Cursor> prices_, discounts_, stock_;
    std::shared_ptr<Cursor> totals_;
    QString totalsAlias_ = uniqueName();
    std::unique_ptr<Alias> totalsName_;
};

} // namespace tavelorn
