#include "support/pdf_text.h"

#include "codelists/launchers/printing.h"
#include "core/access/secrets.h"
#include "core/context/session.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "handles/sylusk.h"
#include "output/manager/print_manager.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/report/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <QFile>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An issued invoice printed into a PDF by a user who has a certificate, a signing program of the start
/// folder that notes its arguments and signs, and a mailing that notes what it is given.
class PdfOutput : public testing::Test {
protected:
    PdfOutput() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        writeText("cert.pfx", "certifikát");
        certificate("cert.pfx");
        const QString script = "#!/bin/sh\ntr '\\0' '\\n' < /proc/$$/cmdline > arguments.txt\n"
                               "cp \"${1#-i}\" \"${2#-o}\"\n";
        writeBytes("pdf_sign.exe", script.toUtf8());
        QFile::setPermissions(firm.path() + "/pdf_sign.exe",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        registry().routine("sendform", [this](const QString& subject, const QString&,
                                              const QString& attachment, const QString&, bool,
                                              bool temporary) {
            mailed << subject + " " + fileNameOf(attachment) + (temporary ? " dočasný" : "");
            EXPECT_TRUE(fileExists(attachment));
        });
    }

    static void certificate(const QString& name) {
        Cursor users = openTable(sylusk::table, "jmeno");
        ASSERT_TRUE(users.seek(session().gaktjmeno, session().gfino));
        Record row = users.record();
        row.set(sylusk::pfxsb, name);
        storeSecret(row, sylusk::pfxpw, name.isEmpty() ? "" : "tajné heslo");
        users.update(row);
    }

    User& print() {
        const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}});
        return user.start([this, sold] { TISK_DOKLADU(books.unitOf(sold), sold, "FVDOKL01", "UC", false); })
            .click("soubor")
            .pick("sbtyp", "PDF");
    }

    /// The signing program's arguments, after the interpreter and the program's own path.
    static QStringList signersArguments() {
        if (!fileExists("arguments.txt"))
            return {};
        return QString::fromUtf8(readBytes("arguments.txt")).split(u'\n', Qt::SkipEmptyParts).mid(2);
    }

    QString file(const QString& name) const { return firm.path() + "/" + name; }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerReport, registerOutput}};
    Bookkeeper books{firm.database()};
    QStringList mailed;
    User user;
};

// The signature is made only when "Podpis" is checked, and is visible ("-s+") only with "Viditelný".
TEST_F(PdfOutput, TheSignatureFollowsItsTwoCheckBoxes) {
    print().check("email").click("Tisk");
    EXPECT_EQ(signersArguments(), QStringList()) << "not signed without Podpis";
    EXPECT_EQ(mailed.size(), 1);

    print().check("podpis").check("videt").check("email").click("Tisk");
    const QStringList arguments = signersArguments();
    ASSERT_FALSE(arguments.isEmpty());
    EXPECT_EQ(arguments.last(), "-s+");
    EXPECT_EQ(mailed.size(), 2);
}

// Without a certificate anywhere the PDF offers no signature.
TEST_F(PdfOutput, WithoutACertificateThePdfOffersNoSignature) {
    certificate("");
    print();
    EXPECT_FALSE(user.isVisible("podpis"));
    EXPECT_FALSE(user.isVisible("videt"));
    user.click("Skončit");
}

// A mailed PDF that the user keeps is asked for; a name given is kept and mailed as it is, and its folder
// becomes the user's export folder; a dialog cancelled mails the temporary file named after the document.
TEST_F(PdfOutput, AKeptMailedPdfIsAskedForAndACancelledOneGoesAsTheDocumentsTemporaryFile) {
    firm.set("ULNEZSEND", true, {.module = "SY"});
    makeFolder(file("VYSTUP"));
    print().check("email").click("Tisk").picksFile(file("VYSTUP/kopie.pdf"));
    EXPECT_TRUE(fileExists(file("VYSTUP/kopie.pdf")));
    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek(session().gaktjmeno, session().gfino));
    EXPECT_TRUE(users[sylusk::pathexp].endsWith("VYSTUP\\")) << users[sylusk::pathexp].toStdString();

    print().check("email").click("Tisk").cancelsFile();
    ASSERT_EQ(mailed.size(), 2);
    EXPECT_EQ(mailed[0], "Faktura – daňový doklad kopie.pdf");
    EXPECT_TRUE(mailed[1].endsWith(".pdf dočasný")) << mailed[1].toStdString();
    EXPECT_TRUE(mailed[1].contains("FV0120260002")) << mailed[1].toStdString();
}

} // namespace
} // namespace tavelorn
