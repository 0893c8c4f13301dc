#include "core/context/unit.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "exchange/module.h"
#include "exchange/transport/message_text.h"
#include "handles/skcisl.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// A document of a module or a unit that the server has not got, and a code-list row of a table that its
// exchange list has not got: nothing is stored and nothing answered.
TEST(ReceivedForNothing, ADocumentOfNoUnitHereAndARowOfNoListedTableAreNeitherStoredNorAnswered) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    const auto headers = [&] { return openHeaders(firm.unit("FV")).rowCount(); };
    const auto items = [&] { return firm.unit("SK").open(skcisl::table).rowCount(); };
    const qsizetype headersBefore = headers(), itemsBefore = items();
    const QString file = firm.path() + "/OTEST002.XML";
    for (const QString message :
         {"<NOVYDOKLAD=\"XX01\" >\r\n<DOKLDATA PRKOD=\"ALFA\" />\r\n<DESC />\r\n</NOVYDOKLAD>",
          "<NOVYDOKLAD=\"FV09\" >\r\n<DOKLDATA PRKOD=\"ALFA\" />\r\n<DESC />\r\n</NOVYDOKLAD>",
          "<DOKLAD=\"FV0900000001\" >\r\n<DOKLDATA DOKLAD=\"FV0900000001\" PRKOD=\"ALFA\" />\r\n<DESC "
          "/>\r\n</DOKLAD>",
          "<CISLSAVE=\"NENICI\" >\r\n<DOKLDATA KOD=\"Z9\" POPIS=\"nikde\" />\r\n</CISLSAVE>"}) {
        EXPECT_TRUE(
            registry().call("ZPRAC_XML_SOUBOR", {messageDeclaration + "\r\n" + message, file, 1}).logical());
        EXPECT_EQ(readText(file), messageDeclaration) << message.toStdString();
        EXPECT_EQ(headers(), headersBefore) << message.toStdString();
        EXPECT_EQ(items(), itemsBefore) << message.toStdString();
    }

    // The same document for a unit that is here is stored and answered, which shows that the above were left
    // for their own sakes.
    EXPECT_TRUE(registry()
                    .call("ZPRAC_XML_SOUBOR",
                          {messageDeclaration +
                               "\r\n<NOVYDOKLAD=\"FV01\" >\r\n<DOKLDATA PRKOD=\"ALFA\" />\r\n<DESC />"
                               "\r\n</NOVYDOKLAD>",
                           file, 1})
                    .logical());
    EXPECT_TRUE(readText(file).contains("<DOKLADID=\"FV01")) << readText(file).toStdString();
    EXPECT_EQ(headers(), headersBefore + 1);
}

} // namespace
} // namespace tavelorn
