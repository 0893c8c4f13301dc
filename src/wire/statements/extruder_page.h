#pragma once

#include "wire/statements/shift_grid_page.h"

namespace tavelorn {

/// What an extruded line is made of: a steel core coated with granulate. The core's share of the coated
/// wire's weight follows from the two diameters and the densities of steel and of the coating.
struct ExtrudedWire {
    Decimal core;  ///< mm
    Decimal outer; ///< mm

    /// 7.85 c² / (1.3325 (o² - c²) + 7.85 c²); 1 when the diameters are equal.
    Decimal coreShare() const;
    /// The core's weight in a quantity of coated wire, to the gram; the granulate's is the rest, so that the
    /// two add up to the quantity exactly.
    Decimal coreNeed(Decimal quantity) const;
    Decimal granulateNeed(Decimal quantity) const { return quantity - coreNeed(quantity); }
};

/// The extruder page (`extr`): up to twenty wires of a shift, each a core from the plant's input location
/// coated with a granulate. A line's order issues the core from its oldest batches and the granulate, in the
/// proportion of their weights, and receives the coated wire at the plant's location.
class ExtruderPage : public ShiftGridPage {
public:
    explicit ExtruderPage(qvt02& window);

    int type() const override { return 8; }
    QString name() const override { return "extr"; }

    /// The input's suffix in the codes: positions 11 and 12 of the chosen input code with EXTRKOD of VY, else
    /// the choice's first two characters.
    static QString inputSuffix(const QString& jakost, bool wholeCode);
    /// Kind ("E" when empty), outer and core diameter fields, the granulate's type and the input's suffix.
    static QString outputCode(const QString& kind, Decimal outer, Decimal core, const QString& granulate,
                              const QString& suffix);
    /// A new card's description: the core and the outer diameter, the granulate's type ("PV" is PVC) and the
    /// input's suffix.
    static QString cardDescription(Decimal core, Decimal outer, const QString& granulate,
                                   const QString& suffix);

protected:
    std::vector<GridColumn> columns() override;
    bool counts(const Record& line) const override;
    bool refuses(const Record& line, int number) const override;
    PieceRateArguments rateArguments(const Record& line) const override;
    void offerCard(const Record& line) const override;
    Changes rowFields(const Record& line, bool kept) const override;
    OperationOrder orderOf(const Record& line) const override;
    Changes lineOf(const Record& row) const override;
    bool clearsHours() const override;
    void lineLeft(const Record& line) override;

private:
    QString inputLocation() const;
    QString outputLocation() const;
    QString suffixOf(const Record& line) const;
    QString outputCodeOf(const Record& line) const;
    QString serialOf(const Record& line) const;
    /// The core's code: of the stock states at the input location, the first that begins with the candidate
    /// and qualifies and has something available, else the first that qualifies, else the first card of the
    /// candidate, else the candidate itself.
    QString inputCodeOf(const Record& line) const;
    static ExtrudedWire wireOf(const Record& line);
};

} // namespace tavelorn
