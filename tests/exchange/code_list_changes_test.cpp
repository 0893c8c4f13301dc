#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "exchange/transport/message_text.h"
#include "handles/skcisl.h"
#include "handles/syexci.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// The server's item A1 changed at 9:00 today. Asked for the changes of SKCISL while the list does not
// exchange that table, and asked for a table that the list has not got, the server answers an empty block
// each; once the table is exchanged, the block carries A1.
TEST(CodeListChanges, ATableNotExchangedOrNotListedGivesAnEmptyBlock) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    Bookkeeper books{firm.database()};
    books.addItem("A1");
    Cursor items = firm.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(items.seek("A1"));
    items.update({{skcisl::popis, "Šroub M6"}, {skcisl::datopra, DateTime(Date(2026, 3, 16), 9, 0, 0)}});
    Cursor settings = Unit(firm.database(), Sets{}).open(syexci::table, "soubor");
    ASSERT_TRUE(settings.seek("SKCISL01"));
    settings.update({{syexci::exportovat, ""}, {syexci::import, "SKCISL"}});

    const QString file = firm.path() + "/OTEST001.XML";
    const auto answerTo = [&](const QString& table) {
        EXPECT_TRUE(registry()
                        .call("ZPRAC_XML_SOUBOR",
                              {messageDeclaration + "\r\n<CISL1AKT=\"\" SOUBOR=\"" + table + "\"/>", file, 1})
                        .logical());
        return readText(file);
    };
    const QRegularExpression empty(
        "^" + QRegularExpression::escape(messageDeclaration) +
        "\r\n<CISLRET=\"\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\">\r\n</CISLRET>$");
    EXPECT_TRUE(empty.match(answerTo("SKCISL")).hasMatch()) << answerTo("SKCISL").toStdString();
    EXPECT_TRUE(empty.match(answerTo("NENI")).hasMatch()) << answerTo("NENI").toStdString();

    ASSERT_TRUE(settings.seek("SKCISL01"));
    settings.update({{syexci::exportovat, "V"}});
    const QString exchanged = answerTo("SKCISL");
    EXPECT_TRUE(exchanged.contains("\r\n<SKCISL ") && exchanged.contains(" KOD=\"A1\" "))
        << exchanged.toStdString();
}

// Asked for the changes of the item list since 8:00 on 16.3.2026, with the condition that leaves B2 out: A1,
// changed at 9:00, goes; B2, changed at 9:00, fails the condition; C3 has no change time; D4, changed at
// 9:00, is deleted; E5 was changed at 7:59.
TEST(CodeListChanges, OnlyRowsChangedAfterTheReferenceThatMeetTheConditionGo) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    Bookkeeper books{firm.database()};
    Cursor items = firm.unit("SK").open(skcisl::table, "kod");
    const std::vector<std::pair<QString, DateTime>> rows{{"A1", DateTime(Date(2026, 3, 16), 9, 0, 0)},
                                                         {"B2", DateTime(Date(2026, 3, 16), 9, 0, 0)},
                                                         {"C3", DateTime()},
                                                         {"D4", DateTime(Date(2026, 3, 16), 9, 0, 0)},
                                                         {"E5", DateTime(Date(2026, 3, 16), 7, 59, 0)}};
    for (const auto& [kod, changed] : rows) {
        books.addItem(kod);
        ASSERT_TRUE(items.seek(kod));
        items.update({{skcisl::datopra, changed}});
        ASSERT_EQ(items[skcisl::datopra], changed) << kod.toStdString();
    }
    ASSERT_TRUE(items.seek("D4"));
    items.remove();
    Cursor settings = Unit(firm.database(), Sets{}).open(syexci::table, "soubor");
    ASSERT_TRUE(settings.seek("SKCISL01"));
    settings.update(
        {{syexci::exportovat, "V"}, {syexci::import, "SKCISL"}, {syexci::exppodm, "KOD <> \"B2\""}});

    const QString file = firm.path() + "/OTEST002.XML";
    ASSERT_TRUE(
        registry()
            .call("ZPRAC_XML_SOUBOR",
                  {messageDeclaration + "\r\n<CISL1AKT=\"16.03.2026 08:00:00\" SOUBOR=\"SKCISL\"/>", file, 1})
            .logical());
    QStringList sent;
    const QRegularExpression code(" KOD=\"([^\"]*)\" ");
    for (const QString& line : readText(file).split("\r\n"))
        if (line.startsWith("<SKCISL "))
            sent << code.match(line).captured(1).trimmed();
    EXPECT_EQ(sent, QStringList{"A1"});
}

// A client saves item A1, which the server has, and Z9, which it has not, each sent with the row number 999
// of the client's table: A1 takes the sent description over its stored row and keeps that row's number, Z9
// is added under a number of its own; both are dated as changed now.
TEST(CodeListSave, AFoundRowKeepsItsNumberAndANewOneTakesItsOwn) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    Bookkeeper books{firm.database()};
    books.addItem("A1");
    Cursor items = firm.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(items.seek("A1"));
    const int stored = items[skcisl::nrrec];
    ASSERT_NE(stored, 999);
    Cursor settings = Unit(firm.database(), Sets{}).open(syexci::table, "soubor");
    ASSERT_TRUE(settings.seek("SKCISL01"));
    settings.update({{syexci::import, "SKCISL"}, {syexci::impexpr, "KOD"}});
    const DateTime before = Clock::now();

    for (const char* kod : {"A1", "Z9"})
        ASSERT_TRUE(registry()
                        .call("ZPRAC_XML_SOUBOR",
                              {messageDeclaration + "\r\n<CISLSAVE=\"SKCISL\" >\r\n<DOKLDATA KOD=\"" + kod +
                                   "\" POPIS=\"Poslaný " + kod + "\" NRREC=\"999\" />",
                               firm.path() + "/OTEST003.XML", 1})
                        .logical());
    ASSERT_TRUE(items.seek("A1"));
    EXPECT_EQ(items[skcisl::popis].trimmed(), "Poslaný A1");
    EXPECT_EQ(items[skcisl::nrrec], stored);
    EXPECT_GE(items[skcisl::datopra], before);
    ASSERT_TRUE(items.seek("Z9"));
    EXPECT_EQ(items[skcisl::popis].trimmed(), "Poslaný Z9");
    EXPECT_NE(items[skcisl::nrrec], 999);
    EXPECT_NE(items[skcisl::nrrec], stored);
    EXPECT_GE(items[skcisl::datopra], before);
}

} // namespace
} // namespace tavelorn
