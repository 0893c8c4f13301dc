/*
 * Issues surplus cards from stock for a stated reason: three groups of jobs named by serial number
 * and one row of white cards named by code, saved together as one internal issue. Checking a job
 * or code field fills in the stock beside it, and issueField holds the quantity against that
 * figure. save then calls canIssue, which reads the stock again and adds up rows that draw on the
 * same pieces, before it drafts the lines.
 */
#include "cards/tools/overproduction_tool.h"

#include "cards/entry/stock_items.h"
#include "cards/tools/tool_documents.h"
#include "core/messages.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skstsc.h"
#include "platform/forms/forms.h"

#include <map>

namespace tavelorn {
namespace {

constexpr int beyondStockMessage = 650;
constexpr int negativeMessage = 651;
constexpr int noReasonMessage = 114;

const QString quantityMask = "999999";
const QString whiteCards = R"(ALLTRIM(KOMODITA) == "KARTY")";
const QString plant = "KORVADINE";

Decimal serialStock(const Unit& unit, const QString& location, const QString& code, const QString& serial) {
    Cursor states = unit.open(skstsc::table, "lcislo");
    return states.seek(location, code, serial) ? Decimal(states[skstsc::stav]) : Decimal();
}

} // namespace

korvanadpid::korvanadpid(const QString& name) : mainform("Výdej z nadprodukce", name) {}

// The limit is the figure shown in the row, as takeJob or takeWhiteCards left it, so this check
// sees neither the other rows nor a later change of the stock. canIssue covers both.
TextBox& korvanadpid::issueField(const QString& name, Issue& row) {
    return field(name, row.vyd).mask(quantityMask).width(9).valid([&row]() -> Verdict {
        if (row.vyd > row.stav) {
            Chyba("KORVA", beyondStockMessage);
            return false;
        }
        if (row.vyd < 0) {
            Chyba("KORVA", negativeMessage);
            return false;
        }
        return true;
    });
}

Layout korvanadpid::groupOf(const QString& caption, Group& group) {
    std::vector<Row> rows{{"", label("Číslo zakázky"), label("Stav"), label("Výdej")}};
    for (int index = 0; index < rowsOfAGroup; ++index) {
        Issue& row = group.rows[index];
        // The group's suffix and the row's number, counted from 1, make the control names unique.
        // canIssue builds the same names to put the focus on a refused quantity, so the two must
        // change together.
        const QString suffix = group.suffix + QString::number(index + 1);
        rows.push_back(Row{
            QString::number(index + 1) + ".",
            field("zak" + suffix, row.zak).upper().length(32).width(24).valid([this, &group, &row] {
                return takeJob(group, row);
            }),
            field("stav" + suffix, row.stav).mask(quantityMask).width(9).readOnly(true),
            issueField("vyd" + suffix, row),
        });
    }
    return tavelorn::Group{caption, Form(rows)};
}

Layout korvanadpid::layout() {
    return Column{
        Row{Column{groupOf("Nadprodukce I.", first_), groupOf("Nadprodukce II.", second_)},
            Column{groupOf("Zákaznické karty", customer_),
                   tavelorn::Group{"Bílé karty",
                                   Form{{"", label("Kód"), label("Stav"), label("Výdej")},
                                        {"", field("bk", bk_).upper().length(15).width(16).validIfModified([this] {
                                             return takeWhiteCards();
                                         }),
                                         button("bkbtn", "...", [this] { pickWhiteCards(); }).withoutValidation(),
                                         field("stavbk", white_.stav).mask(quantityMask).width(9).readOnly(true),
                                         issueField("vydbk", white_)}}}}},
        Form{{"\\<Důvod", field("popis", popis_).length(150).width(60)}},
        Buttons{spacer(), button("konec", "\\<Zavřít", [this] { close(false); }).asCancel().withoutValidation(),
                button("uloz", "\\<Uložit", [this] { save(); })},
    };
}

// Completes a typed start to the first serial number found under it: with 1234 and 1235 in stock,
// 123 becomes 1234. When none matches, the text stays as typed and the stock shows 0. The field
// passes either way, and a quantity typed in such a row is what gets refused.
Verdict korvanadpid::takeJob(const Group& group, Issue& row) {
    row.stav = 0;
    Cursor states = Unit::current().open(skstsc::table, "lcislo");
    for (const Record& state : states.startingWith(group.location, group.kod, Prefix{row.zak.trimmed()})) {
        // The cards go out under the whole serial number found, not under the start that was typed.
        row.zak = state[skstsc::scislo].trimmed();
        row.stav = state[skstsc::stav];
        break;
    }
    return true;
}

Verdict korvanadpid::takeWhiteCards() {
    // Set to 0 first, so that an empty or unknown code does not keep the stock of the item before
    // it.
    white_.stav = 0;
    if (bk_.trimmed().isEmpty())
        return true;
    if (const std::optional<Record> card = stockItem(Unit::current(), bk_)) {
        bk_ = (*card)[skcisl::kod].trimmed();
        white_.stav = stockFigures(Unit::current(), lokace_, bk_).actual;
        return true;
    }
    showStockItems(Unit::current(), control("bk"),
                   {.caption = "Číselník zboží", .filter = whiteCards, .location = lokace_});
    return false;
}

void korvanadpid::pickWhiteCards() {
    Control& code = control("bk");
    code.setFocus();
    showStockItems(Unit::current(), code, {.caption = "Číselník zásob", .filter = whiteCards, .location = lokace_});
}

bool korvanadpid::canIssue() {
    const Unit stock = Unit::current();
    // Totals by location, code and serial number, so rows that name the same job share one limit:
    // with 10 held, rows of 6 and 5 each pass alone, but the second brings the total to 11 and is
    // refused.
    std::map<QStringList, Decimal> together;
    const auto fits = [&](const QString& location, const QString& code, const QString& serial,
                          const Decimal& quantity, const QString& control) {
        Decimal& taken = together[{location, code, serial}];
        taken += quantity;
        // White cards come without a serial number and are measured by the item's whole stock at
        // the location.
        const Decimal held = serial.isEmpty() ? stockFigures(stock, location, code).actual
                                              : serialStock(stock, location, code, serial);
        if (quantity >= 0 && taken <= held)
            return true;
        Chyba("KORVA", quantity < 0 ? negativeMessage : beyondStockMessage);
        this->control(control).setFocus();
        return false;
    };
    for (const Group* group : {&first_, &second_, &customer_}) {
        for (int index = 0; index < rowsOfAGroup; ++index) {
            const Issue& row = group->rows[index];
            if (!row.zak.trimmed().isEmpty() && !row.vyd.isZero() &&
                !fits(group->location, group->kod, row.zak.trimmed(), row.vyd,
                      "vyd" + group->suffix + QString::number(index + 1)))
                return false;
        }
    }
    return bk_.trimmed().isEmpty() || white_.vyd.isZero() ||
           fits(lokace_, bk_.trimmed(), {}, white_.vyd, "vydbk");
}

void korvanadpid::save() {
    if (popis_.trimmed().isEmpty()) {
        Chyba("KORVA", noReasonMessage);
        return;
    }
    if (!canIssue())
        return;
    // The header takes lokace_, while each line below names its own location, since a group has
    // one of its own.
    IssueDraft draft{.partner = plant, .text = popis_.trimmed(), .location = lokace_};
    for (const Group* group : {&first_, &second_, &customer_}) {
        for (const Issue& row : group->rows) {
            // Rows are picked by the same test as in canIssue, so a line is drafted only for a row
            // that was checked; a change to one test needs the same change in the other.
            if (!row.zak.trimmed().isEmpty() && !row.vyd.isZero())
                draft.lines.push_back({group->kod, row.vyd, group->description, group->location, row.zak.trimmed()});
        }
    }
    if (!bk_.trimmed().isEmpty() && !white_.vyd.isZero())
        draft.lines.push_back({bk_.trimmed(), white_.vyd, "Bílé karty", lokace_, {}});
    if (saveInternalIssue(draft).saved())
        close(true);
}

} // namespace tavelorn
