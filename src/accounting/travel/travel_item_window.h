#pragma once

#include "documents/framework/basepol.h"

namespace tavelorn {

/// The detail of one compensation of a travel order (`cppol01`). The compensation type chooses the page and
/// the rule: meals by the hours and the country, meals over the limit, transport by a vehicle's consumption
/// or by hand, accommodation and other compensations with their VAT. A save writes the item into the travel
/// order's copy only; no stock, price or hook checks apply.
class cppol01 : public basepol {
public:
    cppol01(const QString& typpol, const QString& key, bool readOnly);

    /// The meal allowance of the item's times in a country (home for an empty one) at the settlement date.
    Decimal stravnahrada(Date start, int startHour, Date end, int endHour, const QString& country);
    /// The transport compensation, rounded as the item's compensation type says.
    Decimal doprnahrada(Decimal consumption, Decimal fuelPrice, Decimal kilometres, Decimal basicRate);

    /// The save button (`ulozdata`): false when the item was refused and stays in the window.
    bool ulozdata();

    /// Consumption of the item's vehicle in litres per 100 km; 0 when the amount is entered by hand.
    Decimal spotreba;
    /// Basic rate per km of the item's private vehicle; 0 for a company one.
    Decimal amortizace;
    /// 1 private, 2 company vehicle; 0 without a vehicle.
    int typdopr = 0;
    /// Whether the amounts of transport, accommodation and other compensations are typed with VAT.
    bool bezdph = true;

private:
    Layout layout() override;
    bool init() override;
    void nactinova(const Record* previous = nullptr) override;
    void nactidata() override;

    Layout mealPage();
    Layout overLimitPage();
    Layout transportPage();
    Layout amountBlock();
    Layout currencyBlock();

    /// The travel order, which the window knows from its placing on.
    EditedDocument& doc() { return itemEntry().document; }
    /// The rows of a code list of the order's books, opened when the list is needed.
    std::function<Cursor()> listOf(TableStem table, const QString& tag);
    /// The rule of the item's compensation type (`POLTYP`), 0 before one is known.
    int rule() const;
    /// Takes the page, the expense account and the rounding of the item's type.
    void takeType(bool withAccount);
    void showPage();
    /// The vehicle's consumption, kind and rates, as the item's means of transport gives them.
    void takeVehicle(bool fillFuelPrice);
    /// The home amount of the item's amount at the item's rate.
    void convert();

    Verdict checkTimes();
    Verdict checkCountry();
    Verdict checkOverLimit();
    Verdict checkVehicle();
    Verdict checkDistance(Field<Decimal> field);
    Verdict checkAmount(bool gross);
    Verdict checkVatCode();
    Verdict checkCurrency();

    /// Whether the amounts follow from the vehicle and so cannot be typed.
    bool computesTransport() const { return rule() == 3 && !spotreba.isZero(); }
    /// The net amount as the window shows and takes it.
    Decimal net_;
    Decimal plm_;
    QString zpzaok_;
    Value atEntry_;
};

} // namespace tavelorn
