// A drawing saved while one write of its save fails, each write in turn: the statement row is stored with
// its production order and the stock that the order moves, or nothing is, and the page keeps what was typed,
// so that a save again stores it once.

#include "drawing_plant.h"
#include "platform/storage/store.h"

namespace tavelorn {
namespace {

class FailingDrawing : public Drawing {
protected:
    /// "Uložit" while `fault` sees each write; each failure told is answered. Every failure is the save's
    /// to tell: none may reach the event loop.
    void save(const std::function<void(const QString&)>& fault = {}) {
        setWriteFault(fault);
        try {
            user.click("Uložit");
            // The new coil's card is made as the save goes on.
            for (bool answered = true; answered;) {
                answered = false;
                for (const QString told :
                     {"nemá skladovou kartu", "nic z něj zapsáno nebylo", "Hlavička dokladu je uložena"}) {
                    if (user.isAsked(told)) {
                        user.click("OK");
                        answered = true;
                    }
                }
            }
        } catch (const UserFailure& failure) {
            ADD_FAILURE() << "a failure left to the event loop: " << failure.what();
        }
        setWriteFault({});
    }
    Decimal coil() { return books->stock("T0250N0800H"); }
};

// Each save draws 10 kg of the rod into the coil 2.50 mm.
TEST_F(FailingDrawing, AStatementIsStoredWithItsOrderOrNotAtAll) {
    int writes = 0;
    open();
    enter({.weight = "10"});
    save([&](const QString&) { ++writes; });
    ASSERT_EQ(statements(), 1);
    ASSERT_FALSE(statement(1)[vykazy::doklad].isEmpty());
    ASSERT_EQ(books->stock(rod), 990_d);
    ASSERT_EQ(coil(), 10_d);
    ASSERT_GT(writes, 10);

    for (int failing = 1; failing <= writes; ++failing) {
        SCOPED_TRACE("write " + std::to_string(failing) + " of " + std::to_string(writes) + " failing");
        const int before = statements();
        const Decimal rodBefore = books->stock(rod), coilBefore = coil();
        enter({.weight = "10"});
        int write = 0;
        save([&](const QString& table) {
            if (++write == failing)
                throw StorageError(StorageError::Reason::Other, "Zápis se nezdařil. (" + table + ")");
        });
        const int stored = statements() - before;
        ASSERT_TRUE(stored == 0 || stored == 1) << stored;
        if (stored == 1) {
            EXPECT_FALSE(statement(statements())[vykazy::doklad].isEmpty()) << "a row without its order";
        } else {
            EXPECT_EQ(user.text("omnoz"), "10,000") << "the page keeps what was typed";
            save();
            ASSERT_EQ(statements(), before + 1) << "saved again, once";
            EXPECT_FALSE(statement(statements())[vykazy::doklad].isEmpty());
        }
        EXPECT_EQ(books->stock(rod), rodBefore - 10) << "the order's issue, once";
        EXPECT_EQ(coil(), coilBefore + 10) << "the order's receipt, once";
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace tavelorn
