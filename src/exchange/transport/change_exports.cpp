/*
 * Writes blocks of changed rows into the answer, piece by piece, so the order of calls is the
 * order of the text. Both exports turn the reference into a moment, write the head, pass one table
 * after another to the same row writer and write the closing tag. For code lists the settings
 * decide which tables go; for documents a fixed list does, and the settings only add conditions.
 */
#include "exchange/transport/change_exports.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "exchange/transport/late_progress.h"
#include "exchange/transport/message_rows.h"
#include "exchange/transport/message_text.h"
#include "handles/syexci.h"
#include "platform/files/paths.h"
#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

constexpr int noticeEvery = 100;

/// The document tables of a DENIRET block, in its order.
const QStringList documentStems{"SYPOHB", "SKPZHB", "SKUCHB", "SKROHB",
                                "SYDESC", "SKSTLO", "SKSTSC", "SKZBHB"};

// Accepts a condition with or without a leading FOR: "for CENA>0" becomes "CENA>0". Blank text
// gives no formula, which the row writer takes as no restriction.
std::optional<Formula> conditionOf(const QString& text) {
    QString condition = text.trimmed();
    if (condition.startsWith("FOR ", Qt::CaseInsensitive))
        condition = condition.mid(4).trimmed();
    return condition.isEmpty() ? std::nullopt : std::optional(Formula(condition));
}

/// Whether the row changed at or after the reference; a row without a change time never counts.
bool changedSince(const Record& row, DateTime reference) {
    if (!row.has("DATOPRA"))
        return false;
    const Value& changed = row.value("DATOPRA");
    // A column holding a bare date is turned into a moment, so that both kinds compare with the
    // reference.
    const DateTime moment = changed.is(ValueType::Date) ? DateTime(changed.date()) : changed.dateTime();
    return !moment.isEmpty() && moment >= reference;
}

/// Writes the table's changed rows that meet the condition as elements named `element`, in stored order.
/// `counts` reads the table once more first, so that the notice can tell the share done.
void writeChanged(Cursor& rows, const QString& element, DateTime reference,
                  const std::optional<Formula>& meets, LateProgress& progress, const QString& caption,
                  bool counts) {
    // Counting and writing share this test, so both apply the same rule. The time is checked
    // first, and the formula is evaluated only for changed rows.
    const auto taken = [&](const Record& row) {
        return changedSince(row, reference) && (!meets || meets->evaluate(row).logical());
    };
    int count = 0;
    if (counts) {
        for (const Record& row : rows.all())
            count += taken(row) ? 1 : 0;
    }
    // The total handed over is at least 1, also when nothing was counted or nothing qualifies.
    progress.start(caption, std::max(count, 1));
    int written = 0;
    for (const Record& row : rows.all()) {
        if (!taken(row))
            continue;
        ZAPIS_XML_VETU(element, row);
        // Counts written rows, not rows read: 250 written rows move the notice at 100 and 200.
        if (++written % noticeEvery == 0)
            progress.setDone(written);
    }
}

QString head(const QString& block) {
    return "<" + block + "=\"" + messageMoment(Clock::now()) + "\">";
}

} // namespace

// A filled IMPORT replaces SOUBOR in the comparison. With SOUBOR "SYZEME" and IMPORT empty, the
// stem "syz" matches; once IMPORT holds another name, it no longer does. The empty stem is refused
// explicitly, since every text begins with it.
bool isExchangedAs(const Record& setting, QStringView stem) {
    const QString other = setting[syexci::import].trimmed();
    return !stem.isEmpty() && (other.isEmpty() ? setting[syexci::soubor].trimmed() : other)
                                  .startsWith(stem, Qt::CaseInsensitive);
}

void EXP_XML_CISL(const QString& reference, const QString& stem) {
    const DateTime since = referenceMoment(reference);
    ZAPIS_DATA_DO_SB(head("CISLRET"));
    Database& firm = session().firm();
    const QString folder = asFolder(firm.folder());
    LateProgress progress("Zpracování souboru ");
    for (const Record& setting : Unit(firm, Sets{}).open(syexci::table).all()) {
        const QString table = setting[syexci::soubor].trimmed().toUpper();
        // A blank stem means no narrowing. It has to be tested here, because isExchangedAs answers
        // false for it.
        if (!stem.trimmed().isEmpty() && !isExchangedAs(setting, stem.trimmed()))
            continue;
        // A setting without an export type is switched off, and one naming a table the database
        // lacks is passed over.
        if (setting[syexci::exportovat].trimmed().isEmpty() || table.isEmpty() || !firm.has(table))
            continue;
        Cursor rows = firm.open(table);
        // The element takes the first six characters of the table name, so "SKCENY01" would go out
        // as "SKCENY".
        writeChanged(rows, table.left(6), since, conditionOf(setting[syexci::exppodm]), progress,
                     "Zpracování souboru " + folder + table, true);
    }
    ZAPIS_DATA_DO_SB("</CISLRET>");
}

void EXP_XML_DENIK(const QString& reference) {
    const DateTime since = referenceMoment(reference);
    ZAPIS_DATA_DO_SB(head("DENIRET"));
    Database& firm = session().firm();
    const QString folder = asFolder(firm.folder()), set = session().gskakt;
    // Read once into memory, because the settings are searched again for each stem.
    const std::vector<Record> settings = Unit(firm, Sets{}).open(syexci::table).all().records();
    LateProgress progress("Zpracování souboru ");
    for (const QString& stem : documentStems) {
        // The first setting whose SOUBOR begins with the stem supplies the condition. Its export
        // type is not consulted, and without such a setting all changed rows go.
        const auto setting = std::ranges::find_if(settings, [&](const Record& row) {
            return row[syexci::soubor].trimmed().toUpper().startsWith(stem);
        });
        const std::optional<Formula> meets =
            setting == settings.end() ? std::nullopt : conditionOf((*setting)[syexci::exppodm]);
        if (!firm.has(stem + set))
            continue;
        Cursor rows = firm.open(stem + set);
        // The element carries the stem without the set, while the table opened has both. The
        // counting pass is left out, so each table is read once.
        writeChanged(rows, stem, since, meets, progress, "Zpracování souboru " + folder + stem + set, false);
    }
    ZAPIS_DATA_DO_SB("</DENIRET>");
}

} // namespace tavelorn
