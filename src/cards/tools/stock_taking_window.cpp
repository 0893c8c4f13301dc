/*
 * Runs four stock-taking windows through one shared flow. Leaving the location field builds the
 * list, the user enters the counts, and `run` checks the entries, books the write-off and closes
 * the window. What differs between the windows lies in a `Kind`: captions, an audit name, a
 * function that makes the list and one that writes it off. The derived classes shown here only
 * fill in that `Kind`, mostly with functions from stock_taking.
 */
#include "cards/tools/stock_taking_window.h"

#include "cards/tools/counted_rows.h"
#include "cards/tools/write_off.h"
#include "core/context/working_date_scope.h"
#include "core/messages.h"
#include "platform/forms/forms.h"

namespace tavelorn {
namespace {

constexpr int badRangeMessage = 111;
constexpr int noLocationMessage = 112;

// These are beginnings of item codes. They have to cover the thinners as well as the inks, because
// `takeScreenInks` looks for thinners only among the listed items.
const QStringList screenInks{"04S", "06S", "04I", "04N", "06I"};

} // namespace

// The base class is initialised before the members, so the caption is read before `kind` is moved
// from.
StockTakingWindow::StockTakingWindow(const QString& name, Kind kind)
    : mainform(kind.caption, name), kind_(std::move(kind)), list_(countedRows()) {}

Layout StockTakingWindow::layout() {
    std::vector<Row> fields{
        {kind_.fromCaption, field("oddata", oddata_)},
        {"\\<do data", field("dodata", dodata_)},
        {"Skladová \\<lokace", field("lokace", lokace_).upper().length(2).left([this] { relist(); })},
    };
    // Fields added by a derived window follow the three shared ones.
    for (Row& more : moreFields())
        fields.push_back(std::move(more));
    return Column{
        Form(fields),
        grid("bcmy").over(list_).lines(12).columns(countedColumns()),
        Buttons{spacer(), button("Command2", "\\<Provést", [this] { run(); }),
                button("Command1", "S\\<končit", [this] { close(); }).asCancel().withoutValidation()},
    };
}

bool StockTakingWindow::init() {
    return true;
}

void StockTakingWindow::relist() {
    // The rows are replaced as a whole, so counts entered in the former list go with them when the
    // location field is left again.
    list_ = countedRows(kind_.listFor(Unit::current(), lokace_.trimmed(), dodata_));
    refresh();
}

void StockTakingWindow::run() {
    // The first day has to lie before the last, so a range of a single day is refused. The second
    // test applies only to kinds that demand a first day.
    if (!(oddata_ < dodata_) || (kind_.needsFirstDay && oddata_.isEmpty())) {
        Chyba("KORVA", badRangeMessage);
        return;
    }
    if (lokace_.trimmed().isEmpty()) {
        Chyba("KORVA", noLocationMessage);
        return;
    }
    // Asked after the shared checks and before the audit entry, so a refusal here leaves nothing
    // written.
    if (!accepts())
        return;
    // The entry is made before the write-off starts. A kind with an empty `auditKind` makes none.
    if (!kind_.auditKind.isEmpty())
        appendWriteOffAudit(kind_.auditKind, oddata_, dodata_, lokace_.trimmed());
    {
        // The working date is changed for this block alone: the object is destroyed at its end,
        // before the window closes.
        const WorkingDateScope booking(writeOffDate(oddata_, dodata_));
        kind_.writeOff(Unit::current(), countedItems(list_), {oddata_, dodata_, lokace_.trimmed()});
    }
    close();
}

// The list shows what the location holds now, so the day handed to `listFor` is ignored.
korvaciplep::korvaciplep(const QString& name)
    : StockTakingWindow(name, {.caption = "Rozpouštění lepidel pro čipovku",
                               .fromCaption = "\\<Rozpustit barvy od data",
                               .listFor = [](const Unit& stock, const QString& location,
                                             Date) { return presentStock(stock, location); },
                               .writeOff = dissolveOverChipLine}) {}

// The list holds the stock at the end of the last day, narrowed to the codes in `screenInks`.
// `takeScreenInks` tells the user about a refused assembly itself, so its result is not used here.
korvasibarvy::korvasibarvy(const QString& name)
    : StockTakingWindow(name, {.caption = "Inventura SITO barev",
                               .fromCaption = "\\<Rozpustit barvy od data",
                               .auditKind = "ODPIS SITO",
                               .listFor =
                                   [](const Unit& stock, const QString& location, Date to) {
                                       return stockAtDay(stock, location, to, [](const QString& code) {
                                           return std::ranges::any_of(
                                               screenInks, [&](const QString& ink) { return code.startsWith(ink); });
                                       });
                                   },
                               .writeOff = [](const Unit& stock, const CountedList& list,
                                              const Period& period) { takeScreenInks(stock, list, period); }}) {}

// Without a list for the location every item counts; otherwise a code has to begin with one of the
// listed entries. The file is read again each time the list is made, so a change to it takes
// effect once the location field is left again.
dvinvlatky::dvinvlatky(const QString& name)
    : StockTakingWindow(name, {.caption = "Inventura materiálu",
                               .fromCaption = "\\<Rozpustit materiál od data",
                               .auditKind = "ODPIS SITO",
                               .listFor =
                                   [](const Unit& stock, const QString& location, Date to) {
                                       const std::optional<QStringList> codes = materialCodes(location);
                                       return stockAtDay(stock, location, to, [&](const QString& code) {
                                           return !codes || std::ranges::any_of(*codes, [&](const QString& listed) {
                                                      return code.startsWith(listed);
                                                  });
                                       });
                                   },
                               .writeOff = takeMaterial}) {}

namespace {

/// The glues of a glue stock-taking, read again each time its list is made.
StockTakingWindow::Kind glueStockTaking() {
    // Both functions below share this one list, so the write-off uses the same code beginnings
    // that chose the rows. If the file is missing, the codes read last stay in force, or 06NL when
    // none have been read yet.
    auto glues = std::make_shared<QStringList>(QStringList{"06NL"});
    return {.caption = "Inventura lepidel",
            .fromCaption = "\\<Rozpustit lepidla od data",
            .auditKind = "ODPIS ČIPOVKA",
            .listFor =
                [glues](const Unit& stock, const QString& location, Date to) {
                    if (const std::optional<QStringList> read = readGlueCodes())
                        *glues = *read;
                    return stockAtDay(stock, location, to,
                                      [&](const QString& code) { return !glueOf(code, *glues).isEmpty(); });
                },
            .writeOff = [glues](const Unit& stock, const CountedList& list,
                                const Period& period) { takeGlues(stock, list, *glues, period); }};
}

} // namespace

korvacilep::korvacilep(const QString& name) : StockTakingWindow(name, glueStockTaking()) {}

} // namespace tavelorn
