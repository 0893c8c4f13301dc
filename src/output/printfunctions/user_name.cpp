#include "output/printfunctions/user_name.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/sylusk.h"

namespace tavelorn {

QString JMENOUZIVATELE(const QString& user) {
    const QString name = user.trimmed();
    Cursor users = openTable(sylusk::table, "jmeno");
    if (!name.startsWith(u'_') || !users.seek(user, session().gfino))
        return name;
    // The set-up writes an underscore and the login in capitals where a person's name belongs; the
    // template's name, without the mark of a template, says who that is.
    const QString login = users[sylusk::uzjmeno].trimmed();
    QString role = users[sylusk::vzorpris].trimmed();
    if (name != QString(u'_') + login.toUpper() || !role.startsWith(u"- "))
        return name;
    return role.mid(2).trimmed();
}

} // namespace tavelorn
