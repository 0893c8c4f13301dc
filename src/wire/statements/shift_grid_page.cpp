/*
 * Carries a shift between its stored rows and a grid of lines. load() fills the grid from the
 * rows, each line keeping its order number and row ID in DOKLAD and ID; save() later reads those
 * two to choose between making an order and keeping one. save() checks all the lines and the wage
 * sum first and then writes line by line, so a stop midway leaves the earlier lines stored and
 * marked so in the grid. Code that moves lines_ itself raises quiet_ first, so that followLine()
 * ignores the move.
 */
#include "wire/statements/shift_grid_page.h"

#include "core/messages.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "handles/vykazy.h"
#include "platform/forms/forms.h"
#include "wire/statements/cancellation.h"
#include "wire/statements/page_rows.h"
#include "wire/statements/page_spinner.h"
#include "wire/statements/statement_rows.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {
namespace {

// The two bookkeeping fields are added here for all the grid pages; saveLine() depends on both
// being in a line.
Cursor makeLines(std::vector<FieldDefinition> fields) {
    fields.push_back(FieldDefinition::parse("DOKLAD", "C 12"));
    fields.push_back(FieldDefinition::parse("ID", "N 10"));
    return makePageRows(std::move(fields), ShiftGridPage::lineCount);
}

bool hasOrder(const Record& line) {
    return !line.value("DOKLAD").text().trimmed().isEmpty();
}

// An ID of 0 makes writeStatement() append a row instead of rewriting one.
int idOf(const Record& line) {
    return line.value("ID").as<Decimal>().toInt();
}

} // namespace

ShiftGridPage::ShiftGridPage(qvt02& window, std::vector<FieldDefinition> fields)
    : StatementPage(window), lines_(makeLines(std::move(fields))) {}

// A machine of blanks alone counts as none; the line's own is answered untrimmed.
QString ShiftGridPage::machineOf(const Record& line) const {
    const QString own = line.value("STROJ").text();
    return own.trimmed().isEmpty() ? window().header().stroj : own;
}

Layout ShiftGridPage::hours() {
    const auto spinner = [](const QString& name, Decimal& value) -> Control& {
        // The step is divided as Decimal, since 1 / 4 in integers would be 0.
        return pageSpinner(field<Spinner>(name, value), 24, Decimal(1) / 4, "99.99");
    };
    return Row{Form{{"Mzda Ú.(h)", spinner("mu", mu_)}, {"Mzda Č.(h)", spinner("mc", mc_)}},
               Form{{"Přesčas Ú. (h)", spinner("pu", pu_)}, {"Přesčas Č.(h)", spinner("pc", pc_)}}, spacer()};
}

Layout ShiftGridPage::layout() {
    return Column{grid("seznam")
                      .over(lines_)
                      .lines(lineCount)
                      .columns(columns())
                      .rowChanged([this] { followLine(); })
                      .stretch(1),
                  hours()};
}

void ShiftGridPage::followLine() {
    if (quiet_ || lines_.atEnd())
        return;
    const RecordNumber now = lines_.recordNumber();
    if (remembered_ != 0 && remembered_ != now) {
        // The look back goes through a clone, so the grid's own cursor stays on the line the user
        // chose.
        Cursor left = lines_.clone();
        if (left.goTo(remembered_) && !left.isDeleted()) {
            const Record line = left.record();
            // Set before lineLeft(), so that a row change raised from there does not report the
            // same line again.
            remembered_ = now;
            lineLeft(line);
            return;
        }
    }
    remembered_ = now;
}

/// The shift of the opened row: every row of the plant with its worker, date and shift, in the order they
/// were saved, at most a grid's worth.
void ShiftGridPage::load(const Record& row) {
    // Filling moves the cursor through the lines, which must not pass for the user leaving them.
    quiet_ = true;
    blankLines();
    std::optional<Cursor> rows = openStatements(type());
    bool first = true;
    if (rows) {
        lines_.top();
        for (const Record& saved : rows->startingWith(row.value("PROVOZ").text())) {
            // The index gives the rows by plant alone; worker, date and shift are compared here,
            // and rows with ID 0 are no statements to reopen.
            if (saved.value("ID").as<Decimal>().isZero() || saved.value("TAZEC") != row.value("TAZEC") ||
                saved.value("DATUM") != row.value("DATUM") || saved.value("SMENA") != row.value("SMENA"))
                continue;
            if (lines_.atEnd())
                break;
            Changes fields = lineOf(saved);
            // These two tie the line to its stored row and order; without them the next save would
            // append a second row and make a second order.
            fields.push_back(Change::named("DOKLAD", saved.value("DOKLAD")));
            fields.push_back(Change::named("ID", saved.value("ID")));
            lines_.update(fields);
            // save() puts the hours on one row and zero on the others, so they are read from the
            // first match and not summed.
            if (first) {
                mu_ = saved.value("MUH").as<Decimal>();
                mc_ = saved.value("MCH").as<Decimal>();
                pu_ = saved.value("PUH").as<Decimal>();
                pc_ = saved.value("PCH").as<Decimal>();
                first = false;
            }
            lines_.next();
        }
    }
    lines_.top();
    remembered_ = 0;
    quiet_ = false;
}

// Prices the lines that have a quantity and adds up their wages; `why` keeps the reason of the
// first line without a price. The plant must have a production unit, so save() calls this after
// mayWriteStatement().
std::optional<Decimal> ShiftGridPage::wageSumOf(const std::vector<Record>& lines, QString& why) const {
    const Unit unit = productionUnit(window().plant()).value();
    std::vector<std::optional<Decimal>> wages;
    for (const Record& line : lines) {
        const Decimal quantity = line.value("MNOZ").as<Decimal>();
        if (quantity.isZero())
            continue;
        const PieceRate rate = urci_qvt_cenu(unit, rateArguments(line));
        if (!rate.price && why.isEmpty())
            why = rate.missing;
        wages.push_back(pieceRateWage(quantity, rate));
    }
    return wageSum(wages);
}

// Refusals come before the first write: the header, then each counted line, then the wage
// question. After that each line is stored on its own, and a failure ends the save with the lines
// before it already stored.
bool ShiftGridPage::save() {
    qvt02& w = window();
    // This also refreshes the window's plant from the header, which the steps below read.
    if (!w.mayWriteStatement())
        return false;
    std::vector<Record> all;
    std::vector<RecordNumber> numbers;
    // Lines are copied with their record numbers through a clone; saveLine() later uses the number
    // to find the line again.
    Cursor reading = lines_.clone();
    for (bool more = reading.top(); more; more = reading.next()) {
        all.push_back(reading.record());
        numbers.push_back(reading.recordNumber());
    }
    for (size_t at = 0; at < all.size(); ++at) {
        if (counts(all[at]) && refuses(all[at], int(at) + 1))
            return false;
    }
    // The wage question is asked just for a plant whose typrez is filled.
    if (!w.plant().typrez.trimmed().isEmpty()) {
        QString why;
        const std::optional<Decimal> sum = wageSumOf(all, why);
        if (!confirmWageSum(sum, why))
            return false;
    }
    bool hoursWritten = false;
    for (size_t at = 0; at < all.size(); ++at) {
        if (!counts(all[at]))
            continue;
        // The first counted line carries the hours. When a save stops at the third line and is
        // repeated, the first one is rewritten with them again, so they still stand once.
        if (!saveLine(all[at], numbers[at], !hoursWritten))
            return false;
        hoursWritten = true;
    }
    quiet_ = true;
    blankLines();
    quiet_ = false;
    if (clearsHours())
        mu_ = mc_ = pu_ = pc_ = 0;
    w.clearOrderNumber();
    if (w.zaznam() > 0)
        w.closeAfterCorrection();
    return true;
}

bool ShiftGridPage::saveLine(const Record& line, RecordNumber at, bool carriesHours) {
    qvt02& w = window();
    // Decided before anything is written, since a successful save fills in DOKLAD.
    const bool kept = hasOrder(line);
    // A reopened line may now make another product, whose card is offered as for a new line.
    offerCard(line);
    Changes fields = w.headerFields();
    for (Change& each : fields) {
        // The header's machine is replaced in place, so that STROJ does not stand twice among the
        // changes.
        if (each.field == u"STROJ")
            each = Change::named("STROJ", machineOf(line));
    }
    const Changes own = rowFields(line, kept);
    fields.insert(fields.end(), own.begin(), own.end());
    const Decimal none;
    // The hours are written on a line without them too, as zero, so that a rewritten row does not
    // keep older ones.
    fields.insert(fields.end(), {Change::named("MUH", carriesHours ? mu_ : none),
                                 Change::named("MCH", carriesHours ? mc_ : none),
                                 Change::named("PUH", carriesHours ? pu_ : none),
                                 Change::named("PCH", carriesHours ? pc_ : none)});
    // A loaded line rewrites its own row, also when its order was refused before; it is never appended again.
    int id = idOf(line);
    if (kept)
        return saveKept(line, id, fields);
    // The row is stored with its order, which it names, or neither is.
    const OrderSave saved = saveOperationOrder(orderOf(line), [&](const DocumentNumber& number) {
        // Runs once the order's number is known. A StorageError from writeStatement() passes on to
        // saveOperationOrder() instead of being told here, and `id` is captured by reference
        // because the grid line needs the final ID below.
        Changes row = fields;
        row.push_back(Change::named("DOKLAD", number));
        id = writeStatement(type(), id, row);
    });
    if (!saved.checked || saved.number.isEmpty())
        return false;
    // The line is saved: should a later line stop the save, saving again rewrites this one's row.
    Cursor written = lines_.clone();
    // Found by record number, because the grid may stand on another line.
    written.goTo(at);
    written.update({Change::named("DOKLAD", saved.number), Change::named("ID", Decimal(id))});
    return true;
}

/// A saved line's order is rewritten with its row, in one transaction, or opened as it stands for the user to
/// edit. An order removed meanwhile leaves the row alone to be rewritten.
bool ShiftGridPage::saveKept(const Record& line, int id, const Changes& fields) {
    const DocumentNumber order(line.value("DOKLAD").text().trimmed());
    if (!orderStands(window().plant(), order)) {
        // With the order gone the row is still stored and the user told, and the line counts as
        // saved.
        if (!storeStatement(type(), id, fields))
            return false;
        Chyba("SYMODS", 1);
        return true;
    }
    if (rewritesOrder()) {
        const OrderSave saved = correctOperationOrder(
            order, orderOf(line), [&](const DocumentNumber&) { writeStatement(type(), id, fields); });
        return saved.checked && !saved.number.isEmpty();
    }
    if (!storeStatement(type(), id, fields))
        return false;
    // The order stays in its own window, in editing and locked for the user, until the user closes it.
    const std::shared_ptr<Window> opened = openDocument(order);
    // The cast gives null for a window of another kind, which is then left as opened; a document
    // already in editing is not switched again.
    if (auto* document = dynamic_cast<basedoklad*>(opened.get()); document && !document->editace())
        document->dokledit();
    return true;
}

// Walks the whole grid and so moves the cursor: callers raise quiet_ before it.
void ShiftGridPage::blankLines() {
    for (bool more = lines_.top(); more; more = lines_.next())
        emptyRow(lines_);
    // The grid keeps its twenty lines, also after a line was cancelled.
    for (int count = lines_.clone().all().count(); count < lineCount; ++count)
        lines_.insert(Changes{});
    lines_.top();
    remembered_ = 0;
}

void ShiftGridPage::cancelLine() {
    if (lines_.atEnd())
        return;
    const int id = idOf(line());
    // A line with no stored row is just taken out of the grid; a stored one stays there if its
    // cancellation fails.
    if (id > 0 && !cancelStatement(type(), id))
        return;
    quiet_ = true;
    lines_.remove();
    // After the last line there is no next one, so the cursor goes back to the top.
    if (!lines_.next())
        lines_.top();
    remembered_ = 0;
    quiet_ = false;
}

} // namespace tavelorn
