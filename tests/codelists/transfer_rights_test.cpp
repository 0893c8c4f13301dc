/*
 * Drives the import and export windows of two code lists as a user would, under different sets of
 * rights, and then reads the tables back to see what was really written. Each test first sets the
 * rights or the starting rows, then opens the list, since the refusals depend on what holds when
 * the menu entry is chosen. The exchange files are built inside the firm's own directory, and
 * their row order matters because the expected messages name rows by number. Table contents are
 * compared as lists of short strings in index order, so one comparison catches added, changed and
 * missing rows alike.
 */
#include "users_test.h"

#include "codelists/transfer/exchange_file.h"
#include "handles/skobci.h"
#include "platform/files/dbf_tables.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

constexpr const char* storedHash = "$argon2id$v=19$m=65536,t=2,p=1$c3RhcnkgaGFzaA$spravce";

/// The import and export of the users' list, by an administrator and by deputies who hold less of it.
struct UsersTransfer : UsersTest {
    // Both secrets need a value that is not empty: the tests compare the hash after an import and
    // search the exported bytes for the other one, and a search for an empty text would always
    // succeed.
    UsersTransfer() { rowOf("_SPRAVCE").update({{sylusk::heslo, storedHash}, {sylusk::pfxpw, "Zkrabica7"}}); }
    QString path(const QString& name) const { return firm.path() + "/" + name; }
    User& choose(const QString& entry) { return openUsers().click("Aktualizovat").choose(entry); }

    /// A file that would put the deputy's own hash on the administrator's row, add a user to this firm and
    /// one to another firm.
    QString hostileFile() const {
        const auto firmNo = [](int number) { return Value(Decimal(number)); };
        // Two rows share the name Novák and differ only in FINO, so the name alone does not
        // identify a row. Row 1 meets an existing user, row 2 is new in firm 1 and row 3 belongs
        // to firm 2.
        const DbfTable file{{{"JMENO", 'C', 15, 0}, {"FINO", 'N', 4, 0}, {"HESLO", 'C', 128, 0}},
                            {{Value("_SPRAVCE"), firmNo(1), Value("$argon2id$zastupce")},
                             {Value("Novák"), firmNo(1), Value("$argon2id$novak")},
                             {Value("Novák"), firmNo(2), Value("$argon2id$novak")}},
                            {}};
        writeBytes(path("uzivatele.dbf"), writeDbf(file, {.version = 0x03, .codePageMark = 0x64}, 852));
        return path("uzivatele.dbf");
    }
    // Pairs rows by JMENO and FINO together. It opens the list itself through choose(), so an
    // import window left open from an earlier step has to be closed first.
    void importPairedByKey(const QString& file) {
        choose("Import ze souboru…").type("zdrsb", file).press("TAB").click("Řazení zdroj.souboru");
        user.pick("trzdrvyber", "JMENO").click("Přidat").pick("trzdrvyber", "FINO").click("Přidat");
        user.click("Zavřít").click("Importovat");
    }
    static QStringList users() {
        QStringList rows;
        // Read in the order of the jmeno index, which lets tests name rows by position. A user
        // without a hash ends in a blank, as in "Novák 1 ".
        for (const Record& row : openTable(sylusk::table, "jmeno").all())
            rows << row[sylusk::jmeno] + " " + QString::number(row[sylusk::fino]) + " " + row[sylusk::heslo];
        return rows;
    }
    void withhold(const QStringList& rights) const {
        for (const QString& right : rights)
            firm.set(right, false, {"SY", "LUSK"});
    }
};

TEST_F(UsersTransfer, ADeputyWhoMayOnlyLookIsRefusedBothAndNothingIsWritten) {
    withhold({"INS", "EDIT", "DEL"});
    const QStringList before = users();
    const QString file = hostileFile();

    choose("Import ze souboru…")
        .sees("Do číselníku SYLUSK nemáte právo přidávat ani opravovat věty")
        .click("OK");
    // The refusal has to come before the window opens, not when the import is started.
    EXPECT_FALSE(user.windows().contains("Import položek číselníku"));
    user.click("Aktualizovat").choose("Doplnit ze vzoru").sees("nemáte právo přidávat").click("OK");
    user.click("Aktualizovat").choose("Export do souboru…").sees("nemáte právo vyvézt").click("OK");
    EXPECT_FALSE(user.windows().contains("Export položek číselníku"));
    EXPECT_EQ(users(), before);
    // A refused export must not leave even an empty file behind.
    EXPECT_FALSE(fileExists(path("SYLUSK.DBF")));
    EXPECT_TRUE(fileExists(file));
}

TEST_F(UsersTransfer, ADeputyWhoMayOnlyAddUsersAddsOnlyToTheirOwnFirmAndIsToldOfTheRest) {
    withhold({"EDIT", "DEL"});
    const QStringList before = users();
    choose("Import ze souboru…").type("zdrsb", hostileFile()).press("TAB");
    // The target fields are looked at in a first opening, which is left without importing; the
    // import below starts from a fresh window.
    EXPECT_THAT(user.rows("seznam"), Not(Contains(ElementsAre("HESLO"))));
    EXPECT_THAT(user.rows("seznam"), Not(Contains(ElementsAre("PFXPW"))));
    user.click("Skončit");
    importPairedByKey(hostileFile());
    user.sees("Řádek 1: Větu číselníku nemáte právo opravit")
        .sees("Řádek 3: Věta patří jiné firmě")
        .click("OK");
    // Row 2 arrives as "Novák 1 " with nothing after the blank: the user is added, but the hash in
    // the file is not taken over. The administrator's row still ends in storedHash.
    EXPECT_THAT(users(), ElementsAre(before[0], "Novák 1 ", QString("_SPRAVCE 1 ") + storedHash));
}

TEST_F(UsersTransfer, WithoutTheAdministrationNoRowOfTheInstallationIsWritten) {
    // The administration itself is asked as well as the list's rights, even when they allow everything.
    firm.set("SPRAVA", false, {"SY"});
    // No right of the list itself is withheld here, so the refusals below can come only from the
    // missing administration.
    const QStringList before = users();
    // As a menu of the firm's own that opens the list without asking for the administration would.
    user.start([] {
        Formula(R"(GENCISLCLAS("sylusk", "SYLUSK", "Uživatelé", "00", "jmeno", "sylued", "MAIN\"))")
            .evaluate();
    });
    user.click("Aktualizovat").choose("Import ze souboru…").sees("nemáte právo přidávat").click("OK");
    user.click("Aktualizovat").choose("Export do souboru…").sees("nemáte právo vyvézt").click("OK");
    EXPECT_EQ(users(), before);
}

TEST_F(UsersTransfer, AnAdministratorsExportCarriesNoPasswordNorSecretAndComesBackWithoutTouchingThem) {
    choose("Export do souboru…").type("soubor", path("uzivatele.dbf")).click("Export");
    const QByteArray bytes = readBytes(path("uzivatele.dbf"));
    const ExchangeRows file = readExchangeFile(path("uzivatele.dbf"));
    EXPECT_LT(file.structure->indexOf(u"HESLO"), 0);
    EXPECT_LT(file.structure->indexOf(u"PFXPW"), 0);
    // A column that must be there shows that the structure was really read, so the two absences
    // above mean something.
    EXPECT_GE(file.structure->indexOf(u"EMAIL"), 0);
    // The raw bytes are searched as well, which would find a secret stored under another column
    // name.
    EXPECT_FALSE(bytes.contains("argon2id"));
    EXPECT_FALSE(bytes.contains(rowOf("_SPRAVCE")[sylusk::pfxpw].toLatin1()));

    // Read back by its own user, the file changes neither hash.
    rowOf("_SPRAVCE").update({{sylusk::email, "jiny@firma.cz"}});
    importPairedByKey(path("uzivatele.dbf"));
    // The address was changed after the export, so its return to empty proves that the import did
    // update this row; without that, an unchanged hash would prove nothing.
    EXPECT_EQ(rowOf("_SPRAVCE")[sylusk::email], "");
    EXPECT_EQ(rowOf("_SPRAVCE")[sylusk::heslo], storedHash);
}

/// A clerk who may only look at a plain code list.
struct CodeListRights : CodeListsTest {
    QString path(const QString& name) const { return firm.path() + "/" + name; }
    static Cursor kinds() { return openTable(skobci::table, "obalkod"); }
    User& choose(const QString& entry) {
        return user.choose("Číselníky", "Skladové", "Druhy obalů").click("Aktualizovat").choose(entry);
    }
    QString file() const {
        // PAL is row 1 and KRAB row 2, the numbers that the messages in the cases below refer to.
        const DbfTable rows{{{"OBALKOD", 'C', 10, 0}, {"POPIS", 'C', 30, 0}},
                            {{Value("PAL"), Value("Paleta")}, {Value("KRAB"), Value("Krabice")}},
                            {}};
        writeBytes(path("obaly.dbf"), writeDbf(rows, {.version = 0x03, .codePageMark = 0x64}, 852));
        return path("obaly.dbf");
    }
    void importByCode() {
        choose("Import ze souboru…").type("zdrsb", file()).press("TAB").click("Řazení zdroj.souboru");
        user.pick("trzdrvyber", "OBALKOD").click("Přidat").click("Zavřít").click("Importovat");
    }
    static QStringList names() {
        QStringList rows;
        // Sorted by code, so KRAB comes before PAL although the file has them the other way round.
        for (const Record& row : kinds().all())
            rows << row[skobci::obalkod] + "=" + row[skobci::popis];
        return rows;
    }
};

TEST_F(CodeListRights, TheImportWritesOnlyTheRowsThatTheButtonsWouldLetTheUserWrite) {
    // With PAL already in the table, the file's first row needs the right to change and its
    // second, KRAB, the right to add.
    kinds().insert(Changes{{skobci::obalkod, "PAL"}, {skobci::popis, "Stará paleta"}});
    struct Case {
        const char* name;
        bool ins, edit;
        QStringList after;
        const char* told;
    };
    // For "add only", PAL exists and is refused as row 1, keeping its old description, while KRAB
    // is inserted. "edit only" is the mirror image: PAL is rewritten and KRAB refused as row 2. A
    // null message means that the import must finish without one.
    const Case cases[]{
        {"look only", false, false, {"PAL=Stará paleta"}, "nemáte právo přidávat ani opravovat"},
        {"add only",
         true,
         false,
         {"KRAB=Krabice", "PAL=Stará paleta"},
         "Řádek 1: Větu číselníku nemáte právo opravit"},
        {"edit only", false, true, {"PAL=Paleta"}, "Řádek 2: Větu do číselníku nemáte právo přidat"},
        {"both", true, true, {"KRAB=Krabice", "PAL=Paleta"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rights are set in every round, whether granted or withheld, because the firm keeps
        // the settings of the round before.
        firm.set("INS", c.ins, {"SK", "OBCI"});
        firm.set("EDIT", c.edit, {"SK", "OBCI"});
        // Without either right the message comes as soon as the entry is chosen, so there is no
        // import window to fill in. Otherwise the import runs first, and only then does c.told
        // decide whether a message is awaited.
        if (!c.ins && !c.edit)
            choose("Import ze souboru…").sees(c.told).click("OK");
        else if (importByCode(); c.told)
            user.sees(c.told).click("OK");
        EXPECT_EQ(names(), c.after);
        // The next round starts from the main menu again, so the list is closed here.
        user.closeWindow();
        // Puts the table back to the single old PAL row, so that each case starts alike. KRAB is
        // there only after the rounds that may add, hence the seek before the removal.
        Cursor rows = kinds();
        if (rows.seek("KRAB"))
            rows.remove();
        if (rows.seek("PAL"))
            rows.update({{skobci::popis, "Stará paleta"}});
    }
}

} // namespace
} // namespace tavelorn
