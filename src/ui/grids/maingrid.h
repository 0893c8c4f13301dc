#pragma once

#include "platform/forms/lists/grid.h"
#include "ui/grids/column_file.h"
#include "ui/grids/placeholders.h"

namespace tavelorn {

/// Names a grid view: {"FV", "POHB"} is FVPOHB01.
struct ViewCode {
    QString modul;         ///< empty for the current module
    QString soubor;        ///< the table word
    QString jednno = "01"; ///< the layout series; empty for the current one

    QString text() const { return padded(modul, 2) + padded(soubor, 4) + jednno; }
};

/// What the column headers do.
enum class Headers {
    Plain,
    mainhlava, ///< their menu sorts, in turn up and down, and sums
    xalihlava, ///< a click sorts the rows of a working copy
};

/// The grid of every list. Its columns come from a view as the user has arranged it, and it is the one that
/// the data toolbar acts on once it has had the focus. docs/lists.md tells more.
///
///     listGrid("lokace", {"SK", "JELO"}).over(locations)
///
/// The columns are built as soon as it has rows to show.
class maingrid : public Fluent<maingrid, Grid> {
public:
    using CellMaker = std::function<Control&()>;

    maingrid();
    ~maingrid() override;

    /// Another view takes effect at the next refresh.
    maingrid& showing(ViewCode view);
    /// Any source that a Grid takes. Rows that have no alias get `zdrojali` for one.
    template <class Source>
    maingrid& over(Source&& source) {
        Grid::over(std::forward<Source>(source));
        return shareRows(), *this;
    }
    /// The next related table, for "@", "#" and "?" in turn: an alias that the owner keeps on the right row.
    maingrid& related(const QString& alias);
    /// The same for a table that follows the rows by this key: related(unit.open(skcisl::table, "kod"),
    /// "kod")
    maingrid& related(Cursor table, const Formula& key);
    /// Follows the rows of the table given n-th, from 0, to related(Cursor, key) by another key from now on.
    maingrid& rekeyRelated(std::size_t index, const Formula& key);
    /// The field through which a row's detail is opened; DOKLAD unless told otherwise, empty for none.
    maingrid& hlklic(const QString& field);
    /// The colour of a row that no colour rule of the view gives one, as the window decides it.
    maingrid& baseColor(GridColumn::Colorer colorer) { return baseColor_ = std::move(colorer), *this; }
    /// A window's row colour is its base colour: the view's colour rules, applied at every build, would
    /// else replace it.
    using Grid::rowColor;
    maingrid& rowColor(GridColumn::Colorer colorer) override;
    /// The rows' text and background colours as the window decides them, in place of the view's colour rules.
    maingrid& ownColors(GridColumn::Colorer text, GridColumn::Colorer back);
    /// The kind of headers.
    maingrid& jinahlava(Headers headers);
    /// The columns with these field codes can be edited; with none given, all can.
    maingrid& writable(const QStringList& codes = {});
    /// Makes the cell control of the writable columns whose view names no class.
    maingrid& jinyprvek(CellMaker make);

    /// Builds the columns anew, as after a change of the rows' structure or of the user's rights.
    void nastavgrid();
    /// Makes it the grid that `ggrid` and its window's `akttab` name. Taking the focus does so.
    void becomeCurrent();

    /// With the current module and series in place of empty ones.
    ViewCode viewCode() const;
    const QString& hlklic() const { return hlklic_; }
    /// The alias under which formulas find its rows.
    QString rowsAlias() const { return alias().isEmpty() ? zdrojali_ : alias(); }
    /// The view's columns that the user may see, hidden ones too, by position.
    std::vector<ViewColumn> allowedColumns();

    /// Orders the rows by a column, or reverses that order, and marks its header. A range that the cursor has
    /// is lifted, so rows that can be sorted are restricted by a filter.
    virtual void IndexSloupec(GridColumn& column);
    /// Tells the user the column's total.
    void SumSloupec(const GridColumn& column);
    /// The total of a numeric column over the rows that the grid lists.
    Decimal columnTotal(const GridColumn& column);

protected:
    /// The columns to show, with their formulas; the grid adds the look.
    virtual std::vector<std::pair<ViewColumn, Formula>> resolveColumns();
    /// The rows that the formulas of the view speak of; null while there are none.
    virtual const Cursor* sourceRows() const { return cursor(); }
    virtual Placeholders placeholders() const;
    virtual bool sortsOnClick() const { return headers_ == Headers::xalihlava; }
    /// Shares a table for as long as the grid lives, and gives its alias.
    QString keepOpen(Cursor table, const QString& alias = uniqueName());

    void onEnter() override;
    void onRefresh() override;
    void onRowChange() override;
    void onHeaderClick(GridColumn& column) override;
    void onHeaderRightClick(GridColumn& column) override;
    void onColumnsArranged() override;

private:
    struct KeptTable;

    void exposeToFormulas();
    void shareRows();
    void openExtraTables();
    GridColumn makeColumn(const ViewColumn& defined, const Formula& formula) const;
    bool isWritable(const QString& code) const;
    void applyColorRules();
    void markSorted(const GridColumn* column, Direction direction = Direction::Ascending);

    ViewCode view_;
    bool built_ = false;
    QString hlklic_ = "DOKLAD";
    Headers headers_ = Headers::Plain;
    Value zapisdat_ = true; // read-only: a logical value, or a formula that sees the field code as `sloupec`
    QStringList writable_;
    CellMaker cellMaker_;
    GridColumn::Colorer baseColor_;
    GridColumn::Colorer ownText_, ownBack_;

    QString zdrojali_ = uniqueName();
    std::array<QString, 3> related_;
    std::vector<std::pair<QString, Formula>> relations_;
    std::vector<std::unique_ptr<KeptTable>> kept_;
    QString aktindex_; // the formula of the column sorted by
};

maingrid& listGrid(const QString& name, ViewCode view = {});

} // namespace tavelorn
