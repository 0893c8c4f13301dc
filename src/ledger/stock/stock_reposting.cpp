/*
 * Runs the re-posting of one stock unit from the user's side: it checks the right to run, settles
 * the unit, takes the unit's lock, lets the walk price the rows and then shows the outcome. The
 * order matters, since the lock is named by the unit and the run itself needs a unit that exists.
 * Every refusal before the walk answers false.
 */
#include "ledger/stock/stock_reposting.h"

#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "ledger/stock/stock_walk.h"
#include "platform/files/file_locks.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "ui/dialogs/value_pick.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

/// A lock for each stock unit, so that two runs of one unit never overlap, whichever processes start them.
class UnitTurn {
public:
    UnitTurn(const Database& firm, const QString& unit)
        : locks_(asFolder(firm.folder()) + "DOUCTSKL.LCK"), number_(numberOf(unit)) {}
    bool take() { return locks_.tryLock(number_); }

private:
    static std::int64_t numberOf(const QString& unit) {
        std::int64_t number = 0;
        for (const QChar letter : unit.leftJustified(2))
            number = number * 0x10000 + letter.unicode();
        return number;
    }

    FileLocks locks_;
    std::int64_t number_;
};

std::optional<QString> chosenUnit(const QString& given) {
    if (!given.trimmed().isEmpty())
        return given.trimmed();
    const std::optional<Unit> chosen =
        chooseUnit("Doúčtování skladu", [](const Record& row) { return row[syjedn::modul] == "SK"; });
    return chosen ? std::optional(chosen->number()) : std::nullopt;
}

void warnOfPending() {
    prompter().ask({.text = "Pozor !!!\nneproběhlo kompletní doúčtování skladu\nKontaktujte správce systému",
                    .title = "Chyba",
                    .icon = MessageIcon::Stop});
}

void offerLog(const Database& firm) {
    const QString path = PriceLog::textPath(firm);
    // The log is offered only when the user confirms the question and the text file exists.
    if (Chyba("UCKONT", 21) && fileExists(path))
        prompter().editText({.title = path, .text = readText(path).trimmed(), .readOnly = true});
}

} // namespace

bool DouctujSklad(Database& firm, const QString& injedn, const StockRunOptions& options) {
    if (!options.indocrohb && userRow()[sylusk::status] != "V") {
        Chyba("SYSTEM", 105);
        return false;
    }
    const std::optional<QString> number = chosenUnit(injedn);
    if (!number)
        return false;
    // Lives to the end of the function, so the turn covers the walk as well as the messages after
    // it.
    UnitTurn turn(firm, *number);
    if (!turn.take()) {
        Chyba("DOUCTSKL", 1);
        return false;
    }

    // Declared outside the block below because the run keeps a reference to it.
    PriceLog log(firm, options.inaddlog);
    if (!Unit::find(firm, "SK", *number)) {
        Chyba("SYSTEM", 4);
        return false;
    }
    bool sound = true;
    int pending = 0;
    {
        StockRun run(firm, *number, options, log);
        sybott progress("Doúčtování skladu");
        StockWalk walk(run, progress);
        pending = walk.walk();
        sound = !walk.failed();
    }
    waitForDisk(firm);
    if (pending > 0)
        warnOfPending();
    offerLog(firm);
    // Rows left pending bring the warning but do not change the answer; only a failed walk makes
    // it false.
    return sound;
}

} // namespace tavelorn
