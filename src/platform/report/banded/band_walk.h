#pragma once

#include "platform/report/banded/banded.h"
#include "platform/report/expression.h"

#include <optional>
#include <vector>

namespace tavelorn::report::banded {

/// Where an object of the layout stands, as the writers measure: every band is followed by a bar of 2082
/// units, and the column header and footer are left out.
struct Placed {
    const LayoutRow* row;
    int vpos; ///< in that measure
    std::size_t band;
};

/// A band of the layout, in that measure.
struct PlacedBand {
    const LayoutRow* row;
    BandKind kind;
    int top;
    int height;
    std::vector<Placed> objects; ///< in the order of the key
};

/// What a text label or field shows on a row.
struct ValueSource {
    Expression value, when; ///< `when` empty: always
    QString mask;           ///< empty: the value's own text
    bool trimmed = false;   ///< a character field (`fillchar` "C")
    /// No `fillchar`, as the designer leaves it: the value's own type tells whether it is a character field.
    bool typeUnknown = false;
    int slot = -1; ///< a count or sum: its slot, whose running value is shown
};

/// A piece of a line of output: markup, and between its halves a value of the row.
struct Piece {
    QString before, after;
    int value = -1;              ///< index of its ValueSource; none: markup alone
    Expression when;             ///< a line or box is written only where it holds
    bool dropsWhenEmpty = false; ///< the whole piece goes on a row where its value is empty
};

/// One line of output, filled for each row.
struct RowTemplate {
    std::vector<Piece> pieces;
    bool hasText = false; ///< a label or field was placed in it
    bool hasLine = false;
    bool hasRightText = false; ///< a right-aligned label or field
};
/// The lines of a band, and what the band asks as it begins: its formula, then whether it is written on
/// this row at all.
struct BandTemplate {
    std::vector<RowTemplate> rows;
    Expression onEntry, when;
};

struct Group {
    Expression expression;
    BandTemplate header, footer;
    bool pageBreak = false;
    Value remembered;
};

/// A count or sum of one placement of a field.
struct TotalSlot {
    std::optional<Expression> addend; ///< none: counts
    std::optional<Expression> reset;  ///< the expression of the group that restarts it
    Decimal running;
    Value resetValue;
};

struct ReportVariable {
    QString name;
    int total = 0;              ///< 1 count, 2 sum, other none
    Expression expression, tag; ///< `expression` the value per row (without a total) or what a sum adds
    int resetGroup = 0;         ///< from 1; 0: none
    Value value, resetValue;
};

/// What the two dialects write for the objects they place and for the gaps between lines.
class Dialect {
public:
    virtual ~Dialect() = default;
    /// A text label or field; `value` is the index of its source, which the dialect may leave unused.
    virtual Piece text(const Placed& object, int value) = 0;
    virtual Piece line(const Placed& object) = 0;
    virtual Piece box(const Placed& object) = 0;
    /// A blank line between the objects of a band, and the small one that fills a gap of 1000 units or more.
    virtual QString blankRow() const = 0;
    virtual QString smallGap() const = 0;
    /// A value as it is written into the markup.
    virtual QString escaped(const QString& value) const = 0;
};

/// A layout made into templates, once for a run.
struct Compiled {
    /// Reads the bands, objects and variables.
    explicit Compiled(const Layout& layout);
    /// Gives every report variable its first value: that of its `tag`, or, unless `atTag`, that of its
    /// expression for one that neither counts nor sums and has no tag. The variables must be lent first.
    void startVariables(bool atTag);
    /// Makes the bands into templates, in the order of the band walk.
    void compile(Dialect& dialect);

    QString name;
    /// The title, the column header and footer are written once, as a file has one page.
    BandTemplate title, pageHeader, columnHeader, detail, columnFooter, pageFooter, summary;
    bool hasPageHeader = false, hasPageFooter = false, hasSummary = false;
    int pageHeaderHeight = 0; ///< the band's and those of the group headers repeated under it
    int pageFooterHeight = 0;
    std::vector<Group> groups; ///< outermost first
    std::vector<ValueSource> values;
    std::vector<TotalSlot> slots;
    std::vector<ReportVariable> variables;
    /// The font faces of the labels and fields, in the order of the key.
    QStringList fonts;
    std::vector<PlacedBand> bands;

    /// Runs the band's formula and tells whether it is written on the current data row.
    bool enters(const BandTemplate& band) const;
    /// The text of a row on the current data row.
    QString fill(const RowTemplate& row, const Dialect& dialect) const;
    QString valueText(const ValueSource& source) const;

private:
    std::vector<Placed> place(const std::vector<const LayoutRow*>& bandRows,
                              const std::vector<const LayoutRow*>& objectRows);
    BandTemplate compileBand(const PlacedBand& band, Dialect& dialect);
    void addPiece(RowTemplate& row, const Placed& object, Dialect& dialect);
    int valueOf(const Placed& object);
};

} // namespace tavelorn::report::banded
