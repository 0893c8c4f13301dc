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
class MessageRequests : public testing::Test {
protected:
    MessageRequests() {
        // Only the processing itself: the routines it hands the requests to are the stand-ins below.
        registry().clear();
        registry().routine("ZPRAC_XML_SOUBOR",
                           [](const QString& message, const QString& answer, bool isText) {
                               return ZPRAC_XML_SOUBOR(message, answer, isText);
                           });
        const auto note = [this](const QString& name) {
            registry().routine(name, [this, name](std::span<Value> arguments) {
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

    QString answerTo(const QString& message) {
        const QString file = folder_.filePath("OABC1234.XML");
        EXPECT_TRUE(registry().call("ZPRAC_XML_SOUBOR", {message, file, 1}).logical());
        return readText(file);
    }
    QString path(const QString& name) const { return folder_.filePath(name); }

    QStringList calls_;
    QString failure_;

private:
    QTemporaryDir folder_;
};

// A whole code-list request, and two code-list rows whose references come later first: the whole request is
// answered where it stands, and after the rows one block from the earlier reference. A message that is a
// file's name is read from the file, and its answer replaces a file of that name.
TEST_F(MessageRequests, AWholeCodeListRequestAndSavedRowsAreAnsweredFromTheEarliestReference) {
    const QString message =
        messageDeclaration + "\r\n<CISLAKT=\"05.01.2026 00:00:00\">" +
        "\r\n<CISLSAVE=\"SKCISL\" 02.01.2026 00:00:00>\r\n<DOKLDATA KOD=\"A1\" />\r\n</CISLSAVE>" +
        "\r\n<CISLSAVE=\"SKCISL\" 01.01.2026 00:00:00>\r\n<DOKLDATA KOD=\"A2\" />\r\n</CISLSAVE>";
    const QString file = path("ZPRAVA.XML");
    writeText(file, message);
    const QString answer = path("OXYZ9876.XML");
    writeText(answer, "stará odpověď, mnohem delší než nová, která ji má nahradit celou");
    EXPECT_TRUE(registry().call("ZPRAC_XML_SOUBOR", {file, answer, 0}).logical());
    ASSERT_EQ(calls_.size(), 4) << calls_.join(" ").toStdString();
    EXPECT_TRUE(calls_[0].startsWith("EXP_XML_CISL(05.01.2026 00:00:00")) << calls_[0].toStdString();
    EXPECT_TRUE(calls_[1].startsWith("EXP_XML_CISLSAVE(")) << calls_[1].toStdString();
    EXPECT_TRUE(calls_[2].startsWith("EXP_XML_CISLSAVE(")) << calls_[2].toStdString();
    EXPECT_TRUE(calls_[3].startsWith("EXP_XML_CISL(01.01.2026 00:00:00")) << calls_[3].toStdString();
    EXPECT_EQ(readText(answer),
              messageDeclaration +
                  "\r\n<EXP_XML_CISL/>\r\n<EXP_XML_CISLSAVE/>\r\n<EXP_XML_CISLSAVE/>\r\n<EXP_XML_CISL/>");
}

} // namespace
} // namespace tavelorn
