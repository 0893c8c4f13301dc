#include "documents/fields/header/insolvency.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// The register's search page takes its criteria by position as well as by name, so the request names every
// criterion in the register's own order, empty where the look-up does not use it.
TEST(InsolvencyRequestKeys, EveryCriterionIsNamedInTheRegistersOrder) {
    const QString request = insolvencyRequest("27074358");
    const QString line = request.section("\r\n", 0, 0);
    const QRegularExpression expected(
        "^GET "
        "\\S*/isir/ueu/vysledek_lustrace\\.do\\?&nazev_osoby=&jmeno_osoby=&ic=27074358&datum_narozeni=&rc="
        "&mesto=&cislo_senatu=&bc_vec=&rocnik=&id_osoby_puvodce=&druh_stav_konkursu=&datum_stav_od="
        "&datum_stav_do=&aktualnost=AKTUALNI_I_UKONCENA&druh_kod_udalost=&datum_akce_od=&datum_akce_do="
        "&nazev_osoby_f=&[a-z_]+=&rowsAtOnce=50&spis_znacky_datum=&spis_znacky_obdobi=14DNI HTTP/1\\.1$");
    EXPECT_TRUE(expected.match(line).hasMatch()) << line.toStdString();
    for (const char* header : {"\r\nHost: ", "\r\nContent-Type: text/xml; charset=windows-1250\r\n",
                               "\r\nContent-Length: 0\r\n\r\n"})
        EXPECT_TRUE(request.contains(header)) << header;
}

} // namespace
} // namespace tavelorn
