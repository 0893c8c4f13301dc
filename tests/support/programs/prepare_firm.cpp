// Makes the installation with one firm that the tests copy: prepare_firm <data folder> <target folder>

#include "core/access/secrets.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/syprav.h"
#include "handles/sypris.h"
#include "maintenance/installation/install.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"

#include <iostream>

using namespace tavelorn;

namespace {

void makeFirm() {
    const Date first{2026, 1, 1}, last{2026, 12, 31};
    openTable(symain::table)
        .insert({{symain::fino, 1},
                 {symain::nrrec, 1},
                 {symain::nazev, "Zkušební firma"},
                 {symain::hlavfi, "Zkušební firma"},
                 {symain::pathf, "DATA\\"},
                 {symain::pathw, "OKNA\\"},
                 {symain::startdat, first},
                 {symain::enddat, last},
                 {symain::uconline, true}});
    Cursor users = openTable(sylusk::table);
    users.insert({{sylusk::jmeno, "- Správce"},
                  {sylusk::uzjmeno, "- Správce"},
                  {sylusk::fino, 1},
                  {sylusk::nrrec, 1},
                  {sylusk::heslo, unusablePassword()},
                  {sylusk::status, "D"}});
    users.insert({{sylusk::jmeno, "_SPRAVCE"},
                  {sylusk::uzjmeno, "spravce"},
                  {sylusk::fino, 1},
                  {sylusk::nrrec, 2},
                  {sylusk::heslo, hashPassword("TRIMOLA")},
                  {sylusk::status, "P"},
                  {sylusk::vzorpris, "- Správce"}});

    Database& firm = Database::at("VZOR\\").copyTo("DATA\\");
    Cursor units = firm.open("SYJEDN00");
    for ([[maybe_unused]] const Record& unit : units.all())
        units.update({{syjedn::ident, 20260001},
                      {syjedn::dident, 20260001},
                      {syjedn::ddat, first},
                      {syjedn::hdat, last}});
    Cursor rights = firm.open("SYPRIS00");
    for (const Record& right : firm.open("SYPRAV00").all()) {
        rights.insert(rights.newRecord().copyFrom(right).set({{sypris::jmeno, "- Správce"},
                                                              {sypris::val, right[syprav::init]},
                                                              {sypris::nrrec, rights.rowCount() + 1}}));
    }
}

} // namespace

int main(int, char** argv) try {
    removeFolder(argv[2]);
    makeFolder(argv[2]);
    setStartFolder(argv[2]);
    install(argv[1]);
    makeFirm();
    Database::closeAll();
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return 1;
}
