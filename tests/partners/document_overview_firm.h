#pragma once

// A firm of three orders found by their descriptions: the pump's order of CERP, delivered to its own town,
// and two of KOVO; the contacts of both partners.

#include "core/context/session.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <optional>

namespace tavelorn {

class DocumentOverview : public testing::Test {
protected:
    DocumentOverview() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 20, 100}});
        books->addPartner("CERP", {{obprtn::nazev, "Čerpadla Brno a.s."},
                                   {obprtn::mesto, "Brno"},
                                   {obprtn::okodp, "VO"},
                                   {obprtn::komentar, "Platí vždy včas."}});
        books->addPartner("KOVO", {{obprtn::nazev, "Kovo & syn"}, {obprtn::mesto, "Zlín"}});
        pump = books->write("OP", {{"A1", 2, 200}},
                            {.partner = "CERP", .fields = {{sypohb::popis, "Oprava ČERPADLA v kotelně"}}});
        books->write("OP", {{"A1", 1, 200}},
                     {.partner = "KOVO", .fields = {{sypohb::popis, "Nové čerpadlo, montáž"}}});
        books->write("OP", {{"A1", 1, 200}}, {.partner = "KOVO", .fields = {{sypohb::popis, "Kotel"}}});
        // The order names the customer's town as its own address of delivery.
        books->unit("OP").open(sypohb::table, "doklad").seek(pump);
        Cursor headers = books->unit("OP").open(sypohb::table, "doklad");
        headers.seek(pump);
        headers.update({{sypohb::mesto, "Brno-Židenice"}});
        Cursor contacts = books->unit("FV").open(obkont::table);
        for (const char* name : {"Jana Dvořáková", "Petr Malý"})
            contacts.insert({{obkont::prno, "01"}, {obkont::prkod, "CERP"}, {obkont::kontakt, name}});
        contacts.insert({{obkont::prno, "01"}, {obkont::prkod, "KOVO"}, {obkont::kontakt, "Eva Žáková"}});
    }

    User& search(const QString& text) { return user.type("hodnota", text).press("ENTER"); }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    DocumentNumber pump;
};

} // namespace tavelorn
