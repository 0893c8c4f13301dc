#pragma once

#include "core/context/unit.h"

#include <QHash>

#include <vector>

namespace tavelorn {

/// A kind of the plant's stock-taking: what it counts, its code in the saved counts and the history, and
/// the plant type whose unit and batch texts it reads.
struct StockTakingKind {
    QString caption;
    QString code;
    int plantType = 0; ///< 0 for a kind without a plant
};

/// "Válcovaný drát", "Materiál", "Hotová výroba", "Pozinkovna", "Žíhárna", "Tažírna", "Extrudér", "Trablec".
const std::vector<StockTakingKind>& stockTakingKinds();
/// The kind of a caption; nothing for an unknown one.
std::optional<StockTakingKind> kindOfCaption(const QString& caption);
/// The captions that the user's rights of VY offer: KLEDNOV, VORSTAL, RUZORIZERU tested in this order, else
/// every kind but "Materiál" and "Trablec".
QStringList offeredKinds();

/// A row of the list: a material under one batch text, what the books expect at the day and what was
/// counted, with the piece bases that give the weight of a piece.
struct CountRow {
    QString kod;
    QString popis;
    QString spec;
    Decimal stav; ///< expected weight, kg
    Decimal skut; ///< counted weight, kg
    Decimal pm;   ///< weight and pieces of the first piece basis
    Decimal pk;
    Decimal ik; ///< expected pieces
    Decimal sk; ///< counted pieces
    Decimal em; ///< of the second piece basis
    Decimal ek;
    Decimal kgks; ///< weight of one piece, whole kg
    Decimal rm;   ///< of the third piece basis
    Decimal rk;
    QString eankod;

    bool operator==(const CountRow&) const = default;
};

/// The rows of a stock-taking in the order they were made, found by code and batch text.
class CountList {
public:
    /// The row of the code and specification, appended with the card's description (or the code) when new.
    CountRow& at(const QString& code, const QString& spec);
    CountRow* find(const QString& code, const QString& spec);
    /// Appends a row, another one of the same code and specification too.
    void append(CountRow row);

    std::vector<CountRow>& rows() { return rows_; }
    const std::vector<CountRow>& rows() const { return rows_; }

    /// Looks descriptions up in this unit's cards.
    std::optional<Unit> cards;

private:
    std::vector<CountRow> rows_;
    QHash<QString, std::size_t> index_;
};

/// What a fill is for: the day D, the location L and the kind.
struct CountRequest {
    Date date;
    QString location;
    StockTakingKind kind;
};

/// The expected stock of the location at the day, by the kind's pass over the FIFO rows of the stock unit,
/// with the weight of a piece and the expected pieces worked out, and the counts that the setting QVTPREPID
/// of SK derives from them. Empty without a day, a kind or a location.
CountList fillCounts(const Unit& stock, const CountRequest& request);

/// The weight of a piece and the expected and counted pieces of each row, from its piece bases.
void workOutPieces(CountList& list);

/// Counted pieces typed for a row: the counted weight by the first piece basis; unchanged without one.
void takeCountedPieces(CountRow& row, Decimal pieces);

} // namespace tavelorn
