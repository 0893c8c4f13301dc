#include "cards/stock/additional_issue.h"

#include "cards/entry/stock_items.h"
#include "core/access/rights.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstsc.h"
#include "handles/sypohb.h"

#include <map>

namespace tavelorn {
namespace {

constexpr int negativeRefusal = 60;
constexpr int beyondStockRefusal = 61;

const QString quantityMask = "9999999";
/// Cards of a job, and those that a customer keeps with the plant.
const QString cardItems = R"(INLIST(ALLTRIM(KOMODITA), "KARTY", "EVIDENCE"))";

/// The controls of a row of cards.
struct RowControls {
    const char* lokace;
    const char* karty;
    const char* vyber;
    const char* stavk;
    const char* mkarty;
    const char* zak;
};

constexpr RowControls rowControls[stkorvadata3::rowCount]{
    {"lokace", "karty", "vyber", "stavk", "mkarty", "zak"},
    {"lokace1", "karty1", "vyber1", "stavk1", "mkarty1", "zak1"},
    {"lokace2", "karty2", "vyber2", "stavk2", "mkarty2", "zak2"},
};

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
    : stkorvabase(call, {.caption = "Dovýdej karet", .smena = false}) {}

Layout stkorvadata3::entries() {
    const auto heading = [](const char* text, int width) -> Label& { return label(text).width(width); };
    Form rows{
        {"", heading("Sklad pro výdej karet", 24), heading("Vydané karty", 25), heading("K dispozici", 10),
         heading("Vydat", 13), heading("Zakázka", 30)},
        cardRow(0),
        cardRow(1),
        cardRow(2),
    };
    return rows;
}

Row stkorvadata3::cardRow(int index) {
    CardRow& row = rows_[index];
    const RowControls& named = rowControls[index];
    return Row{
        QString::number(index + 1) + ".",
        field<ComboBox>(named.lokace, row.lokace).items([this] { return locations(); }).width(22),
        field(named.karty, row.karty).upper().length(15).width(16).validIfModified([this, index] {
            return takeCode(index);
        }),
        button(named.vyber, "...", [this, index] { pickCards(index, "Číselník zásob"); }).withoutValidation(),
        field(named.stavk, row.stavk).mask(quantityMask).width(10).readOnly(true),
        field(named.mkarty, row.mkarty).mask(quantityMask).width(10).valid([this, index] {
            return checkQuantity(index);
        }),
        field(named.zak, row.zak).length(32).width(26).valid([this, index] { return takeJob(index); }),
    };
}

Items stkorvadata3::locations() const {
    Cursor rows = unit().open(skjelo::table, "lokace");
    rows.setTest([](const Record& row) {
        return row[skjelo::uzzamek].trimmed().isEmpty() && row[skjelo::exsoubor].trimmed().isEmpty();
    });
    return Items::of(rows, {skjelo::lokace, skjelo::loknazev});
}

void stkorvadata3::pickCards(int index, const QString& caption) {
    Control& code = control(rowControls[index].karty);
    code.setFocus();
    showStockItems(unit(), code, {.caption = caption, .filter = cardItems, .location = rows_[index].lokace});
}

void stkorvadata3::findAvailable(CardRow& row) const {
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
        const Decimal expected = state[skstsc::objstav];
        if (expected > 0 && Ispris("DATISPRIJ", placeOf(unit())))
            row.stavk += expected;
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
    findAvailable(row);
    row.mkarty = 0;
    return true;
}

Verdict stkorvadata3::takeJob(int index) {
    findAvailable(rows_[index]);
    return true;
}

Verdict stkorvadata3::checkQuantity(int index) {
    const CardRow& row = rows_[index];
    if (row.mkarty < 0) {
        stop(negativeRefusal);
        return false;
    }
    if (!row.mkarty.isZero() && row.mkarty > row.stavk) {
        stop(beyondStockRefusal);
        return false;
    }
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
        // The location or the job may have changed since the quantity was typed.
        findAvailable(row);
        Decimal& together = issued[{row.lokace, row.karty.trimmed(), row.zak}];
        together += row.mkarty;
        if (row.mkarty < 0 || together > row.stavk) {
            stop(row.mkarty < 0 ? negativeRefusal : beyondStockRefusal);
            // From the row's first field the user may mend its location, its job or its quantity.
            control(rowControls[index].lokace).setFocus();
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
