#include "codelists/lists/code_table.h"

#include "platform/tables/database.h"

#include <QScopeGuard>

namespace tavelorn {

CodeTable::CodeTable(const QString& tableName)
    : modul(upper(tableName.left(2))), soubor(upper(tableName.mid(2, 4))), aktjedn(tableName.mid(6, 2)),
      jednno(session().currentUnit(modul)) {
    // Several partner units keep their rows in one set, and several stock units may share one item list.
    const bool isShared = modul == "OB" || (modul == "SK" && aktjedn == session().gskciakt);
    // With current unit 05 of OB, OBPRTN03 gets 05. SKJELO02 gets 02, unless 02 is the shared item
    // list `gskciakt`; then it gets the current unit of SK. A number "00" leaves `unit_` empty,
    // and makeCurrent does nothing.
    if (aktjedn != "00" && !modul.startsWith(u'_'))
        unit_ = isShared ? jednno : aktjedn;
}

void CodeTable::makeCurrent() const {
    if (!unit_.isEmpty())
        session().setCurrentUnit(modul, unit_);
}

Unit CodeTable::unit() const {
    // makeCurrent changes the session for everyone, so the earlier units are put back once the
    // result has been built.
    const auto back = qScopeGuard([before = CurrentUnits(session())] { session().setCurrentUnits(before); });
    makeCurrent();
    return Unit::current();
}

bool isInstallationTable(const Cursor& table) {
    return Database::existsAt("MAIN\\") && &table.database() == &Database::at("MAIN\\");
}

namespace {

bool administers(const Cursor& table) {
    return !isInstallationTable(table) || Ispris("SPRAVA", {"SY"});
}

/// The prices of an item are written on its card, as the item is edited.
std::optional<RightPlace> cardOf(const Cursor& table) {
    // For SKCSCI01 the rights are asked at CISL of SK instead of CSCI, and adding, changing and
    // deleting all need EDIT there.
    const CodeTable list(table.tableName());
    if (list.soubor != u"CSCI")
        return std::nullopt;
    return RightPlace{list.modul, "CISL"};
}

} // namespace

bool mayStoreListRow(const Cursor& table, bool present) {
    if (const std::optional<RightPlace> card = cardOf(table))
        return administers(table) && Ispris("EDIT", *card);
    return administers(table) && mayStore(CodeTable(table.tableName()).place(), present);
}

bool mayDeleteListRow(const Cursor& table) {
    if (const std::optional<RightPlace> card = cardOf(table))
        return administers(table) && Ispris("EDIT", *card);
    return administers(table) && Ispris("DEL", CodeTable(table.tableName()).place());
}

bool isOfOtherFirm(const Cursor& table, const Record& row) {
    return isInstallationTable(table) && !table.tableName().startsWith("SYMAIN", Qt::CaseInsensitive) &&
           row.has("FINO") && row.value("FINO").as<int>() != session().gfino;
}

bool mayExportList(const Cursor& table) {
    const RightPlace place = CodeTable(table.tableName()).place();
    if (isInstallationTable(table))
        return administers(table) && Ispris("EDIT", place);
    return Ispris("LOOK", place) || Ispris("EDIT", place);
}

} // namespace tavelorn
