/*
 * Gives the tests of users and their rights a common way to plant rows and to read them back. The
 * static helpers work on the tables directly, past any window, while openUsers and edit go through
 * the menu as a person would. A test typically plants users and rights first, works in the windows
 * and then compares what rowOf or rightsOf finds.
 */
#pragma once

#include "code_lists_test.h"
#include "handles/sylusk.h"
#include "handles/sypris.h"

namespace tavelorn {

struct UsersTest : CodeListsTest {
    static Cursor rowOf(const QString& name) {
        // The search key is the name and firm 1, so a user of the same name in another firm is not
        // found. A missing name leaves the cursor at its end.
        Cursor row = openTable(sylusk::table, "jmeno");
        row.seek(name, 1);
        return row;
    }
    static void addUser(const QString& name, const Changes& fields = {}) {
        Cursor users = openTable(sylusk::table);
        // The given fields are set last and so override the defaults: {fino, 2} puts the user in
        // firm 2.
        users.insert(users.newRecord()
                         .set({{sylusk::jmeno, name}, {sylusk::fino, 1}, {sylusk::status, "P"}})
                         .set(fields));
    }
    /// A user's own rows, each as "SK 01 JELO DEL=F".
    static QStringList rightsOf(const QString& name) {
        QStringList found;
        for (const Record& row : openTable(sypris::table, "pravo").startingWith(name)) {
            // Empty parts leave double blanks that simplified() removes: SK, no unit, no level and
            // JELO become "SK JELO".
            const QStringList place{row[sypris::modul], row[sypris::jednno], row[sypris::level],
                                    row[sypris::cisl]};
            found << place.join(u' ').simplified() + " " + row[sypris::pravo] + "=" + row[sypris::val];
        }
        return found;
    }
    static void give(const QString& name, const QString& right, const QString& value,
                     const QString& unit = {}) {
        // Module SK and code list JELO are fixed, so only the right, its value and the unit vary.
        // Without a unit the row is the main right.
        openTable(sypris::table)
            .insert({{sypris::jmeno, name},
                     {sypris::modul, "SK"},
                     {sypris::jednno, unit},
                     {sypris::cisl, "JELO"},
                     {sypris::typ, "L"},
                     {sypris::pravo, right},
                     {sypris::val, value}});
    }

    User& openUsers() { return user.choose("Správa", "Uživatelé"); }
    User& edit(const QString& name) {
        // Compares the whole name, so "A" does not hit "Ana". The user has to be in the list,
        // since indexOf gives -1 for a name that is not.
        const int row = openUsers().column("polozky", "Jméno uživatele").indexOf(name);
        return user.pickRow("polozky", row).click("Opravit");
    }
};

} // namespace tavelorn
