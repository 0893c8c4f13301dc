#pragma once

#include "../ui_test.h"
#include "handles/syfdef.h"
#include "handles/syfpol.h"
#include "handles/syfset.h"
#include "platform/tables/database.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

/// The view TTZBOZ01 (Kód, Název, Cena; hidden Zavedeno and Dvojnásobek) and three goods to show in it.
struct GridFixture : UiTest {
    static constexpr Field<QString> kod{"KOD"}, nazev{"NAZEV"};
    static constexpr Field<Decimal> cena{"CENA"};
    static constexpr Field<Date> datum{"DATUM"};

    GridFixture() {
        defineView(view);
        defineColumn(view, 1, "KOD", "Kód");
        defineColumn(view, 2, "NAZEV", "Název");
        defineColumn(view, 3, "CENA", "Cena", {{syfpol::definice, "&.CENA"}});
        defineColumn(view, 4, "DATUM", "Zavedeno", {{syfpol::zobraz, false}});
        defineColumn(view, 5, "DVOJ", "Dvojnásobek",
                     {{syfpol::definice, "2 * &.CENA"}, {syfpol::zobraz, false}});
        goods.insert({{kod, "A1"}, {nazev, "Novák"}, {cena, 12.5_d}, {datum, Date(2026, 1, 2)}});
        goods.insert({{kod, "B2"}, {nazev, "Brno, Nová 5"}, {cena, -3}, {datum, Date(2009, 4, 3)}});
        goods.insert({{kod, "C3"}, {nazev, "Adam"}});
        goods.insert({{kod, "D4"}, {nazev, "Smazaný"}, {cena, 100}});
        goods.remove();
        goods.top();
    }

    /// A related table of stock, A1 7 and B2 9 by the goods' codes, ordered by its tag KOD.
    Cursor stock() {
        Cursor table = makeScratchTable(
            {FieldDefinition::parse("KOD", "C 6"), FieldDefinition::parse("STAV", "I 5")}, {{"KOD", "KOD"}});
        for (const auto& [code, amount] : {std::pair("A1", 7), {"B2", 9}})
            table.insert({{kod, code}, Change::named("STAV", amount)});
        return table.openAgain("kod");
    }

    static void defineView(const QString& code, const QString& ancestor = {}) {
        openTable(syfdef::table)
            .insert({{syfdef::zobrazeni, code}, {syfdef::soubor, "ZBOZ"}, {syfdef::predek, ancestor}});
    }
    static void defineColumn(const QString& view, int position, const QString& code, const QString& caption,
                             const Changes& more = {}) {
        Cursor columns = openTable(syfpol::table);
        columns.insert(columns.newRecord()
                           .set({{syfpol::zobrazeni, view},
                                 {syfpol::poradi, position},
                                 {syfpol::systpole, code},
                                 {syfpol::popis, caption},
                                 {syfpol::zobraz, true}})
                           .set(more));
    }
    /// "KOD NAZEV -DATUM", with a minus before the hidden ones.
    static QString arrangement(const QString& view) {
        QStringList codes;
        for (const ViewColumn& column : userColumns(view))
            codes << (column.shown ? "" : "-") + column.code;
        return codes.join(u' ');
    }

    /// A colour rule of the goods' view for the user `name`, in the order `order`.
    void addRule(const QString& name, const QString& order, const QString& condition, int color) {
        openTable(syfset::table)
            .insert({{syfset::zobrazeni, view},
                     {syfset::jmeno, name},
                     {syfset::zpor, order},
                     {syfset::bpodm, condition},
                     {syfset::barva, color}});
    }

    /// The text colour of each goods row's first column, as the grid shows it.
    std::vector<int> colors(maingrid& grid) {
        std::vector<int> numbers;
        for (const Record& row : goods.clone().all())
            numbers.push_back(grid.shown({.number = 1, .record = row}).textColor.value_or(Color()).number());
        return numbers;
    }

    maingrid& goodsGrid() { return listGrid("zbozi", {"TT", "ZBOZ"}).over(goods.twin()); }

    const QString view = "TTZBOZ01";
    Cursor goods =
        makeScratchTable({FieldDefinition::parse("KOD", "C 6"), FieldDefinition::parse("NAZEV", "C 20"),
                          FieldDefinition::parse("CENA", "N 10,2"), FieldDefinition::parse("DATUM", "D")},
                         {{"KOD", "KOD"}});
};

} // namespace tavelorn
