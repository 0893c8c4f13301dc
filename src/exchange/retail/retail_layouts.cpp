/*
 * Builds the column lists of three DBF tables: documents, goods items and item masters. Each call
 * returns a new vector whose order is the order of the columns, made from small helpers that fix
 * the type letter and leave name and width to the caller. The master list grows in steps, so its
 * order depends on the order of its loops.
 */
#include "exchange/retail/retail_layouts.h"

namespace tavelorn {
namespace {

DbfField text(const QString& name, int width) {
    return {name, 'C', width, 0};
}
// In a DBF numeric column the width counts the decimal point and the decimals too: CASTKA with 12
// and 2 leaves nine places before the point, a minus sign included.
DbfField number(const QString& name, int width, int decimals = 0) {
    return {name, 'N', width, decimals};
}
// DBF stores a date as eight characters, year first, so the width is no parameter.
DbfField date(const QString& name) {
    return {name, 'D', 8, 0};
}

} // namespace

std::vector<DbfField> retailHeaderFields() {
    return {number("CD", 6),    number("DP", 2),       date("DATUM"),      number("CASTKA", 12, 2),
            text("CISFAK", 12), text("DODAVATEL", 30), text("NAZEV2", 30), text("ICO", 8),
            text("UCET", 22),   text("ULICE", 30),     text("PSC", 5),     text("MESTO", 25),
            text("BANKA", 20),  text("TELEFON", 12),   text("FAX", 12),    text("DRC", 13),
            text("CIS_DL", 10), text("POZNAMKA", 10)};
}

std::vector<DbfField> retailItemFields() {
    return {number("CD", 6),           number("INT_KOD", 15), number("CAR_KOD", 13),
            number("MNOZSTVI", 10, 3), text("DRUH", 1),       number("CENA_MJ", 10, 2)};
}

std::vector<DbfField> retailMasterFields() {
    std::vector<DbfField> fields{
        text("JKPOV", 13),
        text("NAZEV", 40),
        number("REZ_MN", 10, 3),
        number("OZ_MN", 10, 3),
        number("OBJEDN", 10, 3),
        number("PRO_CENA", 13, 5),
        number("POS_CENA", 10, 2),
        number("ZASOB", 10, 3),
        number("MAX_ZAS", 10, 3),
        number("TOLERANCE", 2),
        number("PRIRAZKA", 3),
        number("PRO_CEN1", 10, 2),
        text("MJ", 2),
        number("INT_KOD", 15),
        number("CAR_KOD", 13),
        number("SKUP", 4),
        date("DAT_PP"),
        number("DAN", 4, 1),
        number("PS_CENA", 12, 4),
        number("PS_MNOZ", 10, 3),
        number("INV_MNOZ", 10, 3),
    };
    // The two names alternate: PRIRAZK2, PRO_CEN2, PRIRAZK3, PRO_CEN3 and so on to 5.
    for (const char* level : {"2", "3", "4", "5"}) {
        fields.push_back(number(QString("PRIRAZK") + level, 3));
        fields.push_back(number(QString("PRO_CEN") + level, 10, 2));
    }
    for (const char* level : {"HR2", "HR3", "HR4", "HR5"})
        fields.push_back(number(level, 7));
    for (DbfField field :
         {number("DEN_OBR", 10, 2), text("DRUH", 1), number("BALENI", 5), number("HMOTNOST", 8, 3),
          number("DODAV", 6), number("POS_DODAV", 6), text("VOLNA1", 30), text("VOLNA2", 30)})
        fields.push_back(field);
    return fields;
}

} // namespace tavelorn
