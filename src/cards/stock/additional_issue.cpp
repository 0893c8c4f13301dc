#include "cards/stock/additional_issue.h"

#include "cards/entry/stock_items.h"
#include "cards/stock/card_rows.h"
#include "core/access/rights.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skstsc.h"
#include "handles/sypohb.h"

#include <map>

namespace tavelorn {
namespace {

/// The order's issue lines of stock, in the order of their keys.
std::vector<Record> issueLines(const Unit& unit, const DocumentNumber& order) {
    std::vector<Record> lines;
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (item[skpzhb::typ] == u"SK" && !item[skpzhb::skstr] && !item[skpzhb::hlav] &&
            !item[skpzhb::zruseno])
            lines.push_back(item);
    }
    return lines;
}

} // namespace

QString jobOfSerial(const QString& serial) {
    QString job = serial.trimmed();
    constexpr int dateWidth = 12; // "(dd.mm.yyyy)"
    if (job.size() > dateWidth && job.endsWith(u')')) {
        const QStringView date = QStringView(job).right(dateWidth);
        if (date[0] == u'(' && date[3] == u'.' && date[6] == u'.')
            job.chop(dateWidth);
    }
    return job.trimmed();
}

stkorvadata3::stkorvadata3(const EntryCall& call)
    : CardIssueWindow(call, {.caption = "Dovýdej karet", .smena = false}) {}

Layout stkorvadata3::entries() {
    Form rows{
        columnHeadings({{"Sklad pro výdej karet", 24},
                        {"Vydané karty", 25},
                        {"K dispozici", 10},
                        {"Vydat", 13},
                        {"Zakázka", 30}}),
        withJob(0),
        withJob(1),
        withJob(2),
    };
    return rows;
}

Row stkorvadata3::withJob(int index) {
    Row fields = cardRow(index, QString::number(index + 1) + ".");
    fields.add(field(cardRowNames(index).zak, rows_[index].zak).length(30).width(26).valid([this, index] {
        return takeJob(index);
    }));
    return fields;
}

void stkorvadata3::findAvailable(CardRow& row, bool expected) const {
    row.stavk = 0;
    const std::optional<Record> card = stockItem(unit(), row.karty);
    if (!card)
        return;
    if (!(*card)[skcisl::serno]) {
        row.stavk = stockFigures(unit(), row.lokace, row.karty).actual;
        return;
    }
    Cursor states = unit().open(skstsc::table, "lcislo");
    for (const Record& state : states.startingWith(row.lokace, row.karty, Prefix{row.zak.trimmed()})) {
        // The cards go out under the serial number found, not under the start of it that was typed.
        row.zak = QString(state[skstsc::scislo]).trimmed();
        row.stavk = state[skstsc::stav];
        const Decimal coming = state[skstsc::objstav];
        if (expected && coming > 0 && Ispris("DATISPRIJ", placeOf(unit())))
            row.stavk += coming;
        return;
    }
}

Verdict stkorvadata3::takeCode(int index) {
    CardRow& row = rows_[index];
    if (row.karty.trimmed().isEmpty())
        return true;
    if (!stockItem(unit(), row.karty)) {
        pickCards(index, "Číselník zboží");
        return false;
    }
    findAvailable(row, true);
    row.mkarty = 0;
    return true;
}

Verdict stkorvadata3::takeJob(int index) {
    findAvailable(rows_[index]);
    return true;
}

void stkorvadata3::nuluj() {
    rows_.fill(CardRow{});
}

void stkorvadata3::plndata() {
    nuluj();
    const std::vector<Record> lines = issueLines(unit(), order());
    const QString job = jobOfSerial(dokldata()[sypohb::vcislo]);
    for (int index = 0; index < rowCount; ++index) {
        CardRow& row = rows_[index];
        if (index < int(lines.size())) {
            row.lokace = lines[index][skpzhb::lokace];
            row.karty = QString(lines[index][skpzhb::kod]).trimmed();
        }
        row.zak = job;
        findAvailable(row);
    }
}

bool stkorvadata3::rowsCanBeIssued() {
    std::map<QStringList, Decimal> issued;
    for (int index = 0; index < rowCount; ++index) {
        CardRow& row = rows_[index];
        if (row.mkarty.isZero() || !stockItem(unit(), row.karty))
            continue;
        // The location or the job may have changed since the quantity was typed; and the cards only expected
        // on the serial number cannot go out at once: an issue beyond the stock would stay undelivered.
        findAvailable(row);
        // The row goes out of what the rows before it left of the same stock.
        Decimal& earlier = issued[{row.lokace, row.karty.trimmed(), row.zak}];
        CardRow left = row;
        left.stavk -= earlier;
        earlier += row.mkarty;
        if (const int refusal = cardQuantityRefusal(left)) {
            stop(refusal);
            // From the row's first field the user may mend its location, its job or its quantity.
            control(cardRowNames(index).lokace).setFocus();
            return false;
        }
    }
    return true;
}

bool stkorvadata3::uloz() {
    if (!rowsCanBeIssued())
        return false;
    OperationSave save = prepareSave();
    save.lines = [this](OrderLines& lines) {
        for (int index = rowCount - 1; index >= 0; --index) {
            const CardRow& row = rows_[index];
            lines.addJobCards(row.karty, row.mkarty, row.lokace, row.zak);
        }
    };
    save.deliversAtOnce = true;
    return store(save);
}

} // namespace tavelorn
