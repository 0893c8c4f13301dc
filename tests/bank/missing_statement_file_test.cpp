#include "bank/import/comma_separated.h"
#include "bank/import/fixed_records.h"
#include "bank/import/mt940.h"
#include "bank/import/printed_text.h"
#include "bank/import/xml.h"
#include "statement_reading.h"

#include <gtest/gtest.h>

// A chosen statement file that is not there, or is a folder, cannot be opened by any reader: result 6, no row
// and the figures as the frame set them.

namespace tavelorn::bank {
namespace {

TEST(MissingStatementFile, EveryReaderAnswersThatTheFileCannotBeOpened) {
    const TemporaryFolder folder;
    const std::pair<const char*, StatementReader> readers[] = {
        {"baimpcie", &baimpcie}, {"baimpoci", &baimpoci}, {"baimpcii", &baimpcii},
        {"baimpcso", &baimpcso}, {"baimpsta", &baimpsta}, {"baimpkbe", &baimpkbe},
        {"baimprfg", &baimprfg}, {"baimpobm", &baimpobm}, {"baimrfxml", &baimrfxml}};
    for (const auto& [name, reader] : readers) {
        for (const QString& path : {folder.path() + "/vypis.txt", folder.path()}) {
            StatementImport statement;
            statement.unit = testUnit();
            QList<int> told;
            statement.tell = [&](int message) { told.append(message); };
            EXPECT_EQ(reader(path, statement), 6) << name << " " << path.toStdString();
            EXPECT_TRUE(statement.lines.empty()) << name;
            EXPECT_TRUE(told.isEmpty()) << name;
            EXPECT_EQ(describe(statement.figures), "|0.00|0.00|0.00|0.00|") << name;
        }
    }
}

} // namespace
} // namespace tavelorn::bank
