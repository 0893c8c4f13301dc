#pragma once

// The sample card plant as a new user gets it: a firm made from its folder, logged into through the shell.

#include "handles/skpzhb.h"
#include "cards/card_menu.h"
#include "core/context/session.h"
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

/// The lines of a code among an order's detailed items (SamplePlant::detailedItems), without their keys.
inline QStringList withCode(const QStringList& lines, const QString& code) {
    QStringList found;
    for (const QString& line : lines) {
        const QString rest = line.section(' ', 1);
        if (rest.startsWith(code + " "))
            found << rest;
    }
    return found;
}

/// A new firm made from the sample card plant by its user, by default on 20 January 2026, and logged in to as
/// the administrator.
class SamplePlant : public testing::Test {
protected:
    explicit SamplePlant(const DateTime& now = DateTime(Date(2026, 1, 20), 7, 0, 0)) {
        Clock::set(now);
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
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, "VY"},
                     {sypris::typ, QString(QChar(char(given.type())))},
                     {sypris::pravo, right},
                     {sypris::val, given.toDisplay()}});
    }

    /// Takes the order of the first S/N that begins with `start`, as typing it and leaving the field does.
    void choose(const QString& start) { user.retype("vcislo", start).press("TAB"); }

    /// Opens a window by its rows under Sklad, Výroba karet, as the user reaches it by keyboard, and takes
    /// the first order that the S/N list offers for the start of its S/N.
    void openFor(const QStringList& rows, const QString& serial) {
        user.chooseByKeys(cardMenu(rows));
        EXPECT_EQ(user.focus(), "vcislo") << "a window opened without an order starts at the S/N";
        choose(serial);
    }

    /// The same, in a window that must show `title`.
    void openFor(const QStringList& rows, const QString& title, const QString& serial) {
        openFor(rows, serial);
        EXPECT_EQ(user.title(), title);
    }

    /// Types the values in the order of work over what the fields hold.
    void enter(const std::vector<std::pair<QString, QString>>& values) {
        for (const auto& [control, value] : values)
            user.retype(control, value);
    }
    /// Types them, then picks the shift by its key.
    void enter(const std::vector<std::pair<QString, QString>>& values, const QString& shift) {
        enter(values);
        user.tabTo("smena").press(shift);
    }
    /// Types them, picks the shift and saves, as the user does by keyboard.
    void saveWith(const std::vector<std::pair<QString, QString>>& values, const QString& shift = "R") {
        enter(values, shift);
        user.pressAccessKey("Uložit");
    }
    /// What follows the code and the quantity of a record that the logged-in user made on the working day,
    /// in a shift.
    static QString by(const QString& shift) {
        const QString who = session().gaktjmeno;
        return " " + who + " " + who + " " + czech::date(session().gdatum) + " " + shift;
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

    /// The order's items as "key code quantity/permitted or delivered unit price total", the key shortened to
    /// what follows the order's number, work with where it leaves and goes, the receipts marked.
    QStringList detailedItems(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& item : books->lines(order))
            rows << QString("%1 %2 %3/%4 %5 %6%7%8")
                        .arg(QString(item[skpzhb::cislopz]).mid(12), QString(item[skpzhb::kod]).trimmed(),
                             item[skpzhb::mnoz].toString(3),
                             (item[skpzhb::mnpovo] + item[skpzhb::dodano]).toString(3),
                             item[skpzhb::djcena].toString(2), item[skpzhb::cena].toString(2),
                             item[skpzhb::typ] == u"VK" ? " " + QString(item[skpzhb::lokace]).trimmed() +
                                                              ">" + QString(item[skpzhb::cillok]).trimmed()
                                                        : QString(),
                             item[skpzhb::skstr] ? " příjem" : "");
        return rows;
    }

    /// The order's records as "code quantity person user date shift", in the order they were written.
    QStringList records(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& row : books->unitOf(order).open(vypreb::table).all()) {
            if (row[vypreb::doklad] == order)
                rows << QStringList{row[vypreb::stav],
                                    row[vypreb::mnoz].toString(),
                                    row[vypreb::zadaval],
                                    row[vypreb::zodpoved],
                                    czech::date(row[vypreb::datzada]),
                                    row[vypreb::smena]}
                            .join(' ')
                            .simplified();
        }
        return rows;
    }

    TestShell shell;
    TemporaryFolder fresh; // the new installation's start folder
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
