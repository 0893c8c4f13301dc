#include "ui/controls/value_lists.h"

#include "core/context/session.h"
#include "platform/tables/database.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

void sortRows(std::vector<Record>& rows, const QString& order) {
    const QStringList words = upper(order).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const int sign = words.contains("DESC") ? -1 : 1;
    std::ranges::stable_sort(rows, [&](const Record& a, const Record& b) {
        return sign * compare(a.value(words[0]), b.value(words[0])) < 0;
    });
}

Items itemsOf(const ListSource& source) {
    const QString folder = source.dbcesta.isEmpty() ? session().gpathf : source.dbcesta;
    Cursor table = openTable(folder + source.dbname, source.dbindex,
                             source.dbdesc ? Direction::Descending : Direction::Ascending);
    table.setFilter(Formula(source.sqlwhere + " = m.wanted").with("wanted", source.sqlpodm));
    std::vector<Record> rows = table.all().records();
    sortRows(rows, source.sqlorder);

    const QStringList fields = source.dbpole.split(u',');
    Items items;
    for (const Record& row : rows) {
        Item item(std::vector<Value>{});
        for (const QString& field : fields)
            item.cells.push_back(row.value(field.trimmed()));
        item.record = row;
        items.add(std::move(item));
    }
    return items;
}

} // namespace

arraycombo::arraycombo() {
    boundColumn(1).shownColumn(0).columns({30}).clearable().width(30);
    source({});
}

arraycombo& arraycombo::source(const ListSource& source) {
    items([source] { return itemsOf(source); });
    return *this;
}

zaokrcombo::zaokrcombo() {
    boundColumn(1).shownColumn(0).columns({9}).width(9);
    items({{"1 000    ", "-30"},
           {"  100    ", "-20"},
           {"   10    ", "-10"},
           {"    5    ", "5"},
           {"    1    ", "0"},
           {"    0.5  ", "15"},
           {"    0.1  ", "10"},
           {"    0.01 ", "20"},
           {"    0.001", "30"}});
}

Decimal zaokrcombo::placesOf(const QString& code) {
    return czech::leadingNumber(code) / 10;
}

QString zaokrcombo::codeOf(Decimal places) {
    return QString::number((places * 10).toInt());
}

} // namespace tavelorn
