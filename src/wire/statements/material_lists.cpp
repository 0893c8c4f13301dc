#include "wire/statements/material_lists.h"

#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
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
    // A batch's state holds what its layers have left, so the list reads a row a batch, however many
    // layers the batch has had.
    Cursor batches = openTable(skstsc::table, "lcislo");
    for (const Record& batch : batches.startingWith(location, Prefix{inputCode})) {
        const QString text = batch[skstsc::scislo];
        if (batch[skstsc::stav] <= 0 || (offered && !offered(text)))
            continue;
        const QString rest = batch.padded(skstsc::kod).mid(inputCode.size(), 10).trimmed();
        Entry& entry = entries.try_emplace({encode(rest), encode(text)}, Entry{text, rest, {}}).first->second;
        entry.left += batch[skstsc::stav];
        total += batch[skstsc::stav];
    }
    for (const auto& [key, entry] : entries)
        items.add(Item{Value(entry.batch), Value(entry.rest), Value(entry.left)});
    return items;
}

QString readableBatch(const QString& text) {
    // The dialog puts the winding in front, joined by a backslash, and separates by "*" where the statement
    // pages write "|"; only a "*" in the separator's place counts, for a supplement may hold one.
    const qsizetype joint = text.indexOf(u'\\');
    const QString winding = joint < 0 ? QString() : text.left(joint).trimmed();
    const QString batch = joint < 0 ? text : text.mid(joint + 1);
    const QChar separator = batch.contains(u'|') ? u'|' : batch.mid(10, 1) == u"*" ? u'*' : QChar();
    if (separator.isNull())
        return text.trimmed();
    QStringList elements;
    for (const QString& element : batch.split(separator))
        elements << element.trimmed();
    while (!elements.isEmpty() && elements.last().isEmpty())
        elements.removeLast();
    for (QString& element : elements) {
        if (element.isEmpty())
            element = "–";
    }
    // Each layout keeps its own separator, for the drawing page issues a batch of the dialog's layout only as
    // permitted, and the foreman must see which one he takes.
    QString shown = elements.join(QString(" ") + separator + " ");
    if (separator == u'*' && elements.size() < 2)
        shown += " *"; // a grade alone would not tell the dialog's batch from the pages' one

    return winding.isEmpty() ? shown : winding + " \\ " + shown;
}

Value shownBatch(const Record& row, const QString& field) {
    return Value(readableBatch(row.value(field).text()));
}

Items readableBatches(const Items& batches) {
    Items items;
    for (int index = 0; batches.has(index); ++index) {
        const Item& batch = batches[index];
        items.add(
            Item{Value(readableBatch(batch.cell(0).text())), batch.cell(1), batch.cell(2), batch.cell(0)});
    }
    return items;
}

namespace {

/// What the stock states of the codes beginning with each start hold, summed by the value made of their code.
/// A state holds what the code's layers have left, so this reads a row a code, not a row a layer.
std::map<QByteArray, std::pair<QString, Decimal>>
leftByValue(const QString& location, const QStringList& starts,
            const std::function<QString(const QString& code)>& valueOf) {
    std::map<QByteArray, std::pair<QString, Decimal>> values; // in the order of code page 1250
    Cursor states = openTable(skstlo::table, "kod");
    for (const QString& start : starts) {
        for (const Record& state : states.startingWith(location, Prefix{start})) {
            if (state[skstlo::stav].isZero())
                continue;
            const QString value = valueOf(state.padded(skstlo::kod));
            auto& entry = values.try_emplace(encode(value), value, Decimal()).first->second;
            entry.second += state[skstlo::stav];
        }
    }
    return values;
}

} // namespace

Items stockValueList(const QString& location, const QStringList& starts,
                     const std::function<QString(const QString& code)>& valueOf) {
    Items items{Item{Value(QString()), Value(Decimal())}};
    for (const auto& [key, entry] : leftByValue(location, starts, valueOf))
        items.add(Item{Value(entry.first), Value(entry.second)});
    return items;
}

Items granulateList(const QString& location) {
    Items items{Item{Value(QString()), Value(QString()), Value(Decimal())}};
    Cursor cards = openTable(skcisl::table, "kod");
    const auto whole = [](const QString& code) { return code.trimmed(); };
    for (const auto& [key, entry] : leftByValue(location, {"G"}, whole)) {
        const QString description = cards.seek(entry.first) ? QString(cards[skcisl::popis]) : entry.first;
        items.add(Item{Value(entry.first), Value(description), Value(entry.second)});
    }
    return items;
}

} // namespace tavelorn
