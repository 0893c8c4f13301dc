#include "exchange/transport/message_processing.h"
#include "exchange/transport/message_text.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The storing and the change exports are stood in for: each call is noted, and each writes a mark into the
/// answer.
class MessageProcessing : public testing::Test {
protected:
    MessageProcessing() {
        // Only the processing itself: the routines it hands the requests to are the stand-ins below.
        registry().clear();
        // The third argument tells whether message is the text itself. The tests here pass 1 for
        // that; with 0 it would be the name of a file to read.
        registry().routine("ZPRAC_XML_SOUBOR",
                           [](const QString& message, const QString& answer, bool isText) {
                               return ZPRAC_XML_SOUBOR(message, answer, isText);
                           });
        const auto note = [this](const QString& name) {
            registry().routine(name, [this, name](std::span<Value> arguments) {
                // The throw comes before the call is noted, so a failed store leaves neither an
                // entry in calls_ nor a mark in the answer.
                if (!failure_.isEmpty() && name == u"EXP_XML_DOKLAD")
                    throw Error(failure_);
                QStringList shown;
                for (const Value& argument : arguments)
                    shown << argument.text();
                calls_ << name + "(" + shown.join("|") + ")";
                ZAPIS_DATA_DO_SB("<" + name + "/>");
                return Value(true);
            });
        };
        for (const QString name : {"EXP_XML_CISL", "EXP_XML_DENIK", "EXP_XML_DOKLAD", "EXP_XML_CISLSAVE"})
            note(name);
    }

    // Each call writes to the same file, so a test with several messages relies on a reply
    // replacing the one before it.
    QString answerTo(const QString& message) {
        const QString file = folder_.filePath("OABC1234.XML");
        EXPECT_TRUE(registry().call("ZPRAC_XML_SOUBOR", {message, file, 1}).logical());
        return readText(file);
    }

    QStringList calls_;
    QString failure_;

private:
    QTemporaryDir folder_;
};

TEST_F(MessageProcessing, EachRequestIsHandedOnAndTheEarliestReferenceAnswersLast) {
    const QString first =
        "<DOKLAD=\"FV0100000125\" 25.03.2009 14:05:09>\r\n<DOKLDATA POPIS=\"a </DOKLAD> b\" />"
        "\r\n<DESC />\r\n</DOKLAD>";
    const QString second = "<NOVYDOKLAD=\"FV01\" 24.03.2009 08:00:00>\r\n<DOKLDATA />\r\n</NOVYDOKLAD>";
    // The two documents refer to 25.03. and 24.03., so a single EXP_XML_DENIK from 24.03.2009
    // 08:00:00 closes the answer, after the CISLSAVE that stands last. The CISL1AKT with empty
    // values is handed on as "(|)", while the one without SOUBOR is not handed on at all. The
    // quoted </DOKLAD> in the first document does not end its block.
    answerTo(messageDeclaration +
             "\r\n<CISL1AKT=\"20.03.2009 10:00:00\" SOUBOR=\"SKCISL\"/>\r\n<CISL1AKT=\"\" "
             "SOUBOR=\"\"/>\r\n<CISL1AKT=\"x\"/>\r\n" +
             first + "\r\n" + second + "\r\n<CISLSAVE=\"SKCISL\" >\r\n<DOKLDATA KOD=\"A100\" />");
    EXPECT_THAT(calls_, ElementsAre("EXP_XML_CISL(20.03.2009 10:00:00|SKCISL)", "EXP_XML_CISL(|)",
                                    "EXP_XML_DOKLAD(" + first + "|25.03.2009 14:05:09)",
                                    "EXP_XML_DOKLAD(" + second + "|24.03.2009 08:00:00)",
                                    "EXP_XML_CISLSAVE(<CISLSAVE=\"SKCISL\" >\r\n<DOKLDATA KOD=\"A100\" />|)",
                                    "EXP_XML_DENIK(24.03.2009 08:00:00)"))
        << "a code-list row with no reference asks for no changes";
}

TEST_F(MessageProcessing, TheAnswerHoldsWhatTheHandlersWrote) {
    struct Case {
        QString message;
        QString answer;
    };
    // A closing tag without its opening one and an unknown element call nothing, and even an empty
    // message is answered with the declaration.
    const std::vector<Case> cases{
        {"", messageDeclaration},
        {messageDeclaration + "\r\n</DOKLAD>\r\n<NECO=\"1\"/>", messageDeclaration},
        {"<DENIAKT=\"01.01.2026 00:00:00\"/>", messageDeclaration + "\r\n<EXP_XML_DENIK/>"},
        {"<DOKLAD=\"FV0100000125\" >",
         messageDeclaration + "\r\n<EXP_XML_DOKLAD/>"}, // no reference: no block
    };
    for (const Case& c : cases)
        EXPECT_EQ(answerTo(c.message), c.answer) << c.message.toStdString();
}

TEST_F(MessageProcessing, AFailingStoreStillLeavesAnAnswer) {
    failure_ = "Tabulka je zamčena";
    const QTemporaryDir logs;
    const QString previous = startFolder();
    setStartFolder(logs.path());
    // The message carries a reference, yet no EXP_XML_DENIK mark follows the failed store; the
    // routine still answers true, which answerTo checks.
    EXPECT_EQ(answerTo("<DOKLAD=\"FV0100000125\" 25.03.2009 14:05:09>"), messageDeclaration);
    EXPECT_THAT(readText("SRV_ERR.TXT").toStdString(), testing::HasSubstr("Tabulka je zamčena"));
    // The checks above are EXPECTs, so this line is reached even when one fails; otherwise later
    // tests would start in a folder that is deleted with logs.
    setStartFolder(previous);
}

// A reply file that cannot be made (its folder is not there) does not stop the message: its requests are
// handed on all the same, what they answer is lost, and the routine answers true. The server's log names the
// file that could not be made.
TEST_F(MessageProcessing, AReplyThatCannotBeMadeStillLetsTheMessageBeStored) {
    const QTemporaryDir folder;
    const QString previous = startFolder();
    setStartFolder(folder.path());
    const QString reply = folder.filePath("NENI/OABC1234.XML");
    EXPECT_TRUE(registry()
                    .call("ZPRAC_XML_SOUBOR",
                          {QString("<CISLSAVE=\"SKCISL\" >\r\n<DOKLDATA KOD=\"A100\" />"), reply, 1})
                    .logical());
    EXPECT_THAT(calls_,
                ElementsAre("EXP_XML_CISLSAVE(<CISLSAVE=\"SKCISL\" >\r\n<DOKLDATA KOD=\"A100\" />|)"));
    EXPECT_FALSE(fileExists(reply));
    EXPECT_THAT(readText("SRV.TXT").toStdString(),
                testing::AllOf(testing::HasSubstr("Odpověď na zprávu se nepodařilo uložit"),
                               testing::HasSubstr(reply.toStdString())));
    setStartFolder(previous);
}

} // namespace
} // namespace tavelorn
