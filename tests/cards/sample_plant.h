#pragma once

#include "handles/skpzhb.h"
#include "handles/sypris.h"
#include "handles/vypreb.h"
#include "maintenance/installation/install.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A new firm made from the sample card plant by its user, on 20 January 2026, and logged in to.
class SamplePlant : public testing::Test {
protected:
    SamplePlant() {
        Clock::set(DateTime(Date(2026, 1, 20), 7, 0, 0));
        install(sourceFolder() + "/data", registry().classNames());
        shell.start().sees("Název firmy").type("Kartotisk Bělá s.r.o.");
        user.click("Vytvořit").pick("vzory", "VZORY\\KARTY").click("Vybrat");
        user.sees("Firma je založena").press("ENTER");
        shell.logIn();
        books.emplace(session().firm());
    }

    /// Gives the logged-in user a right of VY in the firm's data, as the administrator would.
    void grant(const QString& right) const {
        const Value given(true);
        openTable(sypris::table).insert({{sypris::jmeno, session().gaktjmeno},
                                         {sypris::modul, "VY"},
                                         {sypris::typ, QString(QChar(char(given.type())))},
                                         {sypris::pravo, right},
                                         {sypris::val, given.toDisplay()}});
    }

    /// The order's items as "key code quantity total", in the order of their keys.
    QStringList items(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& item : books->lines(order))
            rows << QString("%1 %2 %3 %4")
                        .arg(QString(item[skpzhb::cislopz]).trimmed(), QString(item[skpzhb::kod]).trimmed(),
                             item[skpzhb::mnoz].toString(3), item[skpzhb::cena].toString(2));
        return rows;
    }

    QStringList records(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& row : books->unitOf(order).open(vypreb::table).all()) {
            if (row[vypreb::doklad] == order)
                rows << QStringList{row[vypreb::stav], row[vypreb::mnoz].toString(), row[vypreb::zadaval],
                                    row[vypreb::zodpoved], czech::date(row[vypreb::datzada]),
                                    row[vypreb::smena]}
                            .join(' ');
        }
        return rows;
    }

    TestShell shell;
    TemporaryFolder fresh; // the new installation's start folder
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
