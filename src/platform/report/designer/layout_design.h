#pragma once

#include "platform/report/layout.h"

#include <QRect>

#include <memory>
#include <optional>

namespace tavelorn::report {

/// Where a band lies down the layout.
struct BandArea {
    int row; ///< of the layout
    BandKind kind;
    int group; ///< from 1, outermost first, for a group header or footer; else 0
    int top, height;

    int bottom() const { return top + height; }
};

/// A layout as a designer edits it: its rows, what is selected, and the steps that can be taken back. Every
/// change goes through these operations, so that what a user does with the mouse or the keys is what a test
/// does by calling them. Positions are in layout units, `vpos` from the top of the first band.
///
/// The text it saves keeps every line that no step has changed as it was read, comments and blank lines too,
/// so that a layout under version control shows only what the user changed.
class LayoutDesign {
public:
    /// Throws Error naming the line that cannot be read.
    explicit LayoutDesign(const QString& text, const QString& name = {});
    /// A layout file, or a new layout of a page header, detail and page footer when there is none yet.
    static LayoutDesign read(const QString& path);

    const QString& name() const { return name_; }
    /// The rows as they stand, to print.
    Layout layout() const;
    int rowCount() const { return int(now_.rows.size()); }
    const LayoutRow& row(int index) const { return now_.rows[std::size_t(index)]->row; }
    /// A row that the designer shows: a printed band, label, line, box, field, picture or report variable.
    bool isShown(int index) const;
    /// The rows of the report variables, in order.
    std::vector<int> variables() const;
    static bool isObject(const LayoutRow& row);

    std::vector<BandArea> bands() const;
    /// Of all the bands.
    int height() const;
    /// Between the margins of the sheet.
    int width() const;
    /// The band of bands() that holds the place, or -1 below them all.
    int bandAt(int vpos) const;
    /// The row of the layout's settings, or -1.
    int settingsRow() const;
    /// The band of bands() whose row this is, or -1.
    int bandOfRow(int row) const;
    /// Where an object lies; a band spans the width.
    QRect box(int row) const;
    /// The topmost object at the place, or -1.
    int objectAt(QPoint place) const;

    // What is selected: rows, in the order chosen.

    const std::vector<int>& selection() const { return now_.selection; }
    bool isSelected(int row) const;
    /// The one row selected, or -1.
    int selected() const;
    /// With `adding`, the row joins the selection or, if it was in it, leaves it.
    void select(int row, bool adding = false);
    void selectNone();

    // The steps, each of which undo() takes back.

    /// Moves the selected objects together, keeping them on the page and within the bands.
    void moveBy(QPoint delta);
    /// Grows or shrinks the selected objects; a band's height moves everything below it.
    void resizeBy(QSize delta);
    /// A new object at the place, in the style of the layout's other text, selected. Its row.
    int addObject(ObjectKind kind, QPoint place);
    /// A new band where its kind goes, selected; a group gets its header and its footer. The header's row.
    /// A band of which there is one to a layout is not added again: gives -1.
    int addBand(BandKind kind);
    /// A new report variable after the others, selected. Its row.
    int addVariable();
    /// The selected objects and variables; a band goes with what lies in it, and a group's header with its
    /// footer.
    void removeSelected();
    /// One field of a row. A band's height moves what lies below it.
    void set(int row, const QString& field, const Value& value);
    /// Several fields of a row in one step, as the three of a colour.
    void set(int row, const std::vector<std::pair<QString, Value>>& fields);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();

    /// Changed since it was read or saved.
    bool isModified() const { return now_.version != savedVersion_; }
    /// The layout file.
    QString text() const;
    /// Throws Error naming the file.
    void save(const QString& path);

private:
    struct DesignRow {
        LayoutRow row;
        /// The line it was read from, and the row as read; empty for a row that the user added.
        QString source;
        std::optional<LayoutRow> original;
        /// Comments and blank lines above it.
        QStringList before;
    };
    /// Rows are shared between the states that undo() keeps, and copied only when a step changes them.
    struct State {
        std::vector<std::shared_ptr<const DesignRow>> rows;
        std::vector<int> selection;
        QStringList trailing; ///< comments and blank lines after the last row
        int version = 0;
    };

    /// The row, to change in the present state alone.
    LayoutRow& change(int row);
    /// Makes what has changed since `before` one step, if anything has.
    void commit(State before);
    void shiftBelow(int vpos, int by);
    void setBandHeight(int band, int height);
    void insertRow(int at, const LayoutRow& row);
    void removeRows(std::vector<int> rows);
    /// The least height that keeps the band's objects in it, as far as they were.
    int leastHeight(const BandArea& band) const;
    QString written(const DesignRow& row) const;

    QString name_;
    State now_;
    std::vector<State> undo_, redo_;
    QString lineEnd_;
    int versions_ = 0;
    int savedVersion_ = 0;
};

/// A line NAME=value of the printer settings that the settings row's `expr` holds, or nothing.
std::optional<int> printerSetting(const QString& settings, const QString& name);
/// The settings with that line set, in place or added, their lines parted as they were.
QString withPrinterSetting(const QString& settings, const QString& name, int value);

/// The layout with every formula left out and each field showing its expression, to print without data: how
/// the bands and objects fall on the pages.
Layout withoutData(const Layout& layout);

/// The name that the designer gives a band: "Záhlaví stránky", "Zápatí skupiny 2".
QString bandCaption(const BandArea& band);

} // namespace tavelorn::report
