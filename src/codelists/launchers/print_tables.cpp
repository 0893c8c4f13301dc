/*
 * Opens the further tables that a print reads and relates them to the printed one, so that its
 * rows lead to theirs. DocumentPrintTables does this for a document header for as long as the
 * object lives, then puts the header's earlier relations and position back. The registered
 * routines do it in pairs of opening and closing calls, which share their aliases through
 * workAreas. They work from the selected table or from the current module's item type, so a
 * closing call needs the same selection or module as its opening call.
 */
#include "codelists/launchers/print_tables.h"

#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sydesc.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/uccppl.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

namespace tavelorn {

Cursor& openPrintAlias(const QString& alias, Cursor cursor) {
    // An alias that is already open keeps its table and filter and takes over just the order of
    // the new cursor, which is then dropped. To put another table under the same alias, close the
    // alias first.
    if (Cursor* open = workAreas::find(alias))
        return open->orderBy(cursor.order());
    cursor.top();
    return workAreas::add(alias, std::move(cursor));
}

void relatePrinted(const QString& parent, const QString& alias, const Formula& key, bool oneToMany) {
    workAreas::relate(parent, {.child = alias, .key = key, .oneToMany = oneToMany});
}

void clearOneToMany(const QString& parent) {
    for (Relation relation : workAreas::relations(parent)) {
        // The exchange returns the old flag, so relations that were not one-to-many are left
        // alone. The others are related again with the flag off, which keeps their child and key.
        if (std::exchange(relation.oneToMany, false))
            workAreas::relate(parent, relation);
    }
}

void closePrintAlias(const QString& parent, const QString& alias) {
    // The relation goes before its child closes. An empty parent, or one that has closed already,
    // has no relation to remove, but the alias is still closed.
    if (!parent.isEmpty() && workAreas::find(parent))
        workAreas::unrelate(parent, alias);
    workAreas::close(alias);
}

// The cursor stays a member here, unlike in openPrintAlias(), which moves it into workAreas. As
// shared_ is built from cursor_, cursor_ must be declared before it in the class.
PrintedRows::PrintedRows(const QString& parent, const QString& alias, Cursor cursor, const Formula& key,
                         bool oneToMany)
    : parent_(parent), alias_(alias), cursor_(std::move(cursor)), shared_(alias, cursor_) {
    relatePrinted(parent, alias, key, oneToMany);
}

// The body runs before the members are destroyed, so the relation is gone before shared_ and
// cursor_ are. The parent may have closed earlier, hence the test.
PrintedRows::~PrintedRows() {
    if (workAreas::find(parent_))
        workAreas::unrelate(parent_, alias_);
}

namespace {

struct ItemTable {
    const char* type;
    TableStem table;
    const char* key; ///< the field of the item's key, and the tag of the tables that follow it
};

constexpr ItemTable itemTables[]{
    {"PZHB", skpzhb::table, "cislopz"},
    {"UCHB", skuchb::table, "cislouc"},
    {"ZBHB", skzbhb::table, "cislozb"},
};

// Blanks around the type and its case don't matter: " pzhb " finds the row of PZHB. An unknown
// type gives null, which the caller must test.
const ItemTable* itemTableOf(const QString& type) {
    for (const ItemTable& each : itemTables) {
        if (type.trimmed().toUpper() == each.type)
            return &each;
    }
    return nullptr;
}

} // namespace

// The header's row and relations are recorded before the loop below removes them; restore()
// depends on both. The header alias must be open already.
DocumentPrintTables::DocumentPrintTables(const Unit& unit, const QString& headerAlias)
    : unit_(unit), header_(headerAlias), row_(workAreas::get(headerAlias).recordNumber()),
      earlier_(workAreas::relations(headerAlias)) {
    for (const Relation& relation : earlier_)
        workAreas::unrelate(header_, relation.child);
    // A destructor doesn't run for an object whose constructor throws, so what was opened so far
    // has to be undone here before the exception goes on.
    try {
        openFor(unit.moduleRow());
    } catch (...) {
        restore();
        throw;
    }
}

// Parents are opened before the tables that hang on them. With issklad set, the type ZBHB and
// skcena set, the header leads to tiskZBHB by doklad, and that one to tiskrohb by cislozb and to
// tiskcisl by kod. A module that fits no branch opens nothing.
void DocumentPrintTables::openFor(const Record& module) {
    const auto open = [&](const QString& parent, const QString& alias, Cursor cursor, const Formula& key,
                          bool oneToMany) {
        opened_.push_back(std::make_unique<PrintedRows>(parent, alias, std::move(cursor), key, oneToMany));
    };
    const Unit& unit = unit_;
    if (module[symods::issklad]) {
        // An unknown item type ends here and doesn't fall through to the branches for other
        // modules.
        const ItemTable* items = itemTableOf(module[symods::skltyp]);
        if (!items)
            return;
        const QString alias = QString("tisk") + items->type;
        open(header_, alias, unit.open(items->table, items->key), "doklad", true);
        if (module[symods::skcena])
            open(alias, "tiskrohb", unit.open(skrohb::table, items->key), items->key, true);
        if (QString(items->type) == u"ZBHB")
            open(alias, "tiskcisl", unit.open(skcisl::table, "kod"), "kod", false);
    } else if (module[symods::typm].trimmed().toUpper() == u"C") {
        open(header_, "tiskcppl", unit.open(uccppl::table, "dokltyp"), "doklad", true);
    } else if (module[symods::isuc] && !module[symods::uchlav]) {
        const char* order = module[symods::saldo] ? "saldo" : "doklad";
        open(header_, "tiskkohb", unit.open(uckohb::table, order), "doklad", true);
    }
}

DocumentPrintTables::~DocumentPrintTables() {
    restore();
}

void DocumentPrintTables::restore() {
    // The layers hang on the items, so they go first.
    while (!opened_.empty())
        opened_.pop_back();
    // The header may have been closed during the print; then there is nothing to relate or to
    // position.
    if (!workAreas::find(header_))
        return;
    // A child that was closed in the meantime is skipped, as a relation needs both of its tables.
    for (const Relation& relation : earlier_) {
        if (workAreas::find(relation.child))
            workAreas::relate(header_, relation);
    }
    Cursor& header = workAreas::get(header_);
    // A record number of 0 means that the header stood on no row, so it goes to the end instead of
    // to a row.
    if (row_ == 0)
        header.goToEnd();
    else
        header.goTo(row_);
}

namespace {

/// The family of openers: each opens its table under its alias beside the selected one, and relates the
/// selected one to it by `key`.
bool openBeside(const QString& alias, Cursor cursor, const Formula& key, bool oneToMany) {
    const QString current = workAreas::selected();
    openPrintAlias(alias, std::move(cursor));
    // With no selected table, or with an empty key, the alias is opened but stays unrelated. The
    // result is true in either case.
    if (!current.isEmpty() && !key.text().isEmpty())
        relatePrinted(current, alias, key, oneToMany);
    return true;
}

/// `clearsList`: the selected table's rows then print once each, whatever else had been related to them.
bool closeBeside(const QString& alias, bool clearsList) {
    const QString current = workAreas::selected();
    if (clearsList && !current.isEmpty())
        clearOneToMany(current);
    closePrintAlias(current, alias);
    return true;
}

/// The item table of the document print that runs: "tisk" and the item type of the current module.
QString printedItemType() {
    return Unit::current().moduleRow()[symods::skltyp].trimmed().toUpper();
}

// Whatever isn't PZHB or UCHB gets cislozb, even an unknown type, so the caller must make sure
// that the item table is open.
const char* layerTagOf(const QString& type) {
    return type == u"PZHB" ? "cislopz" : type == u"UCHB" ? "cislouc" : "cislozb";
}

// A blank `layers` opens skschb, any other text skrohb, both as tiskschb. The tag changes the
// order alone, while the relation keeps the item's own key: for UCHB that is cislouc, which is
// also the order when the tag is blank.
bool OTEVRISC(const QString& layers, const QString& tag) {
    const QString type = printedItemType();
    const QString items = "tisk" + type;
    if (!workAreas::find(items))
        return true;
    const char* key = layerTagOf(type);
    const QString order = tag.trimmed().isEmpty() ? QString(key) : tag.trimmed();
    Cursor rows =
        layers.trimmed().isEmpty() ? openTable(skschb::table, order) : openTable(skrohb::table, order);
    openPrintAlias("tiskschb", std::move(rows));
    relatePrinted(items, "tiskschb", Formula(key), true);
    return true;
}

bool ZAVRISC() {
    const QString items = "tisk" + printedItemType();
    if (workAreas::find(items))
        closePrintAlias(items, "tiskschb");
    return true;
}

bool OTEVRIKOMP() {
    const QString type = printedItemType();
    const QString items = "tisk" + type;
    if ((type != u"PZHB" && type != u"UCHB") || !workAreas::find(items))
        return true;
    openPrintAlias("tiskskci", openTable(skcisl::table, "kod"));
    openPrintAlias("tiskvkci", openTable(vkcisl::table, "kod"));
    const bool requests = type == u"PZHB";
    // The order must suit the key used for the relation below: pzuc goes with cislopz followed by
    // 20 blanks, cislouc with cislouc by itself.
    Cursor& components = openPrintAlias("tiskkomp", openTable(skkomp::table, requests ? "pzuc" : "cislouc"));
    // Tables without this field are left unfiltered, since the condition couldn't be evaluated on
    // them.
    if (components.has("zruseno"))
        components.setFilter("!ZRUSENO");
    relatePrinted("tiskkomp", "tiskskci", "kod", false);
    relatePrinted("tiskkomp", "tiskvkci", "kod", false);
    // A request's own components, not those that its issues took over.
    relatePrinted(items, "tiskkomp", requests ? "cislopz + SPACE(20)" : "cislouc", true);
    return true;
}

bool ZAVRIKOMP() {
    const QString items = "tisk" + printedItemType();
    if (workAreas::find(items))
        workAreas::unrelate(items, "tiskkomp");
    // tiskkomp is the parent of these two, so it closes after them. All three are closed even when
    // the item table is no longer open.
    for (const char* alias : {"tiskskci", "tiskvkci"})
        closePrintAlias("tiskkomp", alias);
    workAreas::close("tiskkomp");
    return true;
}

bool OTEVRIPROP(const QString& list) {
    const QString current = workAreas::selected();
    openPrintAlias("tiskpres", openTable(sypres::table, "vlastnost"));
    openPrintAlias("tiskpval", openTable(sypval::table, "vlastnost"));
    openPrintAlias("tiskprop", openTable(syprop::table, "vlastnost"));
    // Without a selected table the three aliases are open, but nothing leads to them.
    if (current.isEmpty())
        return true;
    // Every row prints once for each property value that it has, and for nothing else.
    for (const Relation& relation : workAreas::relations(current))
        workAreas::unrelate(current, relation.child);
    // PADR brings the list to 8 characters, cutting a longer one: "AB" gives "AB", six blanks and
    // then KOD. The list is bound as a value, so quotes in it can't break the formula.
    relatePrinted(current, "tiskpres", Formula("PADR(list, 8) + KOD").with("list", list), true);
    return true;
}

bool ZAVRIPROP() {
    // The relation is removed from the table selected now, so it must be the one that was selected
    // in OTEVRIPROP. The other two aliases were never related to it and are just closed.
    closePrintAlias(workAreas::selected(), "tiskpres");
    workAreas::close("tiskpval");
    workAreas::close("tiskprop");
    return true;
}

bool OTEVRISB(const QString& table, const QString& tag, const QString& alias, const QString& relation,
              bool oneToMany, bool descending, const QString& filter) {
    const QString current = workAreas::selected();
    Cursor& opened =
        openPrintAlias(alias, openTable(session().gpathf + table.trimmed(), tag.trimmed(),
                                        descending ? Direction::Descending : Direction::Ascending));
    // With a blank filter, an alias that was open before keeps the one it has.
    if (!filter.trimmed().isEmpty())
        opened.setFilter(Formula(filter));
    // The relation is optional: without it the table is opened for lookups and doesn't follow the
    // selected one.
    if (!relation.trimmed().isEmpty() && !current.isEmpty())
        relatePrinted(current, alias, Formula(relation), oneToMany);
    return true;
}

bool ZAVRISB(const QString& alias, const QString& /*relation*/) {
    if (Cursor* opened = workAreas::find(alias))
        opened->setFilter({});
    closePrintAlias(workAreas::selected(), alias);
    return true;
}

QString VRATDESC(const QString& document, int line, const QString& block) {
    const Cursor* texts = workAreas::find("tiskdesc");
    if (!texts)
        return {};
    // The block is one character: "AB" counts as "A", and an empty one as a blank.
    const QString kind = block.isEmpty() ? QString(" ") : block.left(1);
    // The search runs on a cursor of its own, so the print's place in tiskdesc is not disturbed.
    Cursor rows = texts->openAgain("doklad");
    int number = 0;
    for (const Record& row : rows.startingWith(DocumentNumber(document), Prefix{kind})) {
        if (++number == line)
            return row[sydesc::popis];
    }
    return {};
}

} // namespace

void registerPrintTables(Registry& names) {
    names.routine("OTEVRIUC",
                  [] { return openBeside("tiskuchb", openTable(skuchb::table, "cislouc"), "doklad", true); });
    names.routine("ZAVRIUC", [] { return closeBeside("tiskuchb", true); });
    names.routine("OTEVRIZB",
                  [] { return openBeside("tiskzbhb", openTable(skzbhb::table, "cislozb"), "doklad", true); });
    names.routine("ZAVRIZB", [] { return closeBeside("tiskzbhb", true); });
    names.routine("OTEVRIPZ",
                  [] { return openBeside("tiskpzhb", openTable(skpzhb::table, "cislopz"), "doklad", true); });
    names.routine("ZAVRIPZ", [] { return closeBeside("tiskpzhb", true); });
    names.routine("OTEVRIKOHB",
                  [] { return openBeside("tiskkohb", openTable(uckohb::table, "doklad"), "doklad", true); });
    names.routine("ZAVRIKOHB", [] { return closeBeside("tiskkohb", true); });
    names.routine("OTEVRIDESC",
                  [] { return openBeside("tiskdesc", openTable(sydesc::table, "doklad"), "doklad", true); });
    names.routine("ZAVRIDESC", [] { return closeBeside("tiskdesc", true); });
    names.routine("OTEVRIBPOL", [] {
        // tiskcisl is opened without a relation, so ZAVRIBPOL can close it directly. OTEVRICISL
        // uses the same alias, so the two pairs share one table.
        openPrintAlias("tiskcisl", openTable(skcisl::table, "kod"));
        return openBeside("tiskbpol", openTable(skbpol::table, "idbaliku"), "idbaliku", true);
    });
    names.routine("ZAVRIBPOL", [] {
        workAreas::close("tiskcisl");
        return closeBeside("tiskbpol", true);
    });
    names.routine("OTEVRICISL", [](std::optional<QString> type) {
        const QString kind = type.value_or("").trimmed().toUpper();
        // No type, or SK, means skcisl. Another type is built into the file name: VK gives the
        // path, "VKCISL" and gskakt.
        Cursor list = kind.isEmpty() || kind == u"SK"
                          ? openTable(skcisl::table, "kod")
                          : openTable(session().gpathf + kind + "CISL" + session().gskakt, "kod");
        return openBeside("tiskcisl", std::move(list), "kod", false);
    });
    names.routine("ZAVRICISL", [] { return closeBeside("tiskcisl", false); });
    names.routine("OTEVRITYPE",
                  [] { return openBeside("tisktype", openTable(uctype::table, "ucetno"), "ucetno", false); });
    names.routine("OTEVRIUDTYPE", [] {
        // A level of 3 relates by the first three characters of UCETNO. Without the variable, or
        // with 0 or less, the whole ucetno is the key. The alias is that of OTEVRITYPE, so
        // ZAVRITYPE closes either.
        const int level = variables::find("_urovendetailu").value_or(Value(0)).as<int>();
        const Formula key =
            level > 0 ? Formula("LEFT(UCETNO, level)").with("level", level) : Formula("ucetno");
        return openBeside("tisktype", openTable(uctype::table, "ucetno"), key, false);
    });
    names.routine("ZAVRITYPE", [] { return closeBeside("tisktype", false); });
    names.routine("OTEVRISC", [](std::optional<QString> layers, std::optional<QString> tag) {
        return OTEVRISC(layers.value_or(""), tag.value_or(""));
    });
    names.routine("ZAVRISC", &ZAVRISC);
    names.routine("OTEVRIKOMP", &OTEVRIKOMP);
    names.routine("ZAVRIKOMP", &ZAVRIKOMP);
    names.routine("OTEVRIPROP", &OTEVRIPROP);
    names.routine("ZAVRIPROP", &ZAVRIPROP);
    // Left-out arguments mean no relation, one row for each parent row, ascending order and no
    // filter.
    names.routine("OTEVRISB", [](QString table, QString tag, QString alias, std::optional<QString> relation,
                                 std::optional<bool> oneToMany, std::optional<bool> descending,
                                 std::optional<QString> filter) {
        return OTEVRISB(table, tag, alias, relation.value_or(""), oneToMany.value_or(false),
                        descending.value_or(false), filter.value_or(""));
    });
    names.routine("ZAVRISB", [](QString alias, std::optional<QString> relation) {
        return ZAVRISB(alias, relation.value_or(""));
    });
    names.routine("VRATDESC", [](QString document, int line, std::optional<QString> block) {
        return VRATDESC(document, line, block.value_or(""));
    });
}

QString printedName(const Record& header) {
    return header[sypohb::doklad].text();
}

} // namespace tavelorn
