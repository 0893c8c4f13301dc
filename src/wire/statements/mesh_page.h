#pragma once

#include "wire/statements/shift_grid_page.h"

namespace tavelorn {

/// The mesh page (`plet`): up to twenty meshes of a shift woven from wire of the plant's location. A line's
/// order issues the wire that the mesh takes, its quantity times the coefficient times the height / 1000,
/// from its oldest batches, and receives the mesh.
class MeshPage : public ShiftGridPage {
public:
    explicit MeshPage(qvt02& window);

    int type() const override { return 9; }
    QString name() const override { return "plet"; }

    /// The wire that a quantity of mesh takes, to the gram.
    static Decimal inputNeed(Decimal quantity, Decimal coefficient, Decimal height);
    /// The card's description of a mesh: "Pletivo", height "x" mesh size "x" diameter, the length in metres
    /// (without TRABLEC of VY; with it the diameter rounded up to tenths), the input's finish and " s ND" for
    /// a mesh of another kind than "O".
    static QString cardDescription(const QString& kind, Decimal diameter, int height, int meshSize,
                                   int length, const QString& suffix, bool withoutLength);

protected:
    std::vector<GridColumn> columns() override;
    bool counts(const Record& line) const override;
    bool refuses(const Record& line, int number) const override;
    PieceRateArguments rateArguments(const Record& line) const override;
    void offerCard(const Record& line) const override;
    Changes rowFields(const Record& line, bool kept) const override;
    OperationOrder orderOf(const Record& line) const override;
    Changes lineOf(const Record& row) const override;
    bool rewritesOrder() const override { return true; }

private:
    /// The input's characters 11 to 14, from the choice's characters 3 to 6.
    static QString suffixOf(const Record& line);
    QString outputCodeOf(const Record& line) const;
    QString inputCodeOf(const Record& line) const;
};

} // namespace tavelorn
