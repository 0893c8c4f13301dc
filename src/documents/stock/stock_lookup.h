#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"

#include <set>

namespace tavelorn {

/// The stock of one location of a stock unit, item by item (`stav`), narrowed by the beginning of the code
/// and, with the right EVV, by commodity, alternative code and JKPOV. From it the user opens the stock card
/// of an item, an empty card, the state across locations and the value of the goods. One per stock unit,
/// "STAVZB" and the unit.
class stav : public mainform {
public:
    explicit stav(const QString& name);

    const QString& lokace() const { return lokace_; }
    /// Rebuilds the list's restriction, and shows it unless told not to (`genfiltr`).
    void genfiltr(bool noRefresh = false);
    /// Lists the location from its state file, when it names one that exists (`nactiexsoubor`).
    void nactiexsoubor();
    /// Makes another location the look-up's and current (`seljedn`).
    void seljedn(const QString& location);

    /// "Zobrazit", "Vložit", "Hodnota zboží v lokaci", "Přehled".
    void showCard();
    void newCard();
    void valueOfGoods();
    void overview();

private:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;
    void whenDeactivated() override;

    void takeLocation(const QString& location);
    void readRights();
    void chooseLocation();
    /// The row that the user chose, even one that another user has removed since; none, told, without one.
    std::optional<Record> chosenRow();
    Cursor& rows() { return fromFile_ ? *fileRows_ : states_; }

    Unit unit_;
    QString lokace_;
    QString caption_;
    QString exsoubor_;
    Cursor states_;
    std::optional<Cursor> fileRows_;
    bool fromFile_ = false;
    QString code_, commodity_, altCode_, jkpov_;
    bool showsCard_ = false, insertsCard_ = false, showsValue_ = false, filtersMore_ = false;
};

/// One item's state in every location of a stock unit (`zbstav`, "Přehled stavu"), with whether the user may
/// issue from each. Shown modally; through vratlokaci() it also picks a location.
class zbstav : public mainform {
public:
    zbstav(const QString& name, const QString& kod, const QString& skno);

    /// Shows it with "Akt. lokaci" and gives the location accepted there, or empty text.
    QString vratlokaci();
    /// "Akt. lokaci": the current row's location, where the user may issue from it.
    void accept();

private:
    Layout layout() override;
    bool init() override;

    Unit unit_;
    QString kod_, popis_;
    Cursor states_;
    std::set<QString> noIssue_;
    bool picks_ = false;
    QString chosen_;
};

} // namespace tavelorn
