/*
 * Turns one request document into an order file and keeps a log of what went out. EXPPOZADAVKU
 * asks for the two inputs and passes them to eximnavi, which does the checking, settles folder and
 * extension, and calls ExpPozad to build the text, log the items and write the file. The log rows
 * are what eximnavi later looks up to notice a repeated export. ExpPozad does not check the
 * document itself, so it relies on its caller for that.
 */
#include "exchange/requests/request_export.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/syeist.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

/// A quote would end the field that holds it, so a text gives it up for the letter the ordering system
/// takes in its place.
QString field(const QString& text) {
    // An empty text still gives a pair of quotes, which keeps the fields after it in their places.
    return "\"" + QString(text.trimmed()).replace(u'"', u'ń') + "\"";
}

QString number(Decimal value) {
    return "\"" + value.toString() + "\"";
}

QString dayMonthYear(const Date& date) {
    // 2 January 2026 gives 020126; an empty date gives an empty text.
    return date.isEmpty()
               ? QString()
               : zeroPadded(date.day(), 2) + zeroPadded(date.month(), 2) + zeroPadded(date.year() % 100, 2);
}

// The sum of the four quantities decides whether ExpPozad writes the item, and is also the
// quantity written.
Decimal requested(const Record& item) {
    return item[skpzhb::mnobje] + item[skpzhb::mnreze] + item[skpzhb::mnblok] + item[skpzhb::mnpovo];
}

// Fields have no names in the file, only places, so the empty ones must stay and a new one cannot
// be put between them without shifting the rest. The creator fills two places.
QString headerLine(const Record& firm, const Record& header, const QString& document) {
    const QString creator = field(header[sypohb::zadaval]);
    return QStringList{field(firm[symain::ackod]),
                       field(document),
                       creator,
                       field({}),
                       field(firm[symain::prnazev]),
                       field({}),
                       field(firm[symain::prulice]),
                       field({}),
                       field(firm[symain::prmesto]),
                       creator,
                       field(firm[symain::prpsc]),
                       field({}),
                       field({})}
        .join(u',');
}

// The components cursor must be ordered by cislopz, because the rows are found with the item key
// as a prefix. Cancelled components and those of zero quantity give no line.
QStringList componentLines(const Unit& unit, Cursor& components, const QString& itemKey) {
    Cursor goods = unit.open(skcisl::table, "kod");
    Cursor work = unit.open(vkcisl::table, "kod");
    QStringList lines;
    for (const Record& component : components.startingWith(itemKey)) {
        if (component[skkomp::mnoz].isZero() || component[skkomp::zruseno])
            continue;
        const bool stock = component[skkomp::typ] == u"SK";
        Cursor& list = stock ? goods : work;
        const bool known = list.seek(component[skkomp::kod]);
        // The two number ranges keep stock and other components apart: detno 3 becomes 10003 for
        // stock and 20003 otherwise. Both tables are read through one reference, so text and unit
        // are taken by column name; a code missing from its table still gives a line, with those
        // two fields empty.
        lines << QStringList{field("."),
                             number(Decimal((stock ? 10000 : 20000) + component[skkomp::detno])),
                             field(stock ? "1" : "2"),
                             field(component[skkomp::kod]),
                             field(known ? list.record().value("POPIS").text() : QString()),
                             field({}),
                             number(component[skkomp::mnoz]),
                             field(known ? list.record().value("MJEDN").text() : QString())}
                     .join(u',');
    }
    return lines;
}

// EXPPOZADAVKU passes the number as typed text, while other callers may pass a numeric value. Text
// that is no whole number counts as 0.
int exportNumberOf(const Value& value) {
    return value.is(ValueType::Text) ? value.text().trimmed().toInt() : value.as<int>();
}

} // namespace

// Exchange code AB, export 7 and extension 200 give OAB-007.200.
QString requestFileName(const QString& firmCode, int exportNumber, const QString& extension) {
    return "O" + firmCode.trimmed() + "-" + zeroPadded(exportNumber, 3) + "." + extension.trimmed();
}

QString ExpPozad(const Unit& unit, const QString& document, int exportNumber, const QString& folder,
                 const QString& extension) {
    const Record firm = workAreas::get("main").record();
    Cursor headers = unit.open(sypohb::table, "doklad");
    headers.seek(DocumentNumber(document));
    const Record header = headers.record();
    const QString name = requestFileName(firm[symain::ackod], exportNumber, extension);
    Cursor components = unit.open(skkomp::table, "cislopz");
    Cursor log = unit.open(syeist::table);
    QString text = headerLine(firm, header, document) + "\r\n";
    int written = 0;
    for (const Record& item :
         unit.open(skpzhb::table, "cislopz").startingWith(Prefix{padded(document, 12)})) {
        if (item[skpzhb::typ] != u"SK" || requested(item).isZero() || item[skpzhb::zruseno])
            continue;
        // Only written items are counted, so a skipped one leaves no gap: the first two lines are
        // numbered 10000 and 20000.
        ++written;
        const QString key = item[skpzhb::cislopz];
        const bool assembled = components.seek(Prefix{key});
        text += "\r\n" + QStringList{field(":"),
                                     number(Decimal(written * 10000)),
                                     field("2"),
                                     field(item[skpzhb::kod]),
                                     field(item[skpzhb::popis]),
                                     field({}),
                                     number(requested(item)),
                                     field(item[skpzhb::mjedn]),
                                     field(dayMonthYear(item[skpzhb::datusk])),
                                     field(assembled ? key : QString()),
                                     field({})}
                             .join(u',');
        for (const QString& line : componentLines(unit, components, key))
            text += "\r\n" + line;
        const DateTime now = Clock::now();
        // The row is kept under the full item key, which begins with the document number; eximnavi
        // searches the log by that beginning.
        log.insert(Changes{{syeist::cislopz, key},
                           {syeist::kod, item[skpzhb::kod]},
                           {syeist::datum, now.date()},
                           {syeist::cas, czech::time(now)},
                           {syeist::prkod, header[sypohb::prkod]},
                           {syeist::soubor, name},
                           {syeist::stav, 1},
                           {syeist::export_, true}},
                   WriteContext(unit));
    }
    const QString path = asFolder(folder) + name;
    writeBytes(path, encode(text, CodePage::Cp852));
    const Scope lent{{"soubor", path}};
    Chyba("EXPORT", 9);
    return path;
}

int eximnavi(const QString& document, const Value& exportNumber) {
    // The export number is looked at before the document, so without one even an unknown document
    // answers 0.
    if (exportNumber.isEmpty())
        return 0;
    const QString number = document.trimmed().toUpper();
    if (number.isEmpty())
        return int(RequestExportRefusal::NoDocument);
    Database& firm = session().firm();
    // A number such as AB01000012 is looked up as module AB and then as set 01. The order of the
    // checks decides which refusal is told when several apply.
    if (!firm.open(symods::table.inSet("00"), "kod").seek(number.left(2)))
        return int(RequestExportRefusal::NoModule);
    const std::optional<Unit> unit = Unit::find(firm, number.left(2), number.mid(2, 2));
    if (!unit || number.size() < 4)
        return int(RequestExportRefusal::NoUnit);
    Cursor headers = unit->open(sypohb::table, "doklad");
    if (!headers.seek(DocumentNumber(number)))
        return int(RequestExportRefusal::NoHeader);
    Cursor partners = unit->open(obprtn::table, "partner");
    // The extension is the partner's obor; an unknown partner or an empty obor gives 200. The
    // search has to stand first in the condition, since the row may be read only after a hit.
    const QString extension = partners.seek(headers[sypohb::prno], headers[sypohb::prkod]) &&
                                      !partners[obprtn::obor].trimmed().isEmpty()
                                  ? partners[obprtn::obor].trimmed()
                                  : QString("200");
    // A log row for this document means that it went out before; declining to repeat it answers 0
    // and is no refusal.
    if (unit->open(syeist::table, "cislopz").seek(Prefix{number})) {
        const Scope lent{{"doklad", number}};
        if (!Chyba("EXPORT", 6))
            return 0;
    }
    // This asks only for some item row. ExpPozad may still pass over all of them, and the file
    // then holds just the header line.
    if (!unit->open(skpzhb::table, "cislopz").seek(Prefix{padded(number, 12)}))
        return int(RequestExportRefusal::NoRequestItem);
    QString folder = userRow()[sylusk::pathexp].trimmed();
    if (folder.isEmpty()) {
        const std::optional<QString> chosen =
            prompter().askPath({.kind = FileRequest::Folder, .title = "Adresář pro export"});
        if (!chosen || chosen->isEmpty())
            return 0;
        folder = *chosen;
    }
    ExpPozad(*unit, number, exportNumberOf(exportNumber), folder, extension);
    return 0;
}

void EXPPOZADAVKU() {
    const std::optional<QString> document =
        prompter().askLine({.prompt = "Číslo dokladu:", .title = "Export požadavku"});
    if (!document)
        return;
    const std::optional<QString> exportNumber =
        prompter().askLine({.prompt = "Číslo exportu:", .title = "Export požadavku"});
    if (!exportNumber || exportNumber->trimmed().isEmpty())
        return;
    const int result = eximnavi(*document, exportNumber->trimmed());
    // The refusal code serves as the message number, so the values of RequestExportRefusal have to
    // stay in step with the EXPPOZ messages.
    if (result != 0) {
        const Scope lent{{"doklad", document->trimmed().toUpper()}};
        Chyba("EXPPOZ", result);
    }
}

bool EXPCENY(const QString&) {
    return true;
}

} // namespace tavelorn
