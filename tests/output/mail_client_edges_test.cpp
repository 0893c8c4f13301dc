// The mail client over a mailbox of three messages: two orders that each bring an attachment named OBJ.EXP,
// and a note without attachments.

#include "handles/symain.h"
#include "mail_test_firm.h"
#include "output/mail/mail_client_window.h"
#include "platform/files/files.h"
#include "platform/tables/work_areas.h"
#include "support/test_shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gmock/gmock.h>

#include <map>

namespace tavelorn {
namespace {

const QByteArray order = "From: petr@firma.cz\r\n"
                         "To: objednavky@kavarna.cz, kopie@kavarna.cz\r\n"
                         "Subject: Objednavka\r\n"
                         "Date: Mon, 2 Mar 2026 09:05:07 +0100\r\n"
                         "Message-ID: <o1@firma.cz>\r\n"
                         "Content-Type: multipart/mixed; boundary=\"b\"\r\n"
                         "\r\n"
                         "--b\r\n"
                         "Content-Type: text/plain; charset=utf-8\r\n"
                         "\r\n"
                         "Objednáváme 3 kg kávy.\r\n"
                         "--b\r\n"
                         "Content-Type: application/octet-stream; name=\"OBJ.EXP\"\r\n"
                         "Content-Transfer-Encoding: base64\r\n"
                         "\r\n"
                         "S0FWQTsz\r\n"
                         "--b--\r\n";

const QByteArray note = "From: jana@firma.cz\r\n"
                        "To: objednavky@kavarna.cz\r\n"
                        "Subject: Poznamka\r\n"
                        "Date: Tue, 3 Mar 2026 08:00:00 +0100\r\n"
                        "Message-ID: <n1@firma.cz>\r\n"
                        "Content-Type: text/plain; charset=utf-8\r\n"
                        "\r\n"
                        "Bez příloh.\r\n";

class MailClientEdges : public MailboxTest {
protected:
    MailClientEdges() {
        put("1.eml", order);
        put("2.eml",
            QByteArray(order).replace("3 kg", "5 kg").replace("o1@", "o2@").replace("09:05", "10:15"));
        put("3.eml", note);
    }
};

// By hand: three message rows, each with its own record number as VETA; the orders count one attachment each,
// the note none. The two OBJ.EXP get two copies of their own, "_" and seven characters with .ATC, in the
// window's folder; the note has no attachment row.
TEST_F(MailClientEdges, EachMessageIsARowAndEachAttachmentACopyOfItsOwn) {
    user.start([&] {
        const std::shared_ptr<emailklient> client = Window::create<emailklient>(false, true);
        ASSERT_TRUE(client);
        Cursor& messages = workAreas::get(client->emailcur());
        std::map<QString, std::pair<int, int>> byId; ///< message id → (VETA, POCPRILOH)
        for (bool more = messages.top(); more; more = messages.next()) {
            const Record& row = messages.record();
            byId[row.value("IDZPRAVY").text()] = {row.value("VETA").number().toInt(),
                                                  row.value("POCPRILOH").number().toInt()};
            EXPECT_EQ(row.value("KOMU").text(), "objednavky@kavarna.cz") << "the first recipient";
        }
        ASSERT_EQ(byId.size(), 3u);
        QStringList ids;
        for (const auto& [id, numbers] : byId)
            ids << id;
        ASSERT_TRUE(ids.join(" ").contains("n1@firma.cz")) << ids.join(" ").toStdString();
        QSet<int> withAttachments;
        for (const auto& [id, numbers] : byId) {
            EXPECT_EQ(numbers.second, id.contains("n1@") ? 0 : 1) << id.toStdString();
            if (numbers.second)
                withAttachments << numbers.first;
        }

        Cursor& attachments = workAreas::get(client->emailprilohy());
        QSet<int> linked;
        QStringList copies;
        for (bool more = attachments.top(); more; more = attachments.next()) {
            const Record& row = attachments.record();
            linked << row.value("VETA").number().toInt();
            EXPECT_EQ(QFileInfo(row.value("PRILOHA").text().section(u'\\', -1)).fileName(), "OBJ.EXP");
            copies << row.value("SYSJMENO").text();
        }
        EXPECT_EQ(linked, withAttachments);
        ASSERT_EQ(copies.size(), 2);
        EXPECT_NE(copies[0], copies[1]);
        for (const QString& copy : copies) {
            EXPECT_THAT(QFileInfo(copy).fileName().toStdString(), testing::MatchesRegex("_.......\\.ATC"));
            EXPECT_EQ(readBytes(copy), "KAVA;3");
        }
        client->close();
    });
}

// Two clients at once keep their copies apart; each folder goes with its own window.
TEST_F(MailClientEdges, TwoWindowsAtOnceHaveFoldersOfTheirOwn) {
    user.start([&] {
        const std::shared_ptr<emailklient> first = Window::create<emailklient>(false, true);
        const std::shared_ptr<emailklient> second = Window::create<emailklient>(false, true);
        ASSERT_TRUE(first && second);
        const QString one = first->tempprilohy(), two = second->tempprilohy();
        EXPECT_NE(one, two);
        EXPECT_TRUE(folderExists(one) && folderExists(two));
        first->close();
        EXPECT_FALSE(folderExists(one));
        EXPECT_TRUE(folderExists(two));
        second->close();
        EXPECT_FALSE(folderExists(two));
    });
}

// The note has no attachments: chosen in the grid, its text shows and the list of attachments is empty. The
// last heading is written as Czech writes it, "ID zprávy".
TEST_F(MailClientEdges, AMessageWithoutAttachmentsShowsAnEmptyList) {
    user.choose("Systém", "Poštovní klient…");
    ASSERT_EQ(user.title(), "Poštovní klient");
    EXPECT_THAT(user.headers("seznam"),
                testing::ElementsAre("Odesílatel", "Příjemce", "Předmět", "Přijato", "ID zprávy"));
    const QStringList subjects = user.column("seznam", "Předmět");
    ASSERT_EQ(subjects.size(), 3);
    user.pickRow("seznam", int(subjects.indexOf("Poznamka")));
    EXPECT_EQ(user.text("zprava"), "Bez příloh.");
    EXPECT_TRUE(user.rows("prilohy").empty());
    user.click("Skončit");
}

// A message that another import deleted meanwhile is not found: the delete answers false and leaves the rest.
TEST_F(MailClientEdges, AMessageDeletedMeanwhileIsNotDeletedAgain) {
    user.start([&] {
        const std::shared_ptr<emailklient> first = Window::create<emailklient>(false, true);
        const std::shared_ptr<emailklient> second = Window::create<emailklient>(false, true);
        ASSERT_TRUE(first && second);
        Cursor& messages = workAreas::get(first->emailcur());
        int noteRow = 0;
        for (bool more = messages.top(); more; more = messages.next())
            if (messages.record().value("IDZPRAVY").text().contains("n1@"))
                noteRow = messages.record().value("VETA").number().toInt();
        ASSERT_GT(noteRow, 0);
        EXPECT_TRUE(first->smazzpravu(noteRow));
        EXPECT_FALSE(second->smazzpravu(noteRow));
        first->close();
        second->close();
    });
    EXPECT_EQ(QDir(mailbox.folder()).entryList(QDir::Files), (QStringList{"1.eml", "2.eml"}));
}

} // namespace
} // namespace tavelorn
