#pragma once

#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypopu.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/forms/window.h"
#include "shell/application/yksystem.h"
#include "support/loopback_servers.h"
#include "support/test_shell.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gmock/gmock.h>

namespace tavelorn {

/// A menu bar of the firm's own, of type POKLADNA, that holds only "Systém" and "Prodej".
inline void addTillMenuBar() {
    Cursor menus = openTable("DATA\\SYPOPU00");
    for (const auto& [poradi, prompt, popup] : std::vector<std::tuple<int, QString, QString>>{
             {5, "\\<Systém", "SYPOP"}, {10, "\\<Prodej", "PRODEJ"}})
        menus.insert({{sypopu::typ, "POKLADNA"},
                      {sypopu::poradi, poradi},
                      {sypopu::prtext, prompt},
                      {sypopu::relpop, popup}});
}

/// The insolvency register's service on a server of the tests, over TLS, for the installation: one event of
/// the proceeding KSBR 1 INS 1/2026, of the id 41, after the id 0.
inline void serveOneInsolvencyEvent(const WebServer& service) {
    writeBytes("isir/getIsirPub0012@long_1=0",
               "&lt;result&gt;&lt;id&gt;41&lt;/id&gt;&lt;cas&gt;2026-01-02T09:00:00&lt;/cas&gt;"
               "&lt;spisZnacka&gt;KSBR 1 INS 1/2026&lt;/spisZnacka&gt;&lt;/result&gt;");
    writeText("tavelorn.ini", QString("<ISIRHOST>127.0.0.1:%1</ISIRHOST><CACERTS>%2</CACERTS>\n")
                                      .arg(service.port())
                                      .arg(service.caFile()) +
                                  readText("tavelorn.ini"));
}

class ShellTest : public testing::Test {
protected:
    static Cursor rowOf(const QString& name = "_SPRAVCE", int firm = 1) {
        Cursor row = openTable(sylusk::table, "jmeno");
        row.seek(name, firm);
        return row;
    }

    /// A user with the administrator's password and rights.
    static Cursor addUser(const QString& name) {
        Cursor row = rowOf();
        row.insert(
            Record(row.record()).set({{sylusk::jmeno, name}, {sylusk::uzjmeno, name}, {sylusk::nrrec, 0}}));
        return row;
    }

    /// Gives a right in the first firm, before anybody is logged in.
    static void grant(const QString& name, const QString& right, const Value& value,
                      const RightPlace& place) {
        openTable("DATA\\SYPRIS00")
            .insert({{sypris::jmeno, name},
                     {sypris::modul, place.module},
                     {sypris::cisl, place.list},
                     {sypris::jednno, place.unit.value_or("")},
                     {sypris::typ, QString(QChar(char(value.type())))},
                     {sypris::pravo, right},
                     {sypris::val, value.toDisplay()}});
    }

    static bool isLoggedIn() { return yksystem::running() && yksystem::running()->isLoggedIn(); }

    User& command(const QString& text) {
        return user.start([text] { runCommand(text); });
    }

    User& openWindow() {
        struct Plain : Window {
            Layout layout() override { return Column{"Rozdělaná práce"}; }
        };
        return user.start([] { Window::open<Plain>(); });
    }

    TestShell shell;
    User& user = shell.user;
};

/// With the stores on a server, the other workstation runs in a copy of the installation folder, and so
/// shares nothing with this one but the server, as another machine would. With the stores in files the two
/// share the folder.
class TwoWorkstations : public ShellTest {
protected:
    TwoWorkstations() {
        if (std::getenv("TAVELORN_TEST_SERVER"))
            std::filesystem::copy(startFolder().toStdString(), elsewhere_.path().toStdString(),
                                  std::filesystem::copy_options::recursive);
    }

    QString otherFolder() const {
        return std::getenv("TAVELORN_TEST_SERVER") ? elsewhere_.path() : QString();
    }

private:
    QTemporaryDir elsewhere_;
};

} // namespace tavelorn
