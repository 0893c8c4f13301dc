#pragma once

#include "core/access/secrets.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "platform/tables/database.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/mail_peer.h"
#include "support/test_shell.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tavelorn {

// The firm's outgoing mail goes to the mail server of the tests, which takes the login "fakturace".

inline constexpr char mailLogin[] = "fakturace";
inline constexpr char mailPassword[] = "Heslo 2026";

inline void sendMailThrough(const MailPeer& peer) {
    Cursor firms = openTable(symain::table, "fino");
    firms.seek(session().gfino);
    Record firm = firms.record();
    firm.set({{symain::smtpserver, "127.0.0.1"},
              {symain::smtpport, peer.port()},
              {symain::smtpzabez, 0},
              {symain::smtplogin, mailLogin}});
    storeSecret(firm, symain::smtpheslo, mailPassword);
    firms.update(firm);
}

inline void giveTheUserAnAddress(const QString& address) {
    Cursor users = openTable(sylusk::table, "jmeno");
    users.seek(session().gaktjmeno, session().gfino);
    users.update({{sylusk::email, address}});
}

/// A firm that can print and mail an invoice: its own particulars, the goods A1, the customer ALFA with its
/// address, and the user's own address as the sender's. With `moreCustomers`, BETA with an address of its
/// own and GAMA without one.
inline void prepareMailingFirm(Bookkeeper& books, bool moreCustomers) {
    giveTheFirmItsParticulars();
    books.addItem("A1");
    Cursor partners = books.unit("FV").open(obprtn::table, "prkod");
    partners.seek("ALFA");
    partners.update({{obprtn::email, "nakup@alfa.cz"}});
    if (moreCustomers) {
        books.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}, {obprtn::email, "ucetni@beta.cz"}});
        books.addPartner("GAMA", {{obprtn::nazev, "Gama a.s."}});
    }
    giveTheUserAnAddress("jana@kavarna.cz");
}

/// The user logged into a firm whose mail goes out to the tests' mail server and comes in from the
/// tests' mailbox, which holds the messages put into it.
class MailboxTest : public testing::Test {
protected:
    MailboxTest() {
        shell.logIn();
        sendMailThrough(outgoing);
        openTable(symain::table)
            .update({{symain::popserver, "127.0.0.1"}, {symain::popport, mailbox.port()}});
    }

    /// A message in the mailbox, in the file of the name.
    void put(const QString& name, const QByteArray& text) const {
        QFile file(mailbox.folder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    MailPeer outgoing;
    MailPeer mailbox{MailPeer::Mode::Mailbox, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
};

/// The customers' contacts of the issued invoices, as the bulk mail picks their addresses by their types:
/// ALFA's Adam (E2), Zora and Bára (E1), and Cyril (E1, cancelled); BETA's Eva (E1); GAMA's Jan (E3).
inline void addMailContacts(Bookkeeper& books) {
    Cursor contacts = books.unit("FV").open(obkont::table);
    const auto contact = [&](const QString& partner, const QString& type, const QString& name,
                             const QString& address, bool cancelled = false) {
        contacts.insert({{obkont::prno, "01"},
                         {obkont::prkod, partner},
                         {obkont::typ, type},
                         {obkont::kontakt, name},
                         {obkont::email, address},
                         {obkont::zruseno, cancelled}});
    };
    contact("ALFA", "E2", "Adam", "sklad@alfa.cz");
    contact("ALFA", "E1", "Zora", "zora@alfa.cz");
    contact("ALFA", "E1", "Bára", "bara@alfa.cz");
    contact("ALFA", "E1", "Cyril", "cyril@alfa.cz", true);
    contact("BETA", "E1", "Eva", "eva@beta.cz");
    contact("GAMA", "E3", "Jan", "jan@gama.cz");
}

/// Rows that a caller prepared for the bulk mail, each a partner PRKOD and a document's number CISLO.
inline Cursor partnerRows(std::initializer_list<std::pair<const char*, const char*>> rows) {
    Cursor table = makeScratchTable({{.name = "PRKOD", .type = FieldType::Text, .width = 10},
                                     {.name = "CISLO", .type = FieldType::Text, .width = 4}});
    for (const auto& [partner, number] : rows)
        table.insert({{Field<QString>("PRKOD"), partner}, {Field<QString>("CISLO"), number}});
    return table;
}

} // namespace tavelorn
