#include "documents/fields/header/printer_status.h"

#include "core/access/rights.h"
#include "core/writes/row_writes.h"
#include "handles/szconf.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/values/czech.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// The report read key by key: each key is sought after the one before, and its value begins the rest.
class ReportWalk {
public:
    explicit ReportWalk(const QString& report) : rest_(report) {}

    /// Moves past the key; false, staying where it is, when there is none.
    bool past(const QString& key) {
        const qsizetype at = rest_.indexOf(key, 0, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        rest_ = rest_.mid(at + key.size()).trimmed();
        return true;
    }
    /// To the end of its line; the clipboard of this system ends lines by a line feed too.
    QString line() const {
        const qsizetype end = rest_.indexOf(QRegularExpression("[\r\n]"));
        return (end < 0 ? rest_ : rest_.left(end)).trimmed();
    }
    /// Up to the first blank; a counter that ends its line or the report is read all the same.
    QString word() const {
        const QString text = line();
        const qsizetype blank = text.indexOf(u' ');
        return blank < 0 ? text : text.left(blank);
    }

private:
    QString rest_;
};

Decimal number(const QString& text) {
    return czech::leadingNumber(text.trimmed());
}

} // namespace

PrinterStatus readPrinterStatus(const QString& report) {
    const QString first = "PRINTER SN:";
    if (!report.startsWith(first, Qt::CaseInsensitive))
        return {.fault = "V Clipboardu nejsou potřebná data."};
    ReportWalk walk(report);
    // A reading with a counter of nothing would stand in the printer's history as a true one.
    const auto missing = [](const QString& key) {
        return PrinterStatus{.fault = QString("Zpráva tiskárny ve schránce je neúplná: chybí v ní „%1“. Nic "
                                              "nebylo uloženo.")
                                          .arg(key.chopped(key.endsWith(u':') ? 1 : 0))};
    };
    PrinterReading reading;
    // Taking a value leaves it in the rest: the serial number stands before "AT".
    walk.past(first);
    reading.vcislo = walk.word().trimmed();
    if (!walk.past("AT"))
        return missing("AT");
    const std::optional<DateTime> time = czech::parseDateTime(walk.line());
    if (!time || time->isEmpty())
        return {.fault =
                    QString("Čas zprávy tiskárny „%1“ nelze přečíst. Nic nebylo uloženo.").arg(walk.line())};
    reading.datum = *time;
    if (!walk.past("TYPE:"))
        return missing("TYPE:");
    reading.typ = walk.line();
    if (!walk.past("MSG IN LIB:"))
        return missing("MSG IN LIB:");
    const QString pair = walk.line();
    const qsizetype slash = pair.indexOf(u'/');
    reading.libzpravy = number(slash < 0 ? pair : pair.left(slash));
    reading.libcelkem = slash < 0 ? Decimal() : number(pair.mid(slash + 1));
    const std::pair<const char*, Decimal*> counters[] = {{"TOTAL HOUR COUNTER:", &reading.hodcelkem},
                                                         {"ACTIVE HOUR COUNTER:", &reading.hodaktiv},
                                                         {"TOTAL PRINT COUNTER:", &reading.tiskcelkem}};
    for (const auto& [key, counter] : counters) {
        if (!walk.past(key))
            return missing(key);
        *counter = number(walk.word());
    }
    return {.reading = reading};
}

void storePrinterReading(const Unit& unit, const DocumentNumber& doklad, const PrinterReading& reading) {
    Cursor readings = unit.open(szconf::table, "doklad");
    const QString key = doklad.text();
    if (readings.locate([&](const Record& row) {
            return row[szconf::doklad] == key && row[szconf::datum] == reading.datum;
        })) {
        Record replaced = readings.record();
        replaced.set(szconf::doklad, key.toLower());
        stampChanged(replaced);
        readings.update(replaced);
    }
    Record row = readings.newRecord();
    row.set({{szconf::doklad, key},
             {szconf::vcislo, reading.vcislo},
             {szconf::datum, reading.datum},
             {szconf::typ, reading.typ},
             {szconf::libzpravy, reading.libzpravy},
             {szconf::libcelkem, reading.libcelkem},
             {szconf::hodcelkem, reading.hodcelkem},
             {szconf::hodaktiv, reading.hodaktiv},
             {szconf::tiskcelkem, reading.tiskcelkem}});
    stampCreated(row);
    readings.insert(row);
}

dokkelmconf::dokkelmconf(Unit unit, std::function<DocumentNumber()> document)
    : unit_(std::move(unit)), document_(std::move(document)) {
    setName("kelmconf");
    setCaption("Načíst konfiguraci");
    setVisible([this] { return Ispris("SZCONFBUT", placeOf(unit_)); });
}

void dokkelmconf::click() {
    const DocumentNumber doklad = document_();
    if (const QString function = IsprisText("SZCONFFCE", placeOf(unit_)).trimmed(); !function.isEmpty()) {
        registry().call(function, {Value(doklad)});
        return;
    }
    const PrinterStatus status = readPrinterStatus(clipboardText());
    if (!status.reading) {
        prompter().ask({.text = status.fault, .title = "Informace"});
        return;
    }
    storePrinterReading(unit_, doklad, *status.reading);
    prompter().ask({.text = "Data načtena.", .title = "Informace"});
}

} // namespace tavelorn
