#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "exchange/transport/message_text.h"
#include "handles/skcisl.h"
#include "handles/syexci.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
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

} // namespace
} // namespace tavelorn
