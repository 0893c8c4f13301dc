// The editor of the installation's messages as the administrator uses it: captions, the kind a new message
// starts with, what the key boxes take, which keys pass and which are refused.

#include "code_lists_test.h"
#include "handles/syerhl.h"

namespace tavelorn {
namespace {

struct MessageEditorKeys : CodeListsTest {
    User& openMessages() { return user.choose("Správa", "Definice", "Hlášení"); }
    static QStringList rowsOf(const QString& group) {
        QStringList found;
        for (const Record& row : openTable(syerhl::table).all()) {
            if (row[syerhl::skupina] == group)
                found << QString("%1/%2/%3")
                             .arg(row[syerhl::skupina])
                             .arg(int(row[syerhl::cislo]))
                             .arg(row[syerhl::typ]);
        }
        found.sort();
        return found;
    }
};

// A new message is an error until its kind is chosen; the group takes ten characters in upper case, the
// text two hundred.
TEST_F(MessageEditorKeys, ANewMessageStartsAsAnErrorAndItsBoxesTakeTheirWidths) {
    openMessages().click("Nový");
    EXPECT_EQ(user.title(), "Definice chybového hlášení");
    for (const char* caption : {"Skupina chyby", "Číslo chyby", "Chybové hlášení", "Typ hlášení", "Ukázka"})
        user.sees(caption);
    user.type("skupina", "zkouskaabcw").press("TAB").sees("Nejvyšší počet znaků je 10");
    user.type("skupina", "zkouskaabc").press("TAB");
    EXPECT_EQ(user.text("skupina"), "ZKOUSKAABC");
    user.type("cislo", "999");
    const QString text = "'" + QString(198, u'z') + "'";
    user.type("popis", text + "w").press("TAB").sees("Nejvyšší počet znaků je 200");
    user.type("popis", text).click("Uložit");
    EXPECT_EQ(rowsOf("ZKOUSKAABC"), QStringList({"ZKOUSKAABC/999/E"}));
}

// Only both key fields empty are refused: an empty group with a number, and a group with number 0, pass; a
// pair that exists is refused; a stored message keeps its key fixed and is saved over itself.
TEST_F(MessageEditorKeys, OnlyBothKeysEmptyOrATakenPairAreRefused) {
    openMessages()
        .click("Nový")
        .type("popis", "'Bez klíče'")
        .click("Uložit")
        .sees("Není vyplněn")
        .click("OK");
    user.type("skupina", "").type("cislo", "7").click("Uložit");
    EXPECT_EQ(rowsOf(""), QStringList({"/7/E"}));
    user.click("Nový").type("skupina", "zkouska").type("cislo", "0").type("popis", "'Nula'").click("Uložit");
    EXPECT_EQ(rowsOf("ZKOUSKA"), QStringList({"ZKOUSKA/0/E"}));
    user.click("Nový").type("skupina", "zkouska").type("cislo", "0").type("popis", "'Znovu'").click("Uložit");
    user.sees("již existuje").click("OK");
    EXPECT_EQ(user.title(), "Definice chybového hlášení");
    EXPECT_EQ(rowsOf("ZKOUSKA"), QStringList({"ZKOUSKA/0/E"}));
    user.click("Skončit").sees("bez uložení").click("OK");

    user.pick("polozky", "'Nula'").click("Opravit");
    EXPECT_FALSE(user.isEnabled("skupina"));
    EXPECT_FALSE(user.isEnabled("cislo"));
    user.type("popis", "'Nula, opravená'").click("Uložit");
    EXPECT_EQ(rowsOf("ZKOUSKA"), QStringList({"ZKOUSKA/0/E"}));
}

// A stored message of a kind that is none of E, I, W and Q previews as nothing at all.
TEST_F(MessageEditorKeys, AKindOfNoKnownLetterPreviewsNothing) {
    openTable(syerhl::table)
        .insert(
            {{syerhl::skupina, "ZKOUSKA"}, {syerhl::cislo, 4}, {syerhl::typ, "X"}, {syerhl::popis, "'Nic'"}});
    openMessages().pick("polozky", "'Nic'").click("Opravit");
    const QStringList windows = user.windows();
    const int notices = user.notices().size();
    user.click("Ukázka");
    EXPECT_EQ(user.windows(), windows);
    EXPECT_EQ(user.notices().size(), notices);
}

} // namespace
} // namespace tavelorn
