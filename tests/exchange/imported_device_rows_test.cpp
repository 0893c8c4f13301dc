// The serviced device that a service job carries in its exchange file, as the import writes it into the
// receiving firm's device list: a device new to the firm is made by the importing user, a known one keeps who
// made it and when, and is marked changed by the importing user.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/documents/document_export.h"
#include "exchange/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "service/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// Service jobs of unit SZ01, which exports them with their devices (right EXPCISL) and receives what SZ01
/// sends. The job's file is written while the firm's coffee maker KV-2026-001 is "Kávovar Jura"; the device
/// row is then made what each test needs before the file comes in.
class ImportedDeviceRows : public testing::Test {
protected:
    ImportedDeviceRows() {
        makeFolder(folder);
        books.on(Date(2026, 3, 2));
        books.changeUnit("SZ", {{syjedn::export_, "1"}, {syjedn::impkod, "SZ"}, {syjedn::impno, "SZ01"}});
        firm.set("EXPCISL", true, {.module = "SZ", .unit = "01"});
        books.addItem("A1");
        devices().insert({{szcisl::vcislo, serial},
                          {szcisl::popis, "Kávovar Jura"},
                          {szcisl::vyrobil, "Jura"},
                          {szcisl::zadaval, "POBOCKA"},
                          {szcisl::datzada, DateTime(Date(2026, 1, 5), 8, 0, 0)}});
        const DocumentNumber job =
            books.write("SZ", {{"A1", 1, 100}}, {.fields = {{sypohb::vcislo, serial}}});
        exportDocuments(firm.database(), {.document = job, .file = file});
        EXPECT_EQ(readText(file).split("\r\n").filter(QRegularExpression("^SZ  0400" + serial)).size(), 1)
            << readText(file).toStdString();
    }
    ~ImportedDeviceRows() override { Clock::set({}); }

    Cursor devices() const { return firm.unit("SZ").open(szcisl::table, "vcislo"); }

    /// The file imported on 10.3.2026 at 9:00.
    bool imported() {
        Clock::set(DateTime(Date(2026, 3, 10), 9, 0, 0));
        return registry().call("IMPORT", {file}).logical();
    }

    /// The firm's rows of the device.
    std::vector<Record> rows() const {
        std::vector<Record> found;
        for (const Record& row : devices().all())
            if (QString(row[szcisl::vcislo]).trimmed() == serial)
                found.push_back(row);
        return found;
    }

    const QString serial = "KV-2026-001";
    TestFirm firm{{registerRules, registerDocuments, registerService, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper books{firm.database()};
    QString folder = firm.path() + "/PRENOSY";
    QString file = folder + "/SERVIS.EXP";
};

// Worked by hand: the device removed from the list before the file comes in; the import appends it with the
// file's description, made by the importing user on the day of the import (not by POBOCKA on 5.1.2026).
TEST_F(ImportedDeviceRows, ADeviceNewToTheFirmIsMadeByTheImportingUser) {
    Cursor device = devices();
    ASSERT_TRUE(device.seek(serial));
    device.remove();
    ASSERT_TRUE(rows().empty());
    EXPECT_TRUE(imported());
    const std::vector<Record> rows = this->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(QString(rows[0][szcisl::popis]).trimmed(), "Kávovar Jura");
    EXPECT_EQ(QString(rows[0][szcisl::zadaval]).trimmed(), session().gaktjmeno.trimmed());
    EXPECT_EQ(DateTime(rows[0][szcisl::datzada]).date(), Date(2026, 3, 10));
}

// Worked by hand: before the file comes in, the device's row has become "Starý popis", made by TECHNIK on
// 1.2.2026 at 8:00, never changed. The import rewrites the same row with the file's description; it keeps
// TECHNIK and 1.2.2026 8:00 as its maker and marks it changed by the importing user on 10.3.2026; it adds no
// second row and keeps its row number.
TEST_F(ImportedDeviceRows, AKnownDeviceKeepsItsMakerAndIsChangedByTheImportingUser) {
    const DateTime made(Date(2026, 2, 1), 8, 0, 0);
    Cursor device = devices();
    ASSERT_TRUE(device.seek(serial));
    device.update({{szcisl::popis, "Starý popis"},
                   {szcisl::zadaval, "TECHNIK"},
                   {szcisl::datzada, made},
                   {szcisl::opravil, QString()},
                   {szcisl::datopra, DateTime()}});
    const int number = rows().at(0)[szcisl::nrrec];

    EXPECT_TRUE(imported());
    const std::vector<Record> rows = this->rows();
    ASSERT_EQ(rows.size(), 1u);
    const Record& row = rows[0];
    EXPECT_EQ(QString(row[szcisl::popis]).trimmed(), "Kávovar Jura");
    EXPECT_EQ(QString(row[szcisl::zadaval]).trimmed(), "TECHNIK");
    EXPECT_EQ(DateTime(row[szcisl::datzada]), made);
    EXPECT_EQ(QString(row[szcisl::opravil]).trimmed(), session().gaktjmeno.trimmed());
    EXPECT_EQ(DateTime(row[szcisl::datopra]).date(), Date(2026, 3, 10));
    EXPECT_EQ(int(row[szcisl::nrrec]), number);
}

} // namespace
} // namespace tavelorn
