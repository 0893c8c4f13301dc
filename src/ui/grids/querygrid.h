#pragma once

#include "ui/grids/maingrid.h"

namespace tavelorn {

/// A maingrid that runs a statement of its own over a source table and up to three joined ones.
///
///     queryGrid("polozky", {"XX", "UCHB"})
///         .from(unit.open(skuchb::table))
///         .join(unit.open(skcisl::table), "@.KOD == &.KOD")
///         .fixpol("&.NRREC")
///         .omezeni([this] { return Formula("cislouc = doklad").with("doklad", current()); })
///
/// cursor() is the result. It has a field for each shown column, named by its code and "_", and the fixed
/// fields under their own names. A refresh runs the statement again when its restriction or one of its
/// tables has changed. A click on a header (`sqlhlava`) sorts, and the order is remembered for the user.
class querygrid : public Fluent<querygrid, maingrid> {
public:
    querygrid();

    /// Only the table counts, not the cursor's order or filter.
    querygrid& from(const Cursor& source);
    /// The next related table; with an empty condition it takes no part. Placeholders may stand in the
    /// condition, here and in the next two.
    querygrid& join(const Cursor& table, const QString& condition);
    /// Fields for the owner to read, which are selected but not shown.
    querygrid& fixpol(const QString& fields);
    /// The order until the user chooses another.
    querygrid& trideni(const QString& order);
    /// The restriction. A bare name in it is the field of the first table that has it.
    querygrid& omezeni(Live<Formula> condition);

    /// Runs the statement again, as is needed after a change of a variable that it reads; with `rebuild` it
    /// also takes the columns anew.
    void genersql(bool rebuild = false);
    void IndexSloupec(GridColumn& column) override;

protected:
    std::vector<std::pair<ViewColumn, Formula>> resolveColumns() override;
    const Cursor* sourceRows() const override;
    Placeholders placeholders() const override;
    bool sortsOnClick() const override { return true; }
    void onRefresh() override;
    /// The arrangement lasts only while the window is open.
    void onColumnsArranged() override {}

private:
    /// All that decides which rows the result has.
    struct Request {
        QString statement;
        QString restriction;
        std::vector<std::pair<QString, Value>> values;

        bool operator==(const Request&) const = default;
    };

    QString statement() const;
    QString gridKey() const;
    void runIfStale();
    void showSortMark();

    QStringList tables_; // the aliases of the source and of the joined tables
    QStringList joins_;
    QString fixpol_;
    QString trideni_;
    QString chosenOrder_; // by the user: "KOD_ DESC"
    Live<Formula> omezeni_;
    QString polozky_; // the statement's field list; empty until the columns are built

    Request request_;
    std::vector<std::uint64_t> versions_;
};

querygrid& queryGrid(const QString& name, ViewCode view);

} // namespace tavelorn
