#pragma once

#include "core/context/unit.h"
#include "documents/stock/stock_figures.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The prices that the stock card shows of an item at a location.
struct CardPrices {
    Decimal withoutVat; ///< "Prodejní bez DPH"
    Decimal withVat;    ///< "Prodejní vč. DPH"
    Decimal stock;      ///< "Skladová": the FIFO price, or that of a permitted consignment receipt
};

/// The selling prices on the working date and the stock price of the item at the location.
CardPrices cardPrices(const Unit& unit, const QString& location, const QString& code);
/// "Prodejní bez DPH" straight from the price list, when the price engine gives none.
Decimal listedPrice(const Unit& unit, const QString& code, Date date);

/// What the item has earned at a location, from its FIFO rows: on what was sold, and what the stock left
/// would earn at a price.
struct Margin {
    Decimal sold, soldPercent;
    Decimal expected, expectedPercent;
};
Margin itemMargin(const Unit& unit, const QString& location, const QString& code, Decimal price);

/// The stock card of one item at one location of a stock unit (`polstav`, "Stav zásob" and the code): its
/// movements, what requests hold on each level, its state, the firm-wide state, prices and the limits that
/// replenishment reads. Opened empty, it takes a code and makes the location's row of that item.
class polstav : public mainform {
public:
    /// An empty `kod` opens an empty card. A code that the item list lacks opens nothing.
    polstav(const QString& name, const QString& lokace, const QString& kod, bool edit);

    /// Reloads the figures and limits from the stored row (`aktmnoz`).
    void aktmnoz();
    /// A detail window of the rows behind a figure: table word, their test and the caption's beginning.
    void openDetail(const QString& soubor, RowTest rows, const QString& caption);
    /// "Ulož": the limits into the location's row, then the card closes.
    void uloz();
    /// "Přehled marží".
    void margins();

    const QString& lokace() const { return lokace_; }
    const QString& kod() const { return kod_; }

private:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;
    void whenClosed() override;

    Layout movements();
    Layout stateInLocation();
    Layout limitsAndPrices();
    void readRights();
    bool takeCode(const QString& typed);
    void takeItem(const Record& item);
    void pickCode();
    void levelDetail(const char* field, bool receipt, const QString& caption);
    void serialDetail(bool available);

    Unit unit_;
    QString lokace_, kod_;
    QString typed_;
    QString popis_, dpopis_;
    bool consignment_ = false;
    bool serials_ = false, pieceSerials_ = false;
    /// Location + code of the row being edited; empty on an empty card until a code is accepted.
    QString editedKey_;
    bool codeAccepted_ = false;
    Decimal firmState_, firmAvailable_;
    CardPrices prices_;
    bool mayEdit_ = false, showsMargin_ = false, showsSelling_ = false, showsStock_ = false,
         showsFirm_ = false;
};

/// The rows behind a figure of the stock card (`detstav`): FIFO rows, requests or pieces by serial number,
/// in the view of module SK, its table word and series 03.
class detstav : public detform {
public:
    detstav(const QString& modul, const QString& soubor, const QString& wdno, Cursor rows,
            const QString& caption);

private:
    Layout layout() override;
    void whenActivated(bool firstTime) override;
    void whenDeactivated() override;

    QString modul_, soubor_, wdno_;
    Cursor rows_;
};

/// The pieces of an item at a location by serial number, as the card's "Skutečný" and "K dispozici" show
/// them: from the FIFO rows where the firm keeps the numbers there, else from SKSTSC. `available` leaves out
/// what blocked and permitted issues hold.
Cursor serialPieces(const Unit& unit, const QString& location, const QString& code, bool available);

} // namespace tavelorn
