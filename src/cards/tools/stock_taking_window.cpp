#include "cards/tools/stock_taking_window.h"

#include "cards/tools/write_off.h"
#include "core/context/working_date_scope.h"
#include "core/messages.h"
#include "platform/forms/forms.h"
#include "platform/tables/database.h"

namespace tavelorn {
namespace {

constexpr int badRangeMessage = 111;
constexpr int noLocationMessage = 112;

namespace listed {
constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> popis{"POPIS"};
constexpr Field<Decimal> stav{"STAV"};
constexpr Field<Decimal> skut{"SKUT"};
constexpr Field<Decimal> pock{"POCK"};
} // namespace listed

Cursor emptyList() {
    Cursor list = makeScratchTable({FieldDefinition::parse("KOD", "C 15"), FieldDefinition::parse("POPIS", "C 50"),
                             FieldDefinition::parse("STAV", "N 12,3"), FieldDefinition::parse("SKUT", "N 12,3"),
                             FieldDefinition::parse("POCK", "N 12,0")},
                            {{.name = "KOD", .key = "KOD"}});
    list.orderBy("KOD");
    return list;
}

const QStringList screenInks{"04S", "06S", "04I", "04N", "06I"};

} // namespace

StockTakingWindow::StockTakingWindow(const QString& name, Kind kind)
    : mainform(kind.caption, name), kind_(std::move(kind)), list_(emptyList()) {}

Layout StockTakingWindow::layout() {
    std::vector<Row> fields{
        {kind_.fromCaption, field("oddata", oddata_)},
        {"\\<do data", field("dodata", dodata_)},
        {"Skladová \\<lokace", field("lokace", lokace_).upper().length(2).left([this] { relist(); })},
    };
    for (Row& more : moreFields())
        fields.push_back(std::move(more));
    return Column{
        Form(fields),
        grid("bcmy").over(list_).lines(12).columns({
            column("Kód", listed::kod).width(15),
            column("Popis", listed::popis).width(36).stretched(),
            column("Stav", listed::stav).width(12),
            column("Skutečnost", listed::skut).width(12).editable(),
        }),
        Buttons{spacer(), button("Command2", "\\<Provést", [this] { run(); }),
                button("Command1", "\\<Skončit", [this] { close(); }).asCancel().withoutValidation()},
    };
}

bool StockTakingWindow::init() {
    return true;
}

void StockTakingWindow::relist() {
    Cursor list = emptyList();
    for (const CountedItem& item : listFor(Unit::current(), lokace_.trimmed(), dodata_))
        list.insert({{listed::kod, item.code},
                     {listed::popis, item.description},
                     {listed::stav, item.book},
                     {listed::skut, Decimal()}});
    list.top();
    list_ = std::move(list);
    refresh();
}

CountedList StockTakingWindow::counted() {
    CountedList items;
    for (const Record& row : list_.clone().all())
        items.push_back({row[listed::kod].trimmed(), row[listed::popis].trimmed(), row[listed::stav],
                         row[listed::skut], row[listed::pock]});
    return items;
}

void StockTakingWindow::run() {
    if (!(oddata_ < dodata_) || (kind_.needsFirstDay && oddata_.isEmpty())) {
        Chyba("KORVA", badRangeMessage);
        return;
    }
    if (lokace_.trimmed().isEmpty()) {
        Chyba("KORVA", noLocationMessage);
        return;
    }
    if (!accepts())
        return;
    if (!kind_.auditKind.isEmpty())
        appendWriteOffAudit(kind_.auditKind, oddata_, dodata_, lokace_.trimmed());
    {
        const WorkingDateScope booking(writeOffDate(oddata_, dodata_));
        writeOff(Unit::current(), counted(), {oddata_, dodata_, lokace_.trimmed()});
    }
    close();
}

korvaciplep::korvaciplep(const QString& name)
    : StockTakingWindow(name, {"Rozpouštění lepidel pro čipovku", "\\<Rozpustit barvy od data", {}}) {}

CountedList korvaciplep::listFor(const Unit& stock, const QString& location, Date) {
    return presentStock(stock, location);
}

void korvaciplep::writeOff(const Unit& stock, const CountedList& list, const Period& period) {
    dissolveOverChipLine(stock, list, period);
}

korvasibarvy::korvasibarvy(const QString& name)
    : StockTakingWindow(name, {"Inventura SITO barev", "\\<Rozpustit barvy od data", "ODPIS SITO"}) {}

CountedList korvasibarvy::listFor(const Unit& stock, const QString& location, Date to) {
    return stockAtDay(stock, location, to, [](const QString& code) {
        return std::ranges::any_of(screenInks, [&](const QString& ink) { return code.startsWith(ink); });
    });
}

void korvasibarvy::writeOff(const Unit& stock, const CountedList& list, const Period& period) {
    takeScreenInks(stock, list, period);
}

dvinvlatky::dvinvlatky(const QString& name)
    : StockTakingWindow(name, {"Inventura materiálu", "\\<Rozpustit materiál od data", "ODPIS SITO"}) {}

CountedList dvinvlatky::listFor(const Unit& stock, const QString& location, Date to) {
    const std::optional<QStringList> codes = materialCodes(location);
    return stockAtDay(stock, location, to, [&](const QString& code) {
        return !codes || std::ranges::any_of(*codes, [&](const QString& listed) { return code.startsWith(listed); });
    });
}

void dvinvlatky::writeOff(const Unit& stock, const CountedList& list, const Period& period) {
    takeMaterial(stock, list, period);
}

korvacilep::korvacilep(const QString& name)
    : StockTakingWindow(name, {"Inventura lepidel", "\\<Rozpustit lepidla od data", "ODPIS ČIPOVKA"}) {}

CountedList korvacilep::listFor(const Unit& stock, const QString& location, Date to) {
    if (const std::optional<QStringList> read = readGlueCodes())
        glues_ = *read;
    return stockAtDay(stock, location, to, [this](const QString& code) { return !glueOf(code, glues_).isEmpty(); });
}

void korvacilep::writeOff(const Unit& stock, const CountedList& list, const Period& period) {
    takeGlues(stock, list, glues_, period);
}

} // namespace tavelorn
