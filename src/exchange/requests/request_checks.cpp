/*
 * Writes and verifies fixed-width lines about stock request items. On the way out,
 * writeRequestChecks picks the items and requestCheckLine lays each one out; on the way in,
 * checkRequests cuts a line at the same columns, lets seekItem find the matching item and reports
 * quantities that differ. Both directions share one layout, so a change to it has to be made on
 * both sides at once. EXPKONTPZ and IMPKONTRPZ settle the file and tell the user of failures.
 */
#include "exchange/requests/request_checks.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "exchange/documents/document_import.h"
#include "exchange/documents/import_run.h"
#include "handles/skpzhb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

// The last two fields start at 12 + 8 = 20 and 20 + 12 = 32, which checkRequests gives as plain
// numbers, so they must move with these widths.
constexpr int documentWidth = 12, itemWidth = 8, quantityWidth = 12;

Unit stockUnit(Database& firm, const QString& set) {
    return Unit(firm, Sets{.documents = set, .stock = set, .items = set, .accounting = set});
}

// The quantity loses its decimal point: 1.5 becomes 1500, padded on the left to 12 characters, and
// thousandthsIn divides by 1000 again.
QString thousandths(Decimal quantity) {
    return QString::number((quantity * 1000).rounded(0).toInt64()).rightJustified(quantityWidth, u' ');
}

/// Nine digits before the decimal comma in three groups, with leading zeros, and three decimals.
QString reportNumber(Decimal value) {
    // Worked in whole thousandths, with the sign put back at the end: -1234.5 gives -1234500, is
    // split into 1234 and 500, and reads -000 001 234,500.
    const qint64 scaled = (value * 1000).rounded(0).toInt64();
    const qint64 whole = std::abs(scaled) / 1000, part = std::abs(scaled) % 1000;
    const QString digits = zeroPadded(whole, 9);
    return (scaled < 0 ? "-" : "") + digits.left(3) + " " + digits.mid(3, 3) + " " + digits.mid(6, 3) + "," +
           zeroPadded(part, 3);
}

// Gives no value when the column holds no number; checkRequests then counts the quantity as zero.
std::optional<Decimal> thousandthsIn(const QString& line, int from) {
    const std::optional<Decimal> read = Decimal::parse(line.mid(from, quantityWidth).trimmed());
    return read ? std::optional(*read / 1000) : std::nullopt;
}

/// Puts `items` on the request item that a line of the check file names. It is first the item of this
/// installation under the key as the line gives it. Otherwise the document is the copy received from the
/// sender, or one of ours that the sender received from here; an item that the sender wrote with 10000 added
/// keeps its own number in the copy that an import made.
bool seekItem(Database& firm, Cursor& items, Cursor& received, const QString& document,
              const QString& number) {
    // A hit leaves items on the row, and checkRequests reads the quantities from there.
    if (items.seek(padded(document, documentWidth) + number))
        return true;
    const DocumentNumber named(document.trimmed());
    QString local;
    if (received.seek(named)) {
        local = padded(received[sypohb::doklad].text(), documentWidth);
    } else if (const std::optional<Unit> unit = Unit::of(firm, named);
               unit && isOwnDocumentReturning(*unit, named)) {
        local = padded(document, documentWidth);
    } else {
        return false;
    }
    // With item number 00010003 the second try looks for 00000003; numbers up to 10000 have no
    // second try.
    const qint64 itemNumber = number.toLongLong();
    return items.seek(local + number) ||
           (itemNumber > 10000 && items.seek(local + zeroPadded(itemNumber - 10000, itemWidth)));
}

} // namespace

// An item with an empty cislopr goes out with 10000 added, so 00000003 is written as 00010003, a
// form that seekItem can turn back. With cislopr filled in, the number in the item's own key is
// used as it stands.
QString requestCheckLine(const QString& document, const Record& item) {
    const QString key = item[skpzhb::cislopz];
    const QString number = key.mid(documentWidth, itemWidth);
    const QString itemNumber = !item[skpzhb::cislopr].trimmed().isEmpty()
                                   ? number
                                   : zeroPadded(number.trimmed().toLongLong() + 10000, itemWidth);
    return padded(document, documentWidth) + padded(itemNumber, itemWidth) + thousandths(item[skpzhb::mnoz]) +
           thousandths(item[skpzhb::dodano]);
}

void writeRequestChecks(Database& firm, const QString& stockSet, const QString& location,
                        const QString& file) {
    const Unit stock = stockUnit(firm, stockSet);
    Cursor headers = stock.open(sypohb::table, "doklad");
    QString lines;
    for (const Record& item : stock.open(skpzhb::table).all()) {
        // An empty location lets items of every location through, since every text begins with it.
        if (item[skpzhb::typ] != u"SK" || !item[skpzhb::lokace].startsWith(location))
            continue;
        // The first 12 characters of the item key are its document number; an item without a
        // header is left out, as the header supplies the number to write.
        if (!headers.seek(DocumentNumber(item[skpzhb::cislopz].left(documentWidth).trimmed())))
            continue;
        const QString sent = headers[sypohb::exdoklad].text();
        lines += requestCheckLine(sent.isEmpty() ? headers[sypohb::doklad].text() : sent, item) + "\r\n";
    }
    writeText(file, lines);
}

bool checkRequests(Database& firm, const QString& stockSet, const QString& file) {
    const QString report = asFolder(firm.folder()) + "KONPZIMP.TXT";
    // The heading is written before the input is read, so a failed check still replaces the
    // earlier report. It has no line end, because each difference starts with its own.
    writeText(report,
              "\r\nKontrola importů dat " + czech::dateTime(Clock::now()) + "\r\n" + QString(37, u'-'));
    QString text;
    try {
        text = readText(file);
    } catch (const Error&) {
        return false;
    }
    const Unit stock = stockUnit(firm, stockSet);
    Cursor items = stock.open(skpzhb::table, "cislopz");
    Cursor received = stock.open(sypohb::table, "exdoklad");
    const QStringList lines = text.split("\r\n");
    sybott progress("Kontrola pohybů", int(lines.size()));
    QString differences;
    for (QString line : lines) {
        progress.advance();
        line = line.left(1024);
        if (line.trimmed().isEmpty())
            continue;
        const QString document = line.left(documentWidth), number = line.mid(documentWidth, itemWidth);
        const Decimal quantity = thousandthsIn(line, 20).value_or(Decimal());
        const Decimal delivered = thousandthsIn(line, 32).value_or(Decimal());
        const bool found = seekItem(firm, items, received, document, number);
        const Decimal mnoz = found ? items[skpzhb::mnoz] : Decimal();
        const Decimal mnpovo = found ? items[skpzhb::mnpovo] : Decimal();
        // A line without an item counts as a difference even when its quantities are zero; only
        // the document number given here is exempt. The delivered quantity, written from dodano,
        // is held against mnpovo.
        const bool differs = found ? mnoz != quantity || mnpovo != delivered : document != u"ID0100000000";
        if (!differs)
            continue;
        differences += "\r\nDoklad " + document + ", ID " + number + ", Množství má být " +
                       reportNumber(quantity) + " je " + reportNumber(mnoz) + ", Dodáno má být " +
                       reportNumber(delivered) + " je " + reportNumber(mnpovo);
    }
    appendText(report, differences);
    return true;
}

bool EXPKONTPZ(const QString& location, const QString& file) {
    QString path = file.trimmed();
    if (path.isEmpty()) {
        const QString folder = userRow()[sylusk::pathexp].trimmed();
        const Date today = Clock::today();
        // Location 01 on 5 March gives ST010305.YKP.
        path = (folder.isEmpty() ? asFolder(startFolder()) : asFolder(folder)) + "ST" + location.trimmed() +
               zeroPadded(today.month(), 2) + zeroPadded(today.day(), 2) + ".YKP";
    }
    try {
        writeRequestChecks(session().firm(), session().gskakt, location.trimmed(), path);
    } catch (const Error&) {
        prompter().ask(
            {.text = "Nepodařilo se vytvořit soubor.\n" + path, .title = "Chyba", .icon = MessageIcon::Stop});
    }
    // A failed write is shown to the user and not passed on to the caller, who gets true in either
    // case.
    return true;
}

bool IMPKONTRPZ(const QString& file) {
    const std::optional<QString> chosen = chooseImportFile(file.trimmed(), "Kontrola požadavků", "YKP");
    if (!chosen)
        return true;
    if (!checkRequests(session().firm(), session().gskakt, *chosen))
        prompter().ask({.text = "Kontrola nebyla provedena.\nNepodařilo se zpracovat soubor\n" + *chosen,
                        .title = "Chyba",
                        .icon = MessageIcon::Stop});
    return true;
}

} // namespace tavelorn
