/*
 * Turns the documents of a list into three DBF tables and writes them into one folder.
 * RetailWriter takes the documents one by one, opens the tables of their unit when the unit
 * changes, and gathers header, item and master rows in memory; files are written only after the
 * whole list has been read. A document's header and item rows are tied by a serial number taken
 * from the document number. EXPVIPOR runs this whole path, while VRATKODDLESKUP is a separate
 * stock lookup.
 */
#include "exchange/retail/retail_export.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "exchange/retail/retail_layouts.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

#include <map>

namespace tavelorn {
namespace {

/// A code "read as a number", as the retail program keys its items: the digits it begins with.
Decimal asNumber(const QString& code) {
    // The fraction is cut off, so a leading number of 12.9 gives 12 and not 13.
    return czech::leadingNumber(code.trimmed()).rounded(0, Rounding::Down);
}

/// The header's bank account as "prefix-number/bank"; empty without a number.
QString accountOf(const Record& header) {
    // Prefix 19, number 2000 and bank 800 give 19-2000/0800; with prefix 0 the result is
    // 2000/0800.
    const qint64 number = header[sypohb::cucet2].toInt64();
    if (number == 0)
        return {};
    const qint64 prefix = header[sypohb::cucet1].toInt64();
    return (prefix != 0 ? QString::number(prefix) + "-" : QString()) + QString::number(number) + "/" +
           zeroPadded(header[sypohb::cucet3].toInt64(), 4);
}

/// The tables of one unit that its documents are read from.
struct UnitTables {
    // The cursors below are opened from unit and kind, and members are initialised in the order of
    // their declaration, so these two must stay first.
    Unit unit;
    ItemKind kind;
    Cursor headers, items, requests, stockItems, vatCodes;

    explicit UnitTables(Unit given, ItemKind itemKind)
        : unit(std::move(given)), kind(itemKind), headers(openHeaders(unit)), items(openItems(unit, kind)),
          requests(openItems(unit, ItemKind::Request)), stockItems(unit.open(skcisl::table, "kod")),
          vatCodes(unit.open(ucdphk::table, "dphkod")) {}

    bool isGoods(const Record& item) const {
        return kind == ItemKind::Delivery || item.value("TYP").text() == "SK";
    }

    /// A delivery carries no price: it is that of the request line that the delivery names.
    Decimal unitPrice(const Record& item) {
        if (kind != ItemKind::Delivery)
            return item[skuchb::djcena];
        // This moves the requests cursor; a delivery line whose request is not found gets the
        // price 0.
        return requests.seek(item[skzbhb::cislopz]) ? requests[skpzhb::djcena] : Decimal(0);
    }
};

// Collects the rows of all three tables. The column layouts are set first, since addMaster builds
// its rows from them; add is then called for each document, and take once at the end, as it moves
// the tables out.
class RetailWriter {
public:
    explicit RetailWriter(Database& firm) : firm_(firm), supplier_(firmRow()) {
        tables_.headers.fields = retailHeaderFields();
        tables_.items.fields = retailItemFields();
        tables_.masters.fields = retailMasterFields();
    }

    void add(const DocumentNumber& document) {
        UnitTables* unit = tablesOf(document);
        if (!unit || !unit->headers.seek(document))
            return;
        // Goods are gathered before any row is added, so a document without them leaves no header
        // behind.
        std::vector<Record> goods;
        for (const Record& item : unit->items.startingWith(Prefix{document.padded()})) {
            if (unit->isGoods(item))
                goods.push_back(item);
        }
        if (goods.empty())
            return;
        // AB0100000123 gives the serial 123: six characters from the seventh on, read as a number.
        const Decimal serial = asNumber(document.text().mid(6, 6));
        addHeader(*unit, serial);
        for (const Record& item : goods)
            addItem(*unit, item, serial);
    }

    RetailTables take() { return std::move(tables_); }

private:
    /// The tables of the document's unit, opened once for all its documents; null for a module whose items
    /// are no stock items.
    UnitTables* tablesOf(const DocumentNumber& document) {
        const QString key = document.text().left(4);
        // The key is kept even when no tables can be opened, so further documents of that unit are
        // turned away without another try. Only one unit is held: a list that alternates between
        // units opens tables at each change, and a pointer returned earlier is then no longer
        // valid.
        if (key != currentKey_) {
            currentKey_ = key;
            current_.reset();
            const std::optional<Unit> unit = Unit::of(firm_, document);
            if (unit && hasStockItems(*unit))
                current_.emplace(*unit, itemKindOf(*unit));
        }
        return current_ ? &*current_ : nullptr;
    }

    static bool hasStockItems(const Unit& unit) {
        try {
            return itemKindOf(unit) != ItemKind::Travel;
        } catch (const Error&) {
            return false; // a module without items
        }
    }

    void addHeader(UnitTables& unit, Decimal serial) {
        const Record& header = unit.headers.record();
        const QString name = supplier_[symain::nazev];
        const qint64 ico = supplier_[symain::ico].toInt64();
        // The values have no names here and must follow the order of retailHeaderFields. The
        // supplier's name is spread over two fields of 30 characters, and the full document number
        // is given for invoices only; a later field has it without its first two characters for
        // every kind.
        tables_.headers.rows.push_back({
            serial,
            Decimal(0),
            header[sypohb::phdat],
            header[sypohb::devcastka],
            unit.kind == ItemKind::Invoice ? header[sypohb::doklad].text() : QString(),
            name.left(30),
            name.mid(30, 30),
            ico != 0 ? zeroPadded(ico, 8) : QString(),
            accountOf(header),
            supplier_[symain::ulice],
            supplier_[symain::psc],
            supplier_[symain::mesto],
            header[sypohb::popsest],
            supplier_[symain::telfax],
            QString(),
            supplier_[symain::dic],
            header[sypohb::doklad].text().mid(2, 10),
            header[sypohb::zodpoved],
        });
        // The deleted marks run parallel to the rows, so each new row needs its own.
        tables_.headers.deleted.push_back(false);
    }

    // An item that is not in the stock list still gets its row, with bar code 0, but no master
    // row. The same listed code on two lines gives two master rows.
    void addItem(UnitTables& unit, const Record& item, Decimal serial) {
        const QString code = item[skuchb::kod];
        const bool listed = unit.stockItems.seek(code);
        const Record card = listed ? unit.stockItems.record() : Record();
        const Decimal barCode = listed ? asNumber(card[skcisl::eankod]) : Decimal(0);
        tables_.items.rows.push_back(
            {serial, asNumber(code), barCode, item[skuchb::mnoz], QString(), unit.unitPrice(item)});
        tables_.items.deleted.push_back(false);
        if (listed)
            addMaster(unit, card);
    }

    void addMaster(UnitTables& unit, const Record& card) {
        const Decimal rate =
            unit.vatCodes.seek(card[skcisl::dphprod]) ? unit.vatCodes[ucdphk::proc] : Decimal(0);
        std::vector<Value> row;
        // Each column first gets a blank of its own type, so the row fits the layout and only the
        // known columns have to be filled in.
        for (const DbfField& field : tables_.masters.fields)
            row.push_back(Value::blank(field.type == 'C'   ? ValueType::Text
                                       : field.type == 'D' ? ValueType::Date
                                                           : ValueType::Number));
        // The name must be one of the master columns; an unknown one would give an index past the
        // end of the row.
        const auto set = [&](const QString& name, Value value) {
            const auto at = std::ranges::find(tables_.masters.fields, name, &DbfField::name);
            row[at - tables_.masters.fields.begin()] = std::move(value);
        };
        set("JKPOV", card[skcisl::jkpov]);
        set("NAZEV", card[skcisl::popis]);
        set("TOLERANCE", Decimal(99));
        set("MJ", card[skcisl::mjedn]);
        set("INT_KOD", asNumber(card[skcisl::kod]));
        set("CAR_KOD", asNumber(card[skcisl::eankod]));
        set("DAN", rate);
        set("BALENI", Decimal(1));
        tables_.masters.rows.push_back(std::move(row));
        tables_.masters.deleted.push_back(false);
    }

    Database& firm_;
    Record supplier_;
    RetailTables tables_;
    QString currentKey_;
    std::optional<UnitTables> current_;
};

std::optional<QString> exportFolder(const QString& given) {
    // D:/out/list.txt gives D:/out/, so a path in the argument decides the folder and its file
    // name is dropped. Without a separator the user's own folder is taken if it exists, and the
    // dialog comes last.
    const qsizetype cut = std::max(given.lastIndexOf(u'\\'), given.lastIndexOf(u'/'));
    if (cut >= 0)
        return given.left(cut + 1);
    const QString own = asFolder(userRow()[sylusk::pathexp].trimmed());
    if (!own.isEmpty() && folderExists(own))
        return own;
    const auto chosen = prompter().askPath({.kind = FileRequest::Folder, .title = "Adresář pro export"});
    return chosen && !chosen->isEmpty() ? chosen : std::nullopt;
}

} // namespace

RetailTables retailTables(Database& firm, Cursor list) {
    RetailWriter writer(firm);
    sybott progress("Export dokladů", list.rowCount());
    for (const Record& row : list.all()) {
        writer.add(DocumentNumber(row.value("DOKLAD").text()));
        progress.advance();
    }
    return writer.take();
}

void writeRetailFiles(const RetailTables& tables, const QString& folder, int codePage) {
    // The mark has to agree with the code page the texts are written in; anything but 852 gets the
    // mark used for 1250.
    const DbfHeader header{.codePageMark = codePage == 852 ? 0x64u : 0xC8u};
    writeBytes(resolvePath(folder + "PH.DBF"), writeDbf(tables.headers, header, codePage));
    writeBytes(resolvePath(folder + "PR.DBF"), writeDbf(tables.items, header, codePage));
    writeBytes(resolvePath(folder + "PRENOS1.DBF"), writeDbf(tables.masters, header, codePage));
}

std::optional<QString> exportSelectedList(const QString& insoubor, int codePage) {
    // The folder is settled first, so when the dialog is declined no document is read. The list is
    // walked through a clone of the selected work area.
    const auto folder = exportFolder(insoubor.trimmed());
    if (folder)
        writeRetailFiles(retailTables(session().firm(), workAreas::get(workAreas::selected()).clone()),
                         *folder, codePage);
    return folder;
}

bool EXPVIPOR(const QString& insoubor) {
    // The message comes only after the files are written; a declined folder shows none, and the
    // answer is true in both cases.
    if (const std::optional<QString> folder = exportSelectedList(insoubor, 1250)) {
        const Scope lent{{"slozka", *folder}};
        Chyba("EXPVIPOR", 1);
    }
    return true;
}

QString VRATKODDLESKUP(const QString& inskupina) {
    if (inskupina.trimmed().isEmpty())
        return inskupina;
    const Unit stock = Unit::current();
    Cursor commodities = stock.open(skkomo::table, "komodita");
    Cursor items = stock.open(skcisl::table, "kod");
    // The argument 01ABC5000 asks location 01 for an item of group ABC with at least 5 in stock,
    // the last part being in thousandths.
    const QString location = inskupina.left(2), group = inskupina.mid(2, 3).trimmed();
    const Decimal least = czech::leadingNumber(inskupina.mid(5)) / 1000;
    // The first match in index order wins. With no match the argument comes back unchanged, so a
    // caller can tell the two apart only by comparing.
    for (const Record& state : stock.open(skstlo::table, "kod").startingWith(location)) {
        if (state[skstlo::stav] < least || !items.seek(state[skstlo::kod]))
            continue;
        if (commodities.seek(items[skcisl::komodita]) && commodities[skkomo::skupina1] == group)
            return state[skstlo::kod];
    }
    return inskupina;
}

} // namespace tavelorn
