#pragma once

#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "handles/sypris.h"
#include "platform/values/value.h"

#include <QStringList>

namespace tavelorn {

/// Users to give tasks to, each made from the administrator's row under its own name; they and the
/// administrator are responsible users of the kind X.
inline void addTaskUsers(const QStringList& names) {
    Cursor users = openTable(sylusk::table, "jmeno");
    for (const QString& name : names) {
        users.seek("_SPRAVCE", 1);
        users.insert(Record(users.record())
                         .set({{sylusk::jmeno, name},
                               {sylusk::uzjmeno, name},
                               {sylusk::nrrec, 0},
                               {sylusk::dsw, "X"}}));
    }
    users.seek("_SPRAVCE", 1);
    users.update({{sylusk::dsw, "X"}});
}

/// Gives the administrator a right of the task list in the firm before anybody is logged in.
inline void grantTaskRight(const QString& right, const Value& value) {
    openTable("DATA\\SYPRIS00")
        .insert({{sypris::jmeno, "_SPRAVCE"},
                 {sypris::modul, "SY"},
                 {sypris::cisl, "UKOL"},
                 {sypris::typ, QString(QChar(char(value.type())))},
                 {sypris::pravo, right},
                 {sypris::val, value.toDisplay()}});
}

} // namespace tavelorn
