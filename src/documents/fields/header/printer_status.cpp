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
    /// Up to the first blank, or nothing when no blank follows.
    QString word() const {
        const qsizetype blank = rest_.indexOf(u' ');
        return blank < 0 ? QString() : rest_.left(blank);
    }

private:
    QString rest_;
};

Decimal number(const QString& text) {
    return czech::leadingNumber(text.trimmed());
}

} // namespace

std::optional<PrinterReading> readPrinterStatus(const QString& report) {
    const QString first = "PRINTER SN:";
    if (!report.startsWith(first, Qt::CaseInsensitive))
        return std::nullopt;
    ReportWalk walk(report);
    PrinterReading reading;
    // Taking a value leaves it in the rest: the serial number stands before "AT".
    if (walk.past(first))
        reading.vcislo = walk.word().trimmed();
    if (walk.past("AT"))
        reading.datum = czech::parseDateTime(walk.line()).value_or(DateTime());
    if (walk.past("TYPE:"))
        reading.typ = walk.line();
    if (walk.past("MSG IN LIB:")) {
        const QString pair = walk.line();
        const qsizetype slash = pair.indexOf(u'/');
        reading.libzpravy = number(slash < 0 ? pair : pair.left(slash));
        reading.libcelkem = slash < 0 ? Decimal() : number(pair.mid(slash + 1));
    }
    if (walk.past("TOTAL HOUR COUNTER:"))
        reading.hodcelkem = number(walk.word());
    if (walk.past("ACTIVE HOUR COUNTER:"))
        reading.hodaktiv = number(walk.word());
    if (walk.past("TOTAL PRINT COUNTER:"))
        reading.tiskcelkem = number(walk.word());
    return reading;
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
    const std::optional<PrinterReading> reading = readPrinterStatus(clipboardText());
    if (!reading) {
        prompter().ask({.text = "V Clipboardu nejsou potřebná data.", .title = "Informace"});
        return;
    }
    storePrinterReading(unit_, doklad, *reading);
    prompter().ask({.text = "Data načtena.", .title = "Informace"});
}

} // namespace tavelorn
