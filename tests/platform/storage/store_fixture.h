#pragma once

#include "platform/storage/store.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

namespace tavelorn {

using Reason = StorageError::Reason;

/// An implementation of Store, as the conformance suite knows it.
struct StoreKind {
    std::string name;
    std::function<std::unique_ptr<Store>(const QString& folder)> create;
    /// Whether openStore() gives further connections to it.
    bool isShared = false;
    /// Why the kind cannot be tried on this machine, or nothing.
    std::function<QString()> absence = [] { return QString(); };
};

std::vector<StoreKind> storeKinds();
std::vector<StoreKind> sharedStoreKinds();
void PrintTo(const StoreKind& kind, std::ostream* out);

inline constexpr Field<QString> kod{"KOD"};
inline constexpr Field<QString> skupina{"SKUPINA"};
inline constexpr Field<Decimal> stav{"STAV"};

/// ZBOZI, with the primary tag KOD and the regular tag SKUPINA.
TableDefinition goodsTable();
RecordNumber addGoods(Store& store, const QString& code, const QString& group = {}, bool deleted = false);
void changeGoods(Store& store, RecordNumber number, const std::function<void(StoredRow&)>& change);
/// The codes of the rows, joined by blanks.
QString codes(Store& store, RowRequest request = {.limit = 100}, const QString& table = "ZBOZI");

/// Matches a function that throws StorageError for this reason, with `text` in the message.
testing::Matcher<std::function<void()>> failsAs(Reason reason, const std::string& text = {});

/// The address of the tests' own database server, or nothing when none is running.
std::optional<QString> testServer();

/// A store of the kind under test in DATA\, with the empty table ZBOZI. A kind that this machine lacks is
/// skipped, with the reason.
class StoreFixture : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;

    TemporaryFolder folder;
    std::unique_ptr<Store> store;
};

} // namespace tavelorn
