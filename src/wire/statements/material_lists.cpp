#include "wire/statements/material_lists.h"

#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "platform/values/code_page.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/plants.h"

#include <map>

namespace tavelorn {

Items gradeList(const QString& location, Decimal diameter) {
    Items items{Item{Value(QString()), Value(QString())}};
    std::optional<Cursor> list = openSharedTable(jakosti::table, "jakost");
    if (!list || !wirecode::fitsDiameterField(diameter))
        return items;
    Cursor stock = openTable(skstlo::table, "kod");
    for (const Record& grade : list->all()) {
        const QString code = wirecode::rodCode(diameter, grade[jakosti::jakost]);
        const Decimal held = stock.seek(location, code) ? Decimal(stock[skstlo::stav]) : Decimal();
        if (held > 0)
            items.add(Item{Value(QString(grade[jakosti::jakost])), Value(held)});
    }
    return items;
}

Items windingList(const QString& location, const QString& kind, Decimal diameter) {
    struct Entry {
        QString value;
        QString description;
        Decimal stock;
    };
    std::map<QByteArray, Entry> found; // in the order of code page 1250
    std::optional<Cursor> list = openSharedTable(naviny::table, "navin");
    if (!list || !wirecode::fitsDiameterField(diameter))
        return {};
    Cursor stock = openTable(skstlo::table, "kod");
    for (const Record& winding : list->all()) {
        if (winding[naviny::navin].isEmpty() || !isOffered(winding))
            continue;
        const QString start = wirecode::withoutBlanks(kind) + wirecode::diameterField(diameter) +
                              wirecode::withoutBlanks(winding[naviny::navin]).left(5);
        for (const Record& row : stock.startingWith(location, Prefix{start})) {
            const QString value = row.padded(skstlo::kod).mid(5, 10).trimmed();
            auto [entry, added] = found.try_emplace(encode(value), Entry{value, winding[naviny::popis], {}});
            entry->second.stock += row[skstlo::stav];
        }
    }
    Items items;
    for (const auto& [key, entry] : found)
        items.add(Item{Value(entry.value), Value(entry.description), Value(entry.stock)});
    return items;
}

Items batchList(const QString& location, const QString& inputCode, Decimal& total,
                const std::function<bool(const QString& batch)>& offered) {
    struct Entry {
        QString batch;
        QString rest;
        Decimal left;
    };
    Items items{Item{Value(QString()), Value(QString()), Value(Decimal())}};
    std::map<std::pair<QByteArray, QByteArray>, Entry> entries; // by the rest of the code, then the text
    total = 0;
    if (inputCode.size() <= 5)
        return items;
    Cursor layers = openTable(skrohb::table, "fifo");
    for (const Record& layer : layers.startingWith(location, Prefix{inputCode})) {
        if (!layer[skrohb::skstr] || layer[skrohb::zbyva] <= 0 || (offered && !offered(layer[skrohb::scislo])))
            continue;
        const QString rest = layer.padded(skrohb::kod).mid(inputCode.size(), 10).trimmed();
        const QString batch = layer[skrohb::scislo];
        Entry& entry =
            entries.try_emplace({encode(rest), encode(batch)}, Entry{batch, rest, {}}).first->second;
        entry.left += layer[skrohb::zbyva];
        total += layer[skrohb::zbyva];
    }
    for (const auto& [key, entry] : entries)
        items.add(Item{Value(entry.batch), Value(entry.rest), Value(entry.left)});
    return items;
}

} // namespace tavelorn
