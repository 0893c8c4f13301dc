/*
 * Reads and writes one setting of the logged-in user in the table of rights, with both ways
 * finding the row through seekOwn().
 */
#include "output/manager/own_settings.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "core/writes/row_writes.h"
#include "handles/sypris.h"
#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

// The values follow the order of the index "pravo", which the caller must have opened; the empty
// ones narrow the search to the row for the whole system.
bool seekOwn(Cursor& rights, const QString& right) {
    return rights.seek(session().gaktjmeno, "SY", "", "", "L", "", right);
}

} // namespace

QString ownSetting(const QString& right) {
    Cursor rights = openTable(sypris::table, "pravo");
    return seekOwn(rights, right) ? rights[sypris::val] : QString();
}

void setOwnSetting(const QString& right, const QString& value) {
    Cursor rights = openTable(sypris::table, "pravo");
    Transaction writing(session().firm());
    // A new row carries the same user, module, kind and right that seekOwn() looks for, so the
    // next write edits it.
    if (seekOwn(rights, right))
        MainEdit(rights, Record(rights.record()).set(sypris::val, value));
    else
        MainIns(rights, rights.newRecord().set({{sypris::jmeno, session().gaktjmeno},
                                                {sypris::modul, "SY"},
                                                {sypris::typ, "L"},
                                                {sypris::pravo, right},
                                                {sypris::val, value}}));
    writing.commit();
}

} // namespace tavelorn
