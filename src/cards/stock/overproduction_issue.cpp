/*
 * Issues cards held in stock to an order from sections of rows, some under serial numbers and some
 * by item alone. Taking a serial number or code fills the row's stock, and the quantity typed is
 * held against that figure. On save, takenRows flattens the filled rows into one list,
 * rowsCanBeIssued checks it against stock read afresh, and lineToRewrite decides for each row
 * whether an open order line is replaced or a new one added.
 */
#include "cards/stock/overproduction_issue.h"

#include "cards/entry/stock_items.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"

#include <map>
#include <set>

namespace tavelorn {
namespace {

constexpr int beyondStockRefusal = 650;
constexpr int negativeRefusal = 651;

const QString quantityMask = "999999";
const QString whiteCards = R"(ALLTRIM(KOMODITA) == "KARTY")";

/// What a location holds of an item under one serial number.
Decimal serialStock(const Unit& unit, const QString& location, const QString& code, const QString& serial) {
    // A serial number without a stock record counts as zero stock, so a positive quantity of it is
    // refused.
    Cursor states = unit.open(skstsc::table, "lcislo");
    return states.seek(location, code, serial) ? Decimal(states[skstsc::stav]) : Decimal();
}

/// An issue line of the order that nothing has been used of yet, so that an issue may take its place.
bool isOpenIssue(const Record& line, const QString& location, const QString& code) {
    // The line's own location and code are trimmed here, so the arguments must come without
    // padding or nothing matches.
    return line[skpzhb::typ] == u"SK" && !line[skpzhb::hlav] && !line[skpzhb::skstr] &&
           !line[skpzhb::zruseno] && QString(line[skpzhb::lokace]).trimmed() == location &&
           QString(line[skpzhb::kod]).trimmed() == code && line[skpzhb::mnozuc].isZero();
}

} // namespace

stkorvanadpvyd::stkorvanadpvyd(const EntryCall& call)
    : stkorvabase(call,
                  {.caption = "Výdej z nadprodukce", .lokace = "01", .skartlok = "ZK", .smena = false}) {
    // The sections copy their items in the body, when nad1_ to nad4_ already hold their initial
    // values. The suffix keeps the control names apart: "I" gives "vydI1" to "vydI3", "z" gives
    // "vydz1" to "vydz3".
    first_ = {nad1_, false, "I", {}};
    waste_ = {nad2_, false, "II", {}};
    customer_ = {nad4_, true, "z", {}};
}

QString stkorvanadpvyd::locationOf(const SerialSection& section) const {
    return section.atCardStock ? skartlok() : lokace();
}

Layout stkorvanadpvyd::entries() {
    const auto stock = [](const QString& name, Decimal& value) -> TextBox& {
        return field(name, value).mask(quantityMask).width(9).readOnly(true);
    };
    const Row headings = columnHeadings({"Stav", "Výdej"});
    return Row{
        Column{serialGroup("Nadprodukce I.", first_), serialGroup("Nadprodukce Odpad", waste_)},
        Column{
            serialGroup("Zákaznické karty", customer_),
            Group{"Reklamní karty",
                  Form{headings,
                       {nad3_, stock("stavIII1", advertising_.stav), issueField("vydIII1", advertising_)}}},
            Group{
                "Bílé karty",
                Form{
                    columnHeadings({"Kód", "", "Stav", "Výdej"}),
                    {"", field("bk", bk_).upper().length(15).width(16).validIfModified([this] {
                         return takeWhiteCards();
                     }),
                     button("bkbtn", "...", [this] { pickWhiteCards("Číselník zásob"); }).withoutValidation(),
                     stock("stavbk", white_.stav), issueField("vydbk", white_)}}},
        },
    };
}

Layout stkorvanadpvyd::serialGroup(const QString& caption, SerialSection& section) {
    std::vector<Row> rows{columnHeadings({"Číslo zakázky", "Stav", "Výdej"})};
    for (int index = 0; index < serialRows; ++index) {
        // The callbacks below keep references to the section and this row, so both must be members
        // of the window. nuluj refills the array in place, which leaves those references good.
        Issue& row = section.rows[index];
        const QString suffix = section.suffix + QString::number(index + 1);
        rows.push_back(Row{
            QString::number(index + 1) + ".",
            field("zak" + suffix, row.zak).upper().length(32).width(24).valid([this, &section, &row] {
                return takeSerial(section, row);
            }),
            field("stav" + suffix, row.stav).mask(quantityMask).width(9).readOnly(true),
            issueField("vyd" + suffix, row),
        });
    }
    return Group{caption, Form(rows)};
}

TextBox& stkorvanadpvyd::issueField(const QString& name, Issue& row) {
    // The limit is the stock last read into the row, zero until a serial number or code is taken.
    // With a stock of 40, a quantity of 41 stops with 650 and -1 with 651.
    return field(name, row.vyd).mask(quantityMask).width(9).valid([&row]() -> Verdict {
        if (row.vyd > row.stav) {
            stop(beyondStockRefusal);
            return false;
        }
        if (row.vyd < 0) {
            stop(negativeRefusal);
            return false;
        }
        return true;
    });
}

Verdict stkorvanadpvyd::takeSerial(const SerialSection& section, Issue& row) {
    // Cleared first, so that an empty or unknown serial number does not keep the stock of the one
    // typed before. An unknown one is accepted here, but its stock of zero then refuses a positive
    // quantity.
    row.stav = 0;
    const QString typed = row.zak.trimmed();
    if (typed.isEmpty())
        return true;
    Cursor states = unit().open(skstsc::table, "lcislo");
    for (const Record& state : states.startingWith(locationOf(section), section.kod, Prefix{typed})) {
        // The cards go out under the serial number found, not under the start of it that was typed.
        row.zak = QString(state[skstsc::scislo]).trimmed();
        row.stav = state[skstsc::stav];
        // Only the first match counts: if both AB10 and AB12 begin with a typed AB1, the one the
        // cursor meets first is taken.
        break;
    }
    return true;
}

Verdict stkorvanadpvyd::takeWhiteCards() {
    white_.stav = 0;
    if (bk_.trimmed().isEmpty())
        return true;
    if (const std::optional<Record> card = stockItem(unit(), bk_)) {
        // The code is replaced by the one on the stock card, which the later stock reading and the
        // comparison with order lines then use.
        bk_ = QString((*card)[skcisl::kod]).trimmed();
        white_.stav = stockFigures(unit(), lokace(), bk_).actual;
        return true;
    }
    showStockItems(unit(), control("bk"),
                   {.caption = "Číselník zboží", .filter = whiteCards, .location = lokace()});
    // The list has been opened on the field, and false keeps the user there until a known code or
    // none stands in it.
    return false;
}

void stkorvanadpvyd::pickWhiteCards(const QString& caption) {
    Control& code = control("bk");
    code.setFocus();
    showStockItems(unit(), code, {.caption = caption, .filter = whiteCards, .location = lokace()});
}

void stkorvanadpvyd::nuluj() {
    for (SerialSection* section : {&first_, &waste_, &customer_})
        section->rows.fill(Issue{});
    advertising_ = white_ = Issue{};
    bk_.clear();
    // The advertising item is fixed, so no typed code would ever fetch its stock; it is read here
    // instead. The other rows start at zero and get theirs once a serial number or code is taken.
    if (stockItem(unit(), nad3_))
        advertising_.stav = stockFigures(unit(), lokace(), nad3_).actual;
}

void stkorvanadpvyd::plndata() {
    nuluj();
}

// A row counts only with a quantity and, where it has one to fill in, a serial number or code; the
// others are left out without a message. Negative quantities are kept, so that rowsCanBeIssued can
// refuse them. Each row carries the name of its quantity control, to which the focus returns on a
// refusal.
std::vector<stkorvanadpvyd::Taken> stkorvanadpvyd::takenRows() const {
    std::vector<Taken> taken;
    for (const SerialSection* section : {&first_, &waste_}) {
        for (int index = 0; index < serialRows; ++index) {
            const Issue& row = section->rows[index];
            if (!row.zak.trimmed().isEmpty() && !row.vyd.isZero())
                taken.push_back({section->kod, locationOf(*section), row.zak.trimmed(), row.vyd,
                                 "vyd" + section->suffix + QString::number(index + 1)});
        }
    }
    // The empty serial number marks an item counted by location alone; rowsCanBeIssued and
    // lineToRewrite both choose their way by it.
    if (!advertising_.vyd.isZero())
        taken.push_back({nad3_, lokace(), {}, advertising_.vyd, "vydIII1"});
    if (!bk_.trimmed().isEmpty() && !white_.vyd.isZero())
        taken.push_back({bk_.trimmed(), lokace(), {}, white_.vyd, "vydbk"});
    for (int index = 0; index < serialRows; ++index) {
        const Issue& row = customer_.rows[index];
        if (!row.zak.trimmed().isEmpty() && !row.vyd.isZero())
            taken.push_back({customer_.kod, locationOf(customer_), row.zak.trimmed(), row.vyd,
                             "vydz" + QString::number(index + 1)});
    }
    return taken;
}

bool stkorvanadpvyd::rowsCanBeIssued(const std::vector<Taken>& taken) {
    // Two rows of one serial number are each within its stock when typed, but not always together.
    std::map<QStringList, Decimal> issued;
    for (const Taken& row : taken) {
        if (!stockItem(unit(), row.kod))
            continue;
        // The key holds the location too, so the same item in two places is summed apart. Rows
        // without a serial number share an empty one, so the advertising item typed again as white
        // cards adds to the advertising row.
        Decimal& together = issued[{row.lokace, row.kod, row.zak}];
        together += row.vyd;
        const Decimal stock = row.zak.isEmpty() ? stockFigures(unit(), row.lokace, row.kod).actual
                                                : serialStock(unit(), row.lokace, row.kod, row.zak);
        // With 100 in stock and rows of 60 and 50, the first passes and the second brings the sum
        // to 110, so the second is refused and gets the focus.
        if (row.vyd < 0 || together > stock) {
            stop(row.vyd < 0 ? negativeRefusal : beyondStockRefusal);
            control(row.control).setFocus();
            return false;
        }
    }
    return true;
}

QString stkorvanadpvyd::lineToRewrite(const Taken& row) const {
    const QString order = this->order().text();
    Cursor lines = unit().open(skpzhb::table, "cislopz");
    // Without a serial number, the first open line of the same item and location will do.
    if (row.zak.isEmpty()) {
        for (const Record& line : lines.startingWith(Prefix{order})) {
            if (isOpenIssue(line, row.lokace, row.kod))
                return line[skpzhb::cislopz];
        }
        return {};
    }
    // Only the line that the serial number was issued on: another line of the item belongs to another batch.
    for (const Record& serial : unit().open(skschb::table, "cislopz").startingWith(Prefix{order})) {
        if (serial[skschb::zruseno] || serial[skschb::skstr] ||
            QString(serial[skschb::lokace]).trimmed() != row.lokace ||
            QString(serial[skschb::kod]).trimmed() != row.kod ||
            QString(serial[skschb::scislo]).trimmed() != row.zak)
            continue;
        // The serial record leads to its order line by the shared key. If that line is no longer
        // open, the search goes on to the next record of the same serial number.
        if (lines.seek(QString(serial[skschb::cislopz])) && isOpenIssue(lines.record(), row.lokace, row.kod))
            return lines[skpzhb::cislopz];
    }
    return {};
}

bool stkorvanadpvyd::uloz() {
    const std::vector<Taken> taken = takenRows();
    if (!rowsCanBeIssued(taken))
        return false;
    // With nothing to issue, the save counts as done and nothing is stored.
    if (taken.empty())
        return true;
    OperationSave save = prepareSave();
    // The callback refers to the local list, so it must run before uloz returns.
    save.lines = [this, &taken](OrderLines& lines) {
        // Two rows of one serial number may find the same line. With 30 and 20, the first rewrites
        // it and the second goes in with an empty key, as a line of its own, so that both
        // quantities stand.
        std::set<QString> rewritten;
        for (const Taken& row : taken) {
            QString key = lineToRewrite(row);
            // A line rewritten once in this save is not rewritten again by the next row.
            if (!key.isEmpty() && !rewritten.insert(key).second)
                key.clear();
            lines.addStockCards(row.kod, row.vyd, row.lokace, row.zak, key);
        }
    };
    return store(save);
}

} // namespace tavelorn
