#pragma once

#include "core/context/session.h"
#include "handles/szcisl.h"
#include "maintenance/installation/install.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavelorn {

/// A new firm made from the sample vending firm by its user on the day, at seven in the morning, and
/// logged into as the administrator; the statements' lines typed as the operator types them.
class VendingSampleFirm : public testing::Test {
protected:
    explicit VendingSampleFirm(Date today) {
        Clock::set(DateTime(today, 7, 0, 0));
        setStartFolder(fresh.path());
        install(sourceFolder() + "/data", registry().classNames());
        shell.start().sees("Název firmy").type("Automaty Morava s.r.o.");
        user.click("Vytvořit").pick("vzory", "VZORY\\AUTOMATY").click("Vybrat");
        user.sees("Firma je založena").press("ENTER");
        shell.logIn();
        books.emplace(session().firm());
    }
    ~VendingSampleFirm() override { Clock::set({}); }

    /// Types into a cell of the statement's lines, over what it holds.
    User& cell(int row, const QString& header, const QString& text) {
        return user.clickCell("vykazy", row, header).press("HOME", "SHIFT+END").type(text + "\n");
    }
    QStringList column(const QString& header) { return user.column("vykazy", header); }
    /// The machine's counter in the register and the day of its reading: "48410 04.01.2027".
    QString machine(const QString& serial) const {
        Cursor machines = session().firm().open("SZCISL01", "vcislo");
        EXPECT_TRUE(machines.seek(serial));
        return QString("%1 %2").arg(machines[szcisl::pocitadlo].toString(),
                                    Value(machines[szcisl::infdat]).toDisplay());
    }
    /// The header of the document of the line, such as "ID0100000102".
    Record header(const QString& line) const {
        Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
        EXPECT_TRUE(headers.seek(DocumentNumber(line))) << line.toStdString();
        return headers.record();
    }

    // The new installation's start folder. It outlives the shell: the program ends with the shell, and
    // the windows still open then ask their firm, in this folder, for the user's rights.
    TemporaryFolder fresh;
    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
