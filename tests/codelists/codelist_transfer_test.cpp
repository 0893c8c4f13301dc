#include "code_lists_test.h"

#include "codelists/transfer/codelist_import.h"
#include "codelists/transfer/exchange_file.h"
#include "handles/audit.h"
#include "handles/skcisl.h"
#include "handles/skobci.h"
#include "handles/vkcisl.h"
#include "platform/files/dbf_tables.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"

namespace tavelorn {
namespace {

struct CodeListTransfer : CodeListsTest {
    QString path(const QString& name) const { return firm.path() + "/" + name; }
    User& choose(const QString& entry) {
        return user.choose("Číselníky", "Skladové", "Druhy obalů").click("Aktualizovat").choose(entry);
    }
    static Cursor kinds() { return openTable(skobci::table, "obalkod"); }
    static QStringList names() {
        QStringList rows;
        for (const Record& row : kinds().all())
            rows << row[skobci::obalkod] + "=" + row[skobci::popis];
        return rows;
    }
};

TEST_F(CodeListTransfer, ExportedRowsComeBackUnchanged) {
    for (const QString code : {"PAL", "KRAB"})
        kinds().insert(Changes{{skobci::obalkod, code}, {skobci::popis, "Žďárská " + code}});
    const QStringList before = names();
    choose("Export do souboru…").type("soubor", path("obaly.dbf")).click("Export");
    user.closeWindow();

    const QByteArray bytes = readBytes(path("obaly.dbf"));
    EXPECT_EQ(quint8(bytes[0]), 0x03);
    EXPECT_EQ(quint8(bytes[29]), 0x64);
    EXPECT_TRUE(bytes.contains(encode(QString("Žďárská PAL"), CodePage::Cp852)));
    const ExchangeRows file = readExchangeFile(path("obaly.dbf"));
    EXPECT_EQ(file.rows.size(), 2u);
    EXPECT_FALSE(file.structure->indexOf(u"NRREC") >= 0);
    EXPECT_FALSE(file.structure->indexOf(u"ZADAVAL") >= 0);

    // One row changed and one gone: the import puts back the first and adds the second.
    Cursor table = kinds();
    table.seek("PAL");
    table.update({{skobci::popis, "Přejmenovaný"}});
    table.seek("KRAB");
    table.remove();
    choose("Import ze souboru…").type("zdrsb", path("obaly.dbf")).press("TAB").click("Řazení zdroj.souboru");
    user.pick("trzdrvyber", "OBALKOD").click("Přidat").click("Zavřít").click("Importovat");
    EXPECT_EQ(names(), before);

    // Only new rows: a changed row stays as it is.
    table.seek("PAL");
    table.update({{skobci::popis, "Zůstane"}});
    choose("Import ze souboru…").type("zdrsb", path("obaly.dbf")).press("TAB").click("Řazení zdroj.souboru");
    user.pick("trzdrvyber", "OBALKOD").click("Přidat").click("Zavřít");
    user.click("Pouze přidat nové věty").click("Importovat");
    EXPECT_THAT(names(), ElementsAre("KRAB=Žďárská KRAB", "PAL=Zůstane"));
}

// Exported on 10 March: a row never exported, one changed that day and one made after it go; one made or
// changed before it does not. Without the choice every listed row goes, and the export dates stay.
TEST_F(CodeListTransfer, OnlyTheRowsChangedSinceTheirLastExportGoWhenAsked) {
    const Date exported(2026, 3, 10);
    const auto at = [](int day) { return DateTime(Date(2026, 3, day), 12); };
    struct Row {
        const char* code;
        Date datexp;
        DateTime datzada, datopra;
    };
    Cursor items = openTable(vkcisl::table, "kod");
    while (items.top())
        items.remove();
    for (const Row& row :
         {Row{"A", {}, at(1), {}}, Row{"B", exported, at(1), at(10)}, Row{"C", exported, at(9), {}},
          Row{"D", exported, at(1), at(9)}, Row{"E", exported, at(11), {}}})
        items.insert({{vkcisl::kod, row.code},
                      {vkcisl::datexp, row.datexp},
                      {vkcisl::datzada, row.datzada},
                      {vkcisl::datopra, row.datopra}});
    const auto exportedCodes = [&](bool onlyChanged) {
        user.start([] { runCommand("GENCISL('VKCISL', 'Výkony', '01', 'kod')"); });
        user.click("Aktualizovat").choose("Export do souboru…").type("soubor", path("vykony.dbf"));
        if (!onlyChanged)
            user.check("poslexp", false);
        user.click("Export");
        if (user.isAsked("už existuje"))
            user.click("OK");
        user.click("Zavřít");
        QStringList codes;
        for (const Record& row : readExchangeFile(path("vykony.dbf")).rows)
            codes << row.value("KOD").text().trimmed();
        return codes;
    };
    EXPECT_THAT(exportedCodes(true), ElementsAre("A", "B", "E"));
    EXPECT_THAT(exportedCodes(false), ElementsAre("A", "B", "C", "D", "E"));
    items.seek("A");
    EXPECT_TRUE(items[vkcisl::datexp].isEmpty());
}

TEST_F(CodeListTransfer, TheDialogsRefuseWhatCannotBeDone) {
    choose("Export do souboru…").click("Export").sees("Není zadán výstupní soubor").click("OK");
    user.closeWindow();
    choose("Import ze souboru…").click("Importovat").sees("nepodařilo otevřít").click("OK");
    user.type("zdrsb", path("chybi.dbf"))
        .press("TAB")
        .sees("chybi.dbf se nepodařilo otevřít: neexistuje.")
        .click("OK");
    // A damaged table is told as such, with what is wrong in it, and not as a missing one.
    writeBytes(path("poskozeny.dbf"), QByteArray(300, '\x1a'));
    user.type("zdrsb", path("poskozeny.dbf"))
        .press("TAB")
        .sees("poskozeny.dbf se nepodařilo otevřít, protože je poškozený nebo nečitelný: Soubor není "
              "tabulkou DBF")
        .click("OK");
    user.click("Skončit");
    choose("Doplnit ze vzoru").sees("nepodařilo otevřít").click("OK");
}

TEST_F(CodeListTransfer, FieldsAssignedByHandAndAFormulaFillTheListAndARowItCannotComputeIsReported) {
    const auto number = [](int value) { return Value(Decimal(value)); };
    const DbfTable file{{{"KOD", 'C', 10, 0}, {"NAZEV", 'C', 30, 0}, {"BALENI", 'N', 5, 0}},
                        {{Value("PAL"), Value("Paleta"), number(4)},
                         {Value("KRAB"), Value("Krabice"), number(0)},
                         {Value("SACEK"), Value("Sáček"), number(50)}},
                        {}};
    writeBytes(path("obaly.dbf"), writeDbf(file, {.version = 0x03, .codePageMark = 0x64}, 852));
    choose("Import ze souboru…").type("zdrsb", path("obaly.dbf")).press("TAB");
    EXPECT_THAT(user.rows("seznam"), ElementsAre(ElementsAre("Kód obalu"), ElementsAre("Popis")))
        << "no field of the file has their names";

    user.pick("zdroj", "KOD").pick("seznam", "Kód obalu").click("Přiřadit");
    user.pick("zdroj", "NAZEV").pick("seznam", "Kód obalu = KOD").click("Přiřadit");
    user.sees("už zdroj má").click("OK");
    user.type("hodnota", "ALLTRIM(NAZEV) + \" po \" + LTRIM(STR(100 / BALENI))").click("+");
    user.pick("zdroj", "ALLTRIM(NAZEV) + \" po \" + LTRIM(STR(100 / BALENI))").pick("seznam", "Popis");
    user.click("Přiřadit");
    EXPECT_THAT(user.rows("seznam"),
                ElementsAre(ElementsAre("Kód obalu = KOD"),
                            ElementsAre("Popis = ALLTRIM(NAZEV) + \" po \" + LTRIM(STR(100 / BALENI))")));

    user.click("Řazení zdroj.souboru").pick("trzdrvyber", "KOD").click("Přidat").click("Zavřít");
    user.click("Importovat").sees("Řádek 2: Dělení nulou.").click("OK");
    EXPECT_THAT(names(), ElementsAre("PAL=Paleta po 25", "SACEK=Sáček po 2"));
}

// Two rows of the file with one new key: the first adds the row, the second updates it, or leaves it when
// only new rows are added; an empty value of the file empties the field it is assigned to.
TEST_F(CodeListTransfer, ASecondRowOfOneKeyUpdatesWhatTheFirstAddedAndAnEmptyValueEmpties) {
    kinds().insert(Changes{{skobci::obalkod, "PAL"}, {skobci::popis, "Paleta"}});
    const DbfTable file{
        {{"OBALKOD", 'C', 10, 0}, {"POPIS", 'C', 30, 0}},
        {{Value("KRAB"), Value("První")}, {Value("KRAB"), Value("Druhá")}, {Value("PAL"), Value("")}},
        {}};
    writeBytes(path("obaly.dbf"), writeDbf(file, {.version = 0x03, .codePageMark = 0x64}, 852));
    const auto import = [&](bool onlyNew) {
        choose("Import ze souboru…").type("zdrsb", path("obaly.dbf")).press("TAB");
        user.click("Importovat").sees("klíč je prázdný").click("OK");
        user.click("Řazení zdroj.souboru").pick("trzdrvyber", "OBALKOD").click("Přidat").click("Zavřít");
        if (onlyNew)
            user.click("Pouze přidat nové věty");
        user.click("Importovat");
        user.closeWindow();
    };
    import(false);
    EXPECT_THAT(names(), ElementsAre("KRAB=Druhá", "PAL="));

    Cursor table = kinds();
    table.seek("KRAB");
    table.remove();
    table.seek("PAL");
    table.update({{skobci::popis, "Paleta"}});
    import(true);
    EXPECT_THAT(names(), ElementsAre("KRAB=První", "PAL=Paleta"));

    choose("Import ze souboru…").type("zdrsb", path("obaly.dbf")).press("TAB");
    user.pick("seznam", "Kód obalu = OBALKOD").click("Zrušit přiřazení");
    user.pick("seznam", "Popis = POPIS").click("Zrušit přiřazení");
    user.click("Importovat").sees("není co importovat").click("OK");
}

// The template adds the rows that the list lacks, once however often it is asked, and leaves the list's own.
TEST_F(CodeListTransfer, TheTemplateAddsWhatTheListLacksOnce) {
    kinds().insert(Changes{{skobci::obalkod, "PAL"}, {skobci::popis, "Naše paleta"}});
    const DbfTable file{{{"OBALKOD", 'C', 10, 0}, {"POPIS", 'C', 30, 0}},
                        {{Value("PAL"), Value("Paleta")}, {Value("SUD"), Value("Sud")}},
                        {}};
    makeFolder("VZOR");
    writeBytes(resolvePath("VZOR\\" + kinds().tableName() + ".DBF"),
               writeDbf(file, {.version = 0x03, .codePageMark = 0x64}, 852));
    for (int time = 0; time < 2; ++time) {
        choose("Doplnit ze vzoru");
        user.closeWindow();
    }
    EXPECT_THAT(names(), ElementsAre("PAL=Naše paleta", "SUD=Sud"));
}

TEST(KeyFields, AreTheFieldsThatAnIndexKeyNames) {
    const std::vector<std::pair<QString, QStringList>> cases{
        {"KOD", {"KOD"}},
        {"DOKLAD+TYP+KOD", {"DOKLAD", "TYP", "KOD"}},
        {"ZOBRAZENI+STR(PORADI,3)", {"ZOBRAZENI", "PORADI"}},
        {"LEFT(EMAILKONT,50)", {"EMAILKONT"}},
        {"KOD+MENA+MJEDN+DTOS(PLATIOD)", {"KOD", "MENA", "MJEDN", "PLATIOD"}},
        {"UPPER(NAZEV)+KOD", {"NAZEV", "KOD"}},
    };
    for (const auto& [key, fields] : cases)
        EXPECT_EQ(keyFields(key), fields) << key;
}

TEST(DbfTables, MemosAndCzechTextSurviveAWriteAndARead) {
    TemporaryFolder folder;
    DbfTable table{{{"KOD", 'C', 5, 0},
                    {"CENA", 'N', 8, 2},
                    {"DEN", 'D', 8, 0},
                    {"AKT", 'L', 1, 0},
                    {"INFO", 'M', 10, 0}},
                   {{Value("Šíp"), Value(Decimal::parse("12.5").value()), Value(Date(2026, 3, 1)),
                     Value(true), Value(QString("Dlouhý text\r\nna dva řádky"))},
                    {Value(""), Value(Decimal()), Value(Date()), Value(false), Value(QString())}},
                   {}};
    QByteArray memo;
    const QByteArray bytes = writeDbf(table, {.version = 0xF5, .codePageMark = 0x64}, 852, &memo);
    const DbfTable read = readDbf(bytes, memo);
    ASSERT_EQ(read.rows.size(), 2u);
    for (std::size_t at = 0; at < table.fields.size(); ++at)
        EXPECT_EQ(read.rows[0][at], table.rows[0][at]) << at;
    EXPECT_EQ(read.rows[1][4], Value(QString()));
    EXPECT_THROW(readDbf("nic"), Error);

    // Another program's file may give a date or a logical field another width than their type's own; the
    // fields that follow them stay in their places when it is written again.
    const DbfTable wide{{{"DEN", 'D', 10, 0}, {"AKT", 'L', 2, 0}, {"KOD", 'C', 3, 0}},
                        {{Value(Date(2026, 3, 1)), Value(true), Value("ABC")}},
                        {}};
    const DbfTable rewritten = readDbf(writeDbf(wide, {}, 1250));
    ASSERT_EQ(rewritten.rows.size(), 1u);
    EXPECT_EQ(rewritten.rows[0], wide.rows[0]);

    // A memo field that keeps its block number in four binary bytes, a text wider than one byte can say,
    // and a row deleted in the file come back as they were written.
    const DbfTable other{{{"POZN", 'M', 4, 0}, {"POPIS", 'C', 300, 0}},
                         {{Value(QString("Poznámka")), Value(QString(290, u'x') + "konec")},
                          {Value(QString()), Value("smazaný")}},
                         {false, true}};
    QByteArray otherMemo;
    const DbfTable reread = readDbf(writeDbf(other, {.version = 0x30}, 1250, &otherMemo), otherMemo);
    ASSERT_EQ(reread.fields.size(), 2u);
    EXPECT_EQ(reread.fields[1].width, 300);
    EXPECT_EQ(reread.rows, other.rows);
    EXPECT_EQ(reread.deleted, other.deleted);

    // Numbers that another program wrote wider than the field's decimals allow are read and written again
    // exactly; one whose whole part does not fit is written as asterisks, which read as 0.
    const DbfField price{"CENA", 'N', 8, 2};
    const auto number = [](const char* text) { return Value(Decimal::parse(text).value()); };
    const DbfTable numbers{{price, {"MALA", 'N', 3, 2}, {"EXP", 'N', 4, 0}},
                           {{number("77777777"), number("0.55"), number("1e9")}},
                           {}};
    const QByteArray numbersFile = writeDbf(numbers, {}, 1250);
    EXPECT_TRUE(numbersFile.contains("77777777.55****")) << numbersFile.toStdString();
    const DbfTable numbersRead = readDbf(numbersFile);
    ASSERT_EQ(numbersRead.rows.size(), 1u);
    EXPECT_EQ(numbersRead.rows[0][0], numbers.rows[0][0]);
    EXPECT_EQ(numbersRead.rows[0][1], numbers.rows[0][1]);
    EXPECT_EQ(numbersRead.rows[0][2], Value(Decimal()));
    EXPECT_EQ(writeDbf(numbersRead, {}, 1250), writeDbf(readDbf(writeDbf(numbersRead, {}, 1250)), {}, 1250));

    // A file cut short inside its descriptors, whose header puts the rows far beyond its end.
    QByteArray cut = bytes.left(40);
    cut[8] = char(0x00);
    cut[9] = char(0x01);
    EXPECT_THROW(readDbf(cut), Error);
}

} // namespace
} // namespace tavelorn
