#pragma once

#include "platform/values/value.h"

#include <QStringList>

#include <vector>

namespace tavelorn {
class Cursor;
}

namespace tavelorn::report {

/// Positions and sizes of a layout are in units of 1/10,000 inch.
constexpr int unitsPerInch = 10'000;

/// What a row of a layout is (`objtype`).
enum class ObjectKind {
    Settings = 1,
    Label = 5,
    Line = 6,
    Box = 7,
    Field = 8,
    Band = 9,
    Picture = 17,
    Variable = 18,
    /// A Code 128 bar code drawn from the marked text that its formula gives (report::code128Widths).
    Barcode = 30,
};

/// The kind of a band (`objcode` of a band row), in their order down the layout.
enum class BandKind {
    Title = 0,
    PageHeader = 1,
    ColumnHeader = 2,
    GroupHeader = 3,
    Detail = 4,
    GroupFooter = 5,
    ColumnFooter = 6,
    PageFooter = 7,
    Summary = 8,
};

/// One row of a layout: the settings, a band, an object or a report variable. Its fields are those of the
/// layout table (layoutFields()), read and written by name.
class LayoutRow {
public:
    /// A row of that kind with every other field at its default.
    explicit LayoutRow(ObjectKind kind = ObjectKind::Field);

    Value value(const QString& field) const;
    /// To the nearest whole number: positions and sizes keep fractions of a unit, which no output can show.
    int number(const QString& field) const;
    QString text(const QString& field) const;
    bool logical(const QString& field) const;
    /// Throws Error for a field that layouts do not have, or a value of another type.
    LayoutRow& set(const QString& field, const Value& value);

    ObjectKind kind() const { return ObjectKind(number("objtype")); }
    /// Rows of another platform are kept, but not printed.
    bool isPrinted() const;

private:
    std::vector<Value> values_;
};

/// A report (.FRX) or label (.LBX) layout: its rows in their order. The first row is the settings row.
struct Layout {
    QString name; ///< the file it came from, for messages
    std::vector<LayoutRow> rows;

    /// The settings row; a layout without one gets it.
    LayoutRow& settings();
    const LayoutRow* settingsRow() const;
};

/// The fields of the layout table, with their types as data/tables/ writes them, in their order.
struct LayoutField {
    QString name; ///< lower case
    QString type; ///< "I 9", "N 13,3", "L", "M" or "C 10"
    Value initial;
};
const std::vector<LayoutField>& layoutFields();

/// The text form: one row a line, in order, each a kind and the fields that differ from their defaults:
///     band objcode=detail height=2500
///     field vpos=8200 hpos=500 width=9000 height=1900 expr="tiskuchb.nazev" stretch=true
/// Throws Error naming the file and the line.
Layout parseLayout(const QString& text, const QString& name = {});
QString layoutText(const Layout& layout);

/// Reads and writes a layout file. Throws Error naming the file.
Layout readLayout(const QString& path);
void writeLayout(const Layout& layout, const QString& path);

/// The layout as a table of rows, one a row, in order: what designers and the writers of the output side read
/// and change. A new cursor on a table of its own.
Cursor layoutCursor(const Layout& layout);
/// The rows of such a table, in stored order.
Layout layoutFromCursor(Cursor& rows, const QString& name = {});

} // namespace tavelorn::report
