#include "workflow/actions/transport/parcel_numbers.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/fields/header/header_context.h"
#include "documents/framework/edited_document.h"
#include "handles/obprtn.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "platform/forms/prompter.h"
#include "platform/tables/lock.h"
#include "platform/tables/work_areas.h"

#include <set>

namespace tavelorn {
namespace {

/// The largest counter that nine digits hold.
constexpr qint64 nineDigits = 999'999'999;

/// A transport row's counter after it was raised, with what goes around it.
struct Raised {
    qint64 number = 0;
    qint64 stop = 0;
    QString prefix;
    QString suffix;
};

/// Raises the counter under the row's lock and in one transaction, which keep two workstations from taking
/// one number.
/// `limit` refuses a counter that the number's form cannot hold.
std::optional<Raised> raiseCounter(const QString& doprava, const std::optional<QString>& alias,
                                   qint64 limit) {
    std::optional<Cursor> own;
    Cursor* table = nullptr;
    if (alias && !alias->trimmed().isEmpty()) {
        table = &workAreas::get(alias->trimmed());
        if (table->atEnd())
            return std::nullopt;
    } else {
        own = openTable(skdopr::table, "doprava");
        if (!own->seek(doprava))
            return std::nullopt;
        table = &*own;
    }
    // Another workstation holds the row only while it takes its own number: it is waited for as a writer
    // waits for its turn, and no longer, so that a stuck holder does not stall this one for good.
    const Lock held = Lock::row(*table, session().yk_max_tran);
    if (!held)
        throw Error(
            QString("Přepravu %1 právě upravuje jiný uživatel. Číslo zásilky nebylo přiděleno, zkuste "
                    "to znovu.")
                .arg((*table)[skdopr::doprava]));
    GuardedTransaction transaction(table->database());
    table->refresh();
    Record row = table->record();
    const qint64 next = row[skdopr::lzasil].toInt64() + 1;
    if (next > limit)
        throw Error(QString("Čísla zásilek přepravy %1 jsou vyčerpána.").arg(row[skdopr::doprava]));
    row.set(skdopr::lzasil, Decimal(next));
    MainEdit(*table, row);
    transaction.commit();
    return Raised{next, row[skdopr::stopzasil].toInt64(), row[skdopr::predpona].trimmed(),
                  row[skdopr::pripona].trimmed()};
}

} // namespace

QString ZVYS_LZASIL(const QString& doprava, const std::optional<QString>& alias) {
    const std::optional<Raised> raised = raiseCounter(doprava, alias, std::numeric_limits<qint64>::max());
    if (!raised)
        return {};
    // The number is given out also past the end of the series: the user was warned in time.
    if (raised->stop != 0 && raised->stop - raised->number < 50)
        prompter().ask(
            {.text = QString("Zbývá k dispozici posledních %1 čísel.").arg(raised->stop - raised->number),
             .title = "Informace"});
    return raised->prefix + QString::number(raised->number) + raised->suffix;
}

QString PROFI_BALIK(const QString& doprava, const std::optional<QString>& alias) {
    const std::optional<Raised> raised = raiseCounter(doprava, alias, nineDigits);
    if (!raised)
        return {};
    return raised->prefix + QString("%1").arg(raised->number, 9, 10, QChar(u'0')) +
           QString::number(POSTKONTROL(raised->number)) + raised->suffix;
}

int POSTKONTROL(qint64 number) {
    static constexpr int weights[]{1, 8, 6, 4, 2, 3, 5, 9, 7};
    const QString digits = QString("%1").arg(number % (nineDigits + 1), 9, 10, QChar(u'0'));
    int sum = 0;
    for (int index = 0; index < 9; ++index)
        sum += digits[index].digitValue() * weights[index];
    const int remainder = sum % 11;
    return remainder == 0 ? 5 : remainder == 1 ? 0 : 11 - remainder;
}

Decimal parcelPrice(const Decimal& weight) {
    static const std::pair<int, int> prices[]{
        {2, 52},  {3, 54},  {4, 57},   {5, 60},   {6, 64},   {7, 67},   {8, 71},   {9, 76},   {10, 81},
        {12, 87}, {14, 93}, {16, 100}, {18, 107}, {20, 116}, {22, 125}, {24, 135}, {26, 146}, {28, 156},
    };
    for (const auto& [upTo, price] : prices) {
        if (weight <= upTo)
            return price;
    }
    return 167;
}

Decimal PROFI_CENA(EditedDocument& doc) {
    const std::optional<Record> partner = headerPartner(doc);
    if (!partner || (*partner)[obprtn::okm] == 0 || !doc.isNew() || !doc.hasCopies())
        return 0;
    const Unit& unit = doc.unit();
    Cursor stock = unit.open(skrohb::table, "cislopz");
    Cursor packed = unit.open(skbpol::table, "cislozb");
    Cursor parcels = unit.open(skbali::table, "idbaliku");
    std::set<QString> counted;
    Decimal total;
    for (const Record& item : doc.items().clone().all()) {
        if (item[skpzhb::typ] != u"SK")
            continue;
        for (const Record& row : stock.startingWith(item[skpzhb::cislopz])) {
            if (row[skrohb::cislozb].isEmpty() || !row[skrohb::cislouc].isEmpty())
                continue;
            for (const Record& line : packed.startingWith(row[skrohb::cislozb])) {
                if (!counted.insert(line[skbpol::idbaliku]).second)
                    continue;
                const Decimal weight = parcels.seek(line[skbpol::idbaliku]) ? parcels[skbali::hmotnost] : 0;
                total += parcelPrice(weight);
            }
        }
    }
    return total;
}

} // namespace tavelorn
